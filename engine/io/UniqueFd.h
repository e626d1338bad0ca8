#pragma once
// Owns a POSIX file descriptor and closes it.
#include <unistd.h>

#include <utility>

namespace tb {

class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept {
        if (this != &o) {
            reset();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now; false when close reports an error (a failed write-back).
    bool reset() {
        if (fd_ < 0) return true;
        int rc = ::close(std::exchange(fd_, -1));
        return rc == 0;
    }

  private:
    int fd_ = -1;
};

} // namespace tb
