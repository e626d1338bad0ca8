/*
 * Finds the end of a request head while its bytes arrive, and filters range headers out of a
 * request held whole. HeadScanner gathers pieces until a blank line or a cap settles its state for
 * good. withoutRanges gets the same boundary from headEnd, so both blank-line tests must stay
 * alike.
 */
#include "RequestHead.h"

#include <algorithm>
#include <cctype>

namespace promo {

namespace {

bool isRangeHeader(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view name = line.substr(0, colon);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    const auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // Only x is lowered, so b must be given in lower case.
                   return std::tolower(static_cast<unsigned char>(x)) == y;
               });
    };
    return same(name, "range") || same(name, "if-range");
}

} // namespace

HeadScanner::State HeadScanner::add(std::string_view bytes) {
    if (state_ != State::Unfinished) {
        bytes_.append(bytes);
        return state_;
    }
    bytes_.append(bytes);
    // scanned_ outlives the call, so a blank line split between two pieces is still found and no
    // byte is scanned twice.
    for (; scanned_ < bytes_.size(); ++scanned_) {
        const size_t i = scanned_;
        // With maxBytes_ 10, a head ending on byte 10 passes; an eleventh head byte is too many.
        if (i + 1 > maxBytes_) return state_ = State::TooLarge;
        if (bytes_[i] != '\n') continue;
        const bool blank =
            (i >= 1 && bytes_[i - 1] == '\n') || (i >= 2 && bytes_[i - 1] == '\r' && bytes_[i - 2] == '\n');
        if (blank) {
            ++scanned_;
            return state_ = State::Complete;
        }
        // The request line and the header lines.
        if (++lines_ > maxLines_ + 1) return state_ = State::TooLarge;
    }
    return state_;
}

size_t headEnd(std::string_view bytes) {
    for (size_t i = bytes.find('\n'); i != std::string_view::npos; i = bytes.find('\n', i + 1)) {
        if ((i >= 1 && bytes[i - 1] == '\n') || (i >= 2 && bytes[i - 1] == '\r' && bytes[i - 2] == '\n'))
            return i + 1;
    }
    return std::string_view::npos;
}

std::string withoutRanges(std::string_view request) {
    const size_t end = headEnd(request);
    if (end == std::string_view::npos) return std::string(request);
    std::string out;
    out.reserve(request.size());
    bool dropping = false;
    for (size_t at = 0; at < end;) {
        const size_t next = request.find('\n', at) + 1; // within the head, every line ends in "\n"
        const std::string_view line = request.substr(at, next - at);
        // A line that begins with a space or a tab continues the header before it.
        const bool continuation = at > 0 && (line[0] == ' ' || line[0] == '\t');
        // A continuation keeps the previous verdict: after "Range: bytes=0-1", a line " ,5-6" goes
        // too. The request line, at 0, always stays.
        if (!continuation) dropping = at > 0 && isRangeHeader(line);
        if (!dropping) out.append(line);
        at = next;
    }
    out.append(request.substr(end));
    return out;
}

} // namespace promo
