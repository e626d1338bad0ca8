#include "engine/io/LocalFile.h"

#include "engine/io/UniqueFd.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace tb {

namespace {

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads up to size bytes; returns how many arrived before the end of the file, or -1 on error.
ssize_t readAll(int fd, unsigned char* bytes, size_t size) {
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// Only a regular file is opened, and without blocking: a FIFO or a device in its place would hang
// open() or read(). errno is EINVAL for an entry that is not a regular file.
UniqueFd openRegular(const std::string& path, struct stat& st) {
    if (::stat(path.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return {};
    }
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd) return {};
    // The entry may have been replaced between the two looks.
    if (::fstat(fd.get(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return {};
    }
    return fd;
}

bool syncDirectory(const std::string& dir) {
    UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && ::fsync(fd.get()) == 0;
}

} // namespace

bool LocalFile::isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool LocalFile::exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<size_t> LocalFile::size(const std::string& path) {
    struct stat st;
    // A size_t of 32 bits does not hold every file's size.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || uintmax_t(st.st_size) > SIZE_MAX)
        return std::nullopt;
    return static_cast<size_t>(st.st_size);
}

Data LocalFile::read(const std::string& path, bool asText, size_t maxSize) {
    struct stat st;
    UniqueFd fd = openRegular(path, st);
    if (!fd) return {};
    // Compared before the cast, which would cut a size past 4 GB on a 32-bit size_t.
    if (uintmax_t(st.st_size) > maxSize || uintmax_t(st.st_size) >= SIZE_MAX) {
        errno = EFBIG;
        return {};
    }
    const size_t length = static_cast<size_t>(st.st_size);
    size_t capacity = length + 1; // room for the text terminator; never a zero-sized buffer
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[capacity]);
    if (!bytes) return {};
    ssize_t got = readAll(fd.get(), bytes.get(), length);
    if (got < 0) return {};
    if (asText) bytes[static_cast<size_t>(got)] = 0;
    return Data(std::move(bytes), static_cast<size_t>(got));
}

std::string LocalFile::readProblem(int error, size_t maxSize) {
    if (error == EINVAL) return "not a regular file";
    if (error == EFBIG) return "larger than " + std::to_string(maxSize) + " bytes";
    return std::strerror(error);
}

std::string LocalFile::temporaryPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string_view name =
        slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return dir + ".tmp-" + hex + "-";
}

std::optional<std::string> LocalFile::writeTemporary(const std::string& path, std::string_view contents,
                                                     bool sync) {
    // The process id and a count make the name unique among every writer, whatever its thread.
    static std::atomic<uint64_t> count{0};
    std::string tmp = temporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(++count);
    UniqueFd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd) return std::nullopt;
    bool ok = writeAll(fd.get(), contents.data(), contents.size());
    if (ok && sync) ok = ::fsync(fd.get()) == 0;
    ok = fd.reset() && ok;
    if (ok) return tmp;
    const int error = errno;
    ::unlink(tmp.c_str());
    errno = error;
    return std::nullopt;
}

bool LocalFile::writeAtomically(const std::string& path, std::string_view contents, bool sync) {
    std::optional<std::string> tmp = writeTemporary(path, contents, sync);
    if (!tmp) return false;
    if (::rename(tmp->c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp->c_str());
        errno = error;
        return false;
    }
    return !sync || syncDirectory(directoryOf(path));
}

bool LocalFile::write(const std::string& path, const std::string& contents) {
    // Without blocking: a FIFO with no reader fails at once instead of hanging.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644));
    if (!fd) return false;
    struct stat st;
    bool regular = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    bool ok = writeAll(fd.get(), contents.data(), contents.size());
    ok = fd.reset() && ok;
    if (ok) return true;
    int error = errno;
    if (regular) ::unlink(path.c_str());
    errno = error;
    return false;
}

bool LocalFile::sync(const std::string& path) {
    struct stat st;
    UniqueFd fd = openRegular(path, st);
    if (!fd || ::fsync(fd.get()) != 0) return false;
    return syncDirectory(directoryOf(path));
}

bool LocalFile::renameNoReplace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    if (errno == EEXIST) return false;
    // File systems without hard links: check, then rename (the writable directory has one writer).
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string LocalFile::directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace tb
