/*
 * Chooses by what lies at a path whether assets come from a zip archive or a folder, and supplies
 * the check that a relative path stays under the root.
 */
#include "engine/io/AssetSource.h"

#include "engine/io/ZipAssetSource.h"

#include <filesystem>

namespace tb {

std::unique_ptr<AssetSource> AssetSource::open(const std::string& path, std::string* error,
                                               const std::string& inside) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        std::string problem;
        std::unique_ptr<ZipAssetSource> zip =
            ZipAssetSource::open(path, &problem, ZipAssetSource::MAX_ENTRY_BYTES, inside);
        if (!zip)
            *error = "cannot read the assets " +
                     (inside.empty() ? "archive " + path : inside + " of " + path) + ": " + problem;
        return zip;
    }
    // The recursion joins inside onto the folder and starts again without it, so /data with
    // assets/a.zip becomes /data/assets/a.zip, which may itself be an archive.
    if (!inside.empty()) return open((std::filesystem::path(path) / inside).string(), error);
    if (!std::filesystem::is_directory(path, ec)) {
        *error = "no assets folder at " + path;
        return nullptr;
    }
    if (std::filesystem::is_empty(path, ec)) {
        *error = "the assets folder " + path + " is empty";
        return nullptr;
    }
    return std::make_unique<DirectoryAssetSource>(path);
}

// Compares whole components: a..b/c passes, while a/../b is refused at its second component.
bool AssetSource::isInsideRoot(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    while (!path.empty()) {
        size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return true;
}

} // namespace tb
