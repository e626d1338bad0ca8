/*
 * Serves assets from a folder by handing each request to LocalFile. Every lookup goes through
 * locate() first, so a path that leaves the root never reaches the file system.
 */
#include "engine/io/AssetSource.h"

#include "engine/io/LocalFile.h"

namespace tb {

DirectoryAssetSource::DirectoryAssetSource(std::string root) : root_(std::move(root)) {
    // locate() adds its own slash, so "/data//" is kept as "/data"; a root of "/" alone stays.
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
}

std::optional<std::string> DirectoryAssetSource::locate(const std::string& path) const {
    if (!isInsideRoot(path)) return std::nullopt;
    return root_ + "/" + path;
}

bool DirectoryAssetSource::exists(const std::string& path) const {
    auto file = locate(path);
    return file && LocalFile::isRegularFile(*file);
}

std::optional<size_t> DirectoryAssetSource::size(const std::string& path) const {
    auto file = locate(path);
    if (!file) return std::nullopt;
    return LocalFile::size(*file);
}

Data DirectoryAssetSource::read(const std::string& path, bool asText) const {
    auto file = locate(path);
    if (!file) return {};
    return LocalFile::read(*file, asText);
}

} // namespace tb
