#pragma once
// File-system primitives shared by the file loader, the asset directory and the settings store.
#include "engine/io/Data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tb {

class LocalFile {
  public:
    static bool isRegularFile(const std::string& path);
    static bool exists(const std::string& path); // any kind of entry
    static std::optional<size_t> size(const std::string& path);
    // The whole file, with one zero byte after the data when asText. A Data without bytes (errno set)
    // when the file cannot be opened or read, is not a regular file (EINVAL; nothing else is opened,
    // so a FIFO never blocks) or is larger than maxSize (EFBIG); an empty file gives bytes and size 0.
    static Data read(const std::string& path, bool asText, size_t maxSize = SIZE_MAX);
    // Why read() failed, for a log line, from the errno it left: "not a regular file", "larger than
    // maxSize bytes" or the system's message.
    static std::string readProblem(int error, size_t maxSize);
    // Where the names of path's temporary files begin, in path's directory: ".tmp-" and a hash of
    // path's file name, so that they are short whatever the name's length and each name has its own.
    static std::string temporaryPrefix(const std::string& path);
    // Writes contents to a new temporary file beside path (a name no other write uses); its path,
    // or nothing (errno set, nothing left behind).
    static std::optional<std::string> writeTemporary(const std::string& path, std::string_view contents,
                                                     bool sync);
    // Writes a temporary file in the same directory and renames it over path, so readers and a kill
    // at any instant see either the old or the new complete file. With sync the file and its
    // directory are flushed to disk before returning. Any name the file system takes can be written.
    static bool writeAtomically(const std::string& path, std::string_view contents, bool sync);
    // Writes contents to path in place (through a link, or to a device); false (errno set) when any
    // write or the close fails, and then a regular file is removed rather than left cut short.
    static bool write(const std::string& path, const std::string& contents);
    // Flushes an existing regular file and its directory to disk.
    static bool sync(const std::string& path);
    // Renames without replacing an existing target; false (errno EEXIST) when target exists.
    static bool renameNoReplace(const std::string& from, const std::string& to);
    static std::string directoryOf(const std::string& path);
};

} // namespace tb
