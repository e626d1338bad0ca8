/*
 * Finds the byte range of an uncompressed zip entry, so that it can be read straight from the
 * enclosing file. The search goes from the end record at the file's tail to the central directory,
 * then to the matching entry's local header, which fixes where the data starts. Offsets and
 * lengths from the file are checked against its size before the range is returned, and each
 * failure leaves its reason in *problem.
 */
#include "engine/io/StoredEntry.h"

#include "engine/io/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace tb {

namespace {

constexpr uint32_t END_SIGNATURE = 0x06054b50, CENTRAL_SIGNATURE = 0x02014b50, LOCAL_SIGNATURE = 0x04034b50;
constexpr size_t END_BYTES = 22, CENTRAL_BYTES = 46, LOCAL_BYTES = 30, MAX_COMMENT = 0xffff;

// Little-endian fields, whatever the machine's order.
uint32_t le(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    // Goes from the last byte to the first, so the bytes 0x34 0x12 give 0x1234. At most four bytes
    // fit the result.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// pread may deliver less than asked, hence the loop. Reaching the end of the file early counts as
// failure, so true means that the buffer is full.
bool readAt(int fd, uint64_t offset, unsigned char* into, size_t bytes) {
    // A 32-bit off_t (armhf without large-file offsets) cannot reach past 2 GB.
    if (offset + bytes > uint64_t(std::numeric_limits<off_t>::max())) return false;
    size_t got = 0;
    while (got < bytes) {
        ssize_t n = ::pread(fd, into + got, bytes - got, off_t(offset + got));
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

} // namespace

std::optional<StoredEntry> StoredEntry::find(const std::string& path, const std::string& name,
                                             std::string* problem) {
    auto fail = [&](const std::string& why) {
        *problem = why;
        return std::nullopt;
    };
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (!fd || ::fstat(fd.get(), &info) != 0) return fail("cannot open " + path);
    const uint64_t fileSize = uint64_t(info.st_size);
    if (fileSize < END_BYTES) return fail(path + " is not a zip file");

    // The end record sits in the last 22 bytes plus at most a comment's.
    const size_t tail = size_t(std::min<uint64_t>(fileSize, END_BYTES + MAX_COMMENT));
    std::vector<unsigned char> end(tail);
    if (!readAt(fd.get(), fileSize - tail, end.data(), tail)) return fail("cannot read " + path);
    // Starts one past the last possible position because the loop steps back before it tests: with
    // a 100-byte tail, 78 is tried first. Searching backwards finds the signature nearest the end
    // of the file.
    size_t at = tail - END_BYTES + 1;
    do {
        --at;
    } while (at > 0 && le(&end[at], 4) != END_SIGNATURE);
    if (le(&end[at], 4) != END_SIGNATURE) return fail(path + " is not a zip file");
    const uint32_t entries = le(&end[at + 10], 2), centralSize = le(&end[at + 12], 4),
                   centralOffset = le(&end[at + 16], 4);
    // These all-ones values are zip64's sign that the real number is kept in another record.
    if (entries == 0xffff || centralOffset == 0xffffffff) return fail(path + " is a zip64 archive");
    // Added in 64 bits so the sum cannot wrap. It also keeps the allocation below from exceeding
    // the file's size.
    if (uint64_t(centralOffset) + centralSize > fileSize) return fail(path + " is damaged");

    std::vector<unsigned char> central(centralSize);
    if (!readAt(fd.get(), centralOffset, central.data(), centralSize)) return fail("cannot read " + path);
    size_t pos = 0;
    for (uint32_t i = 0; i < entries; ++i) {
        // The fixed part must fit before its fields are read; the variable part is checked
        // separately through next.
        if (pos + CENTRAL_BYTES > central.size() || le(&central[pos], 4) != CENTRAL_SIGNATURE)
            return fail(path + " is damaged");
        const uint32_t method = le(&central[pos + 10], 2), compressed = le(&central[pos + 20], 4),
                       size = le(&central[pos + 24], 4), nameBytes = le(&central[pos + 28], 2),
                       extraBytes = le(&central[pos + 30], 2), commentBytes = le(&central[pos + 32], 2),
                       local = le(&central[pos + 42], 4);
        const size_t next = pos + CENTRAL_BYTES + nameBytes + extraBytes + commentBytes;
        if (next > central.size()) return fail(path + " is damaged");
        const std::string entryName(reinterpret_cast<const char*>(&central[pos + CENTRAL_BYTES]), nameBytes);
        if (entryName != name) {
            pos = next;
            continue;
        }
        // Only method 0 leaves the entry's own bytes in the file, and then both sizes must agree.
        if (method != 0 || compressed != size)
            return fail(name + " is compressed in " + path + ": store it uncompressed");
        unsigned char header[LOCAL_BYTES];
        if (!readAt(fd.get(), local, header, LOCAL_BYTES) || le(header, 4) != LOCAL_SIGNATURE)
            return fail(path + " is damaged");
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the central one, so they are read again here. A header at 1000 with a 10-byte name and 4
        // extra bytes puts the data at 1044.
        const uint64_t offset = uint64_t(local) + LOCAL_BYTES + le(&header[26], 2) + le(&header[28], 2);
        if (offset + size > fileSize) return fail(path + " is damaged");
        return StoredEntry{offset, size};
    }
    return fail("no " + name + " in " + path);
}

} // namespace tb
