#include "engine/io/AssetSource.h"

#include "engine/io/LocalFile.h"

#include <string_view>

namespace tb {

namespace {

bool staysInside(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return true;
}

} // namespace

DirectoryAssetSource::DirectoryAssetSource(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
}

std::optional<std::string> DirectoryAssetSource::locate(const std::string& path) const {
    if (!staysInside(path)) return std::nullopt;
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
