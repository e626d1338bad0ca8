#pragma once
// A request head as it arrives: the bytes up to the blank line that ends it, counted in lines and
// bytes against the caps, and the head made ready for httplib with every range header taken out, so
// that each reply is its resource once, whatever ranges a client asks for.
#include <cstddef>
#include <string>
#include <string_view>

namespace promo {

class HeadScanner {
  public:
    enum class State { Unfinished, Complete, TooLarge };

    HeadScanner(size_t maxHeaderLines, size_t maxHeadBytes)
        : maxLines_(maxHeaderLines), maxBytes_(maxHeadBytes) {}

    // Appends what came; the state once it is added. Bytes after a finished head are kept (a body).
    State add(std::string_view bytes);
    State state() const { return state_; }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

  private:
    size_t maxLines_, maxBytes_;
    std::string bytes_;
    size_t scanned_ = 0, lines_ = 0;
    State state_ = State::Unfinished;
};

// Where the head ends in bytes (just past its blank line, "\n\n" or "\n\r\n"); npos when it does not.
size_t headEnd(std::string_view bytes);
// The request with its Range and If-Range header lines (and their continuation lines) removed from
// the head; what follows the head is kept as it is. Bytes without a finished head are returned whole.
std::string withoutRanges(std::string_view request);

} // namespace promo
