#pragma once
// File access for the whole engine: search paths, full-path resolution, existence and size, the
// writable directory, and the one whole-file read through which every reader of files passes.
// A resolved path that begins with "/" is a file-system path; any other is a packaged asset, read
// from the asset source with a leading "assets/" removed.
#include "engine/io/AssetSource.h"
#include "engine/io/Data.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tb {

class FileLoader {
  public:
    // Sees every buffer read by getData, in place, before it is handed on.
    using ContentFilter = std::function<void(const std::string& fullPath, unsigned char* bytes, size_t size)>;

    static FileLoader& instance();

    void setAssetSource(std::unique_ptr<AssetSource> source);
    AssetSource* assetSource() const { return assets_.get(); }
    // Default search path: "assets/" (the packaged assets). A relative search path is looked up in the
    // asset source, an absolute one on the file system; a trailing "/" is added where missing.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // An absolute path is returned as it is; otherwise the first search path under which the file
    // exists, or the name itself when none has it.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // -1 when the file does not exist.
    long getFileSize(const std::string& filename) const;

    // Where the app may write (settings, downloaded icons); kept with a trailing "/". Empty until set,
    // which means the current directory.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const { return writable_; }

    void setContentFilter(ContentFilter filter) { filter_ = std::move(filter); }

    // No file is read whole beyond this; each kind of file has its own, lower cap where it is read.
    static constexpr size_t MAX_FILE_BYTES = size_t(64) * 1024 * 1024;

    // The whole-file read: a null Data for an empty name, for a packaged asset that cannot be opened
    // (logs "asset is nullptr") and for a missing or empty file (logs "Get data from file(NAME)
    // failed!"). A file of more than maxBytes is refused by its size before anything is read (logs
    // "FileLoader: NAME has N bytes, more than maxBytes; refused"). The content filter runs over the
    // bytes in place; with asText one zero byte follows the data.
    Data getData(const std::string& filename, bool asText, size_t maxBytes = MAX_FILE_BYTES) const;
    Data getDataFromFile(const std::string& filename) const { return getData(filename, false); }
    std::string getStringFromFile(const std::string& filename) const;

    // Writes a file atomically (temporary file, then rename). Returns false on failure.
    static bool writeFileAtomically(const std::string& path, const std::string& contents, bool sync);

  private:
    FileLoader();
    std::unique_ptr<AssetSource> assets_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
    ContentFilter filter_;
};

} // namespace tb
