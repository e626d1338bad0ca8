/*
 * Resolves a file name against the search paths, then takes one of two routes by the result's
 * first character: a leading slash goes to LocalFile, anything else to the asset source.
 * Existence, size and reading share that resolution through fullPathForFilename, so they look for
 * a name in the same places and order. getData adds a size cap, log lines and the content filter,
 * and getStringFromFile is built on it. The state sits in one shared instance, which a registered
 * reset puts back to its starting values.
 */
#include "engine/io/FileLoader.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/LocalFile.h"

#include <cerrno>
#include <string_view>

namespace tb {

namespace {

constexpr std::string_view ASSETS_PREFIX = "assets/";

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// An empty directory stays empty, since a slash would turn a relative name into one at the file
// system's root.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The asset source's name for a packaged path: a leading "assets/" removed.
std::string assetPath(const std::string& path) {
    if (std::string_view(path).starts_with(ASSETS_PREFIX)) return path.substr(ASSETS_PREFIX.size());
    return path;
}

} // namespace

FileLoader& FileLoader::instance() {
    static FileLoader loader;
    return loader;
}

FileLoader::FileLoader() : searchPaths_{std::string(ASSETS_PREFIX)} {}

void FileLoader::setAssetSource(std::unique_ptr<AssetSource> source) {
    assets_ = std::move(source);
}

void FileLoader::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& path : paths)
        searchPaths_.push_back(withTrailingSlash(std::move(path)));
}

void FileLoader::addSearchPath(const std::string& path, bool front) {
    std::string dir = withTrailingSlash(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), std::move(dir));
        return;
    }
    searchPaths_.push_back(std::move(dir));
}

std::string FileLoader::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || isAbsolute(filename)) return filename;
    for (const auto& dir : searchPaths_) {
        // With the default search path, ui/a.png becomes assets/ui/a.png here, and the asset
        // source is then asked for ui/a.png.
        std::string candidate = dir + filename;
        if (isAbsolute(candidate) ? LocalFile::isRegularFile(candidate)
                                  : assets_ && assets_->exists(assetPath(candidate)))
            return candidate;
    }
    // A name found nowhere stays relative, so getData still asks the asset source for it and logs
    // the failure there.
    return filename;
}

bool FileLoader::isFileExist(const std::string& filename) const {
    if (filename.empty()) return false;
    std::string path = fullPathForFilename(filename);
    if (isAbsolute(path)) return LocalFile::isRegularFile(path);
    return assets_ && assets_->exists(assetPath(path));
}

long FileLoader::getFileSize(const std::string& filename) const {
    if (filename.empty()) return -1;
    std::string path = fullPathForFilename(filename);
    std::optional<size_t> size;
    if (isAbsolute(path))
        size = LocalFile::size(path);
    else if (assets_)
        size = assets_->size(assetPath(path));
    return size ? static_cast<long>(*size) : -1;
}

void FileLoader::setWritablePath(const std::string& dir) {
    writable_ = withTrailingSlash(dir);
}

Data FileLoader::getData(const std::string& filename, bool asText, size_t maxBytes) const {
    if (filename.empty()) return {};
    std::string fullPath = fullPathForFilename(filename);
    // An unknown size does not count as too large: the read that follows decides and reports.
    auto tooLarge = [&](std::optional<size_t> size) {
        if (!size || *size <= maxBytes) return false;
        log("FileLoader: %s has %zu bytes, more than %zu; refused", filename.c_str(), *size, maxBytes);
        return true;
    };
    Data data;
    if (isAbsolute(fullPath)) {
        // One bounded read: the size is taken from the open file.
        data = LocalFile::read(fullPath, asText, maxBytes);
        // errno is looked at only when no buffer came back, as a successful read need not clear
        // it. Other failures go on to the general message below.
        if (!data.bytes() && errno == EFBIG) {
            tooLarge(LocalFile::size(fullPath));
            return {};
        }
    } else {
        if (!assets_) {
            log("FileLoader: no asset source to read %s", filename.c_str());
            return {};
        }
        // The entry's size first, so an entry over the cap is never read.
        const std::string entry = assetPath(fullPath);
        if (tooLarge(assets_->size(entry))) return {};
        data = assets_->read(entry, asText);
        // Tests the buffer and not isNull: an empty asset has a buffer, so it gets the later
        // failure message instead of this one.
        if (!data.bytes()) {
            log("asset is nullptr");
            return {};
        }
    }
    if (data.isNull()) {
        log("Get data from file(%s) failed!", filename.c_str());
        return {};
    }
    // Comes after the empty check, so the filter is given at least one byte; the size leaves out
    // the text terminator.
    if (filter_) filter_(fullPath, data.bytes(), data.size());
    return data;
}

std::string FileLoader::getStringFromFile(const std::string& filename) const {
    return getData(filename, true).toString();
}

bool FileLoader::writeFileAtomically(const std::string& path, const std::string& contents, bool sync) {
    return LocalFile::writeAtomically(path, contents, sync);
}

namespace {

const ResetOnRestart resetFileLoader(engineResets(), ResetStage::Services, "FileLoader", [] {
    FileLoader& files = FileLoader::instance();
    files.setContentFilter(nullptr);
    files.setAssetSource(nullptr);
    files.setSearchPaths({"assets/"});
    files.setWritablePath("");
});

} // namespace

} // namespace tb
