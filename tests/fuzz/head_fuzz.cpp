// The promotion server's request heads: fed in pieces of any size, the scanner reaches the same
// state as fed at once, ends a complete head where the head ends and never past its caps; taking the
// range headers out leaves none, keeps the request line and what follows the head, and changes
// nothing a second time.
#include "RequestHead.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr size_t MAX_LINES = 8, MAX_BYTES = 512;

// The header lines of a finished head, without the request line and the blank line.
bool holdsRange(std::string_view request) {
    const size_t end = promo::headEnd(request);
    std::string head(request.substr(0, end));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    for (size_t at = head.find('\n'); at != std::string::npos; at = head.find('\n', at + 1)) {
        std::string_view line = std::string_view(head).substr(at + 1);
        line = line.substr(0, line.find('\n'));
        if (line.empty() || line[0] == ' ' || line[0] == '\t') continue;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view name = line.substr(0, colon);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.remove_suffix(1);
        if (name == "range" || name == "if-range") return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte sets the size of the pieces.
    const size_t piece = size_t(data[0] % 16) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    promo::HeadScanner whole(MAX_LINES, MAX_BYTES), pieces(MAX_LINES, MAX_BYTES);
    whole.add(bytes);
    for (size_t at = 0; at < bytes.size(); at += piece)
        pieces.add(bytes.substr(at, piece));
    if (whole.state() != pieces.state() || whole.bytes() != pieces.bytes() || whole.bytes() != bytes)
        std::abort();

    const size_t end = promo::headEnd(bytes);
    if (whole.state() == promo::HeadScanner::State::Complete) {
        if (end == std::string_view::npos || end > MAX_BYTES) std::abort();
        if (size_t(std::count(bytes.begin(), bytes.begin() + long(end), '\n')) > MAX_LINES + 2) std::abort();
    }
    if (whole.state() == promo::HeadScanner::State::Unfinished && bytes.size() > MAX_BYTES) std::abort();

    const std::string cleaned = promo::withoutRanges(bytes);
    if (end == std::string_view::npos) {
        if (cleaned != bytes) std::abort();
        return 0;
    }
    const size_t cleanedEnd = promo::headEnd(cleaned);
    const size_t firstLine = bytes.find('\n') + 1;
    if (cleanedEnd == std::string::npos || holdsRange(cleaned) || cleaned.size() > bytes.size() ||
        cleaned.substr(0, firstLine) != bytes.substr(0, firstLine) ||
        std::string_view(cleaned).substr(cleanedEnd) != bytes.substr(end) ||
        promo::withoutRanges(cleaned) != cleaned)
        std::abort();
    if (!holdsRange(bytes) && cleaned != bytes) std::abort();
    return 0;
}
