/*
 * Reads a whole regular file into a string under a byte cap. Type and size are taken from the open
 * descriptor, not from the path, so they describe the very file that is then read until its end or
 * past the cap.
 */
#include "CappedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace promo {

std::optional<std::string> readCapped(const std::string& path, CappedRead how, std::string* error) {
    // Non-blocking, so that a FIFO or a device cannot hold the open.
    const int fd = ::open(path.c_str(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (how.followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on every return below, failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = path + ": not a regular file";
        return std::nullopt;
    }
    const std::string tooLarge = path + ": larger than " + std::to_string(how.maxBytes) + " bytes";
    if (uintmax_t(st.st_size) > how.maxBytes) {
        *error = tooLarge;
        return std::nullopt;
    }
    // The file may grow while it is read: one byte over the cap is enough to tell.
    std::string text(size_t(st.st_size) + 1, '\0');
    size_t length = 0;
    while (length <= how.maxBytes) {
        // A full buffer means the file outgrew its first size. With a cap of 100 and a size of 60
        // the buffer goes from 61 to 101, not 122; once 101 bytes are in, the loop ends, so read
        // is not asked for zero bytes.
        if (length == text.size()) text.resize(std::min(how.maxBytes + 1, text.size() * 2));
        const ssize_t n = ::read(fd, text.data() + length, text.size() - length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = "cannot read " + path + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        length += size_t(n);
    }
    if (length > how.maxBytes) {
        *error = tooLarge;
        return std::nullopt;
    }
    // Cuts the spare byte, and more if the file shrank meanwhile.
    text.resize(length);
    return text;
}

} // namespace promo
