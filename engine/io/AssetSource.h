#pragma once
// Where packaged assets come from (on the device: the Android asset manager). Paths are relative to
// the assets root, without a leading "assets/".
#include "engine/io/Data.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tb {

class AssetSource {
  public:
    virtual ~AssetSource() = default;
    virtual bool exists(const std::string& path) const = 0;
    virtual std::optional<size_t> size(const std::string& path) const = 0;
    // The whole asset, with one zero byte after the data when asText. A Data without bytes when it
    // cannot be opened; an empty asset gives bytes and size 0.
    virtual Data read(const std::string& path, bool asText) const = 0;

    // The packaged assets at path, under inside: a regular file is a zip archive (the build's
    // assets.zip, or an app's package with inside "assets/" or a zip stored there, such as
    // "assets/tambre-assets.zip"), anything else a folder. Null, with the reason in *error, when
    // no assets can be read there.
    static std::unique_ptr<AssetSource> open(const std::string& path, std::string* error,
                                             const std::string& inside = {});

  protected:
    // False for a path that would leave the root: empty, absolute, or with a ".." component.
    static bool isInsideRoot(std::string_view path);
};

// A directory standing in for the asset manager. Paths that would leave the root (absolute, or with a
// ".." component) are refused: they do not exist and cannot be read.
class DirectoryAssetSource : public AssetSource {
  public:
    explicit DirectoryAssetSource(std::string root);
    bool exists(const std::string& path) const override;
    std::optional<size_t> size(const std::string& path) const override;
    Data read(const std::string& path, bool asText) const override;
    const std::string& root() const { return root_; }

  private:
    // The file under the root, or nothing when path leaves the root.
    std::optional<std::string> locate(const std::string& path) const;

    std::string root_;
};

} // namespace tb
