#pragma once
// The packaged assets read from one zip archive: the build's assets.zip, or an app's package, whose
// assets lie under a folder (assets/) or in a zip stored there, read in place from its offset. Entry
// names below that folder are the asset paths. A damaged archive is refused at open; an entry that cannot be
// read gives a Data without bytes and one log line naming the archive, the entry and the reason.
#include "engine/io/AssetSource.h"

#include <memory>
#include <mutex>
#include <string>

struct zip;

namespace tb {

class ZipAssetSource : public AssetSource {
  public:
    // No packaged asset comes near this; a larger entry is damage, not data to allocate for.
    static constexpr size_t MAX_ENTRY_BYTES = 64u * 1024 * 1024;

    // The archive at path, its assets under inside: empty (the archive's root), a folder ("assets/"),
    // or a zip entry stored uncompressed ("assets/tambre-assets.zip"). Null, with the reason in
    // *problem, when it is not a readable zip or holds no assets there.
    static std::unique_ptr<ZipAssetSource> open(const std::string& path, std::string* problem,
                                                size_t maxEntryBytes = MAX_ENTRY_BYTES,
                                                const std::string& inside = {});
    ~ZipAssetSource() override;
    ZipAssetSource(const ZipAssetSource&) = delete;
    ZipAssetSource& operator=(const ZipAssetSource&) = delete;

    bool exists(const std::string& path) const override;
    std::optional<size_t> size(const std::string& path) const override;
    Data read(const std::string& path, bool asText) const override;
    const std::string& path() const { return path_; }

  private:
    ZipAssetSource(zip* archive, std::string path, std::string prefix, size_t maxEntryBytes);
    // Why the archive is no source of assets; empty when it holds some under prefix_.
    std::string unusable() const;
    // The index of the file entry for path; nothing for a directory entry or a path that leaves the root.
    std::optional<unsigned long> locate(const std::string& path) const;
    Data readEntry(const std::string& path, bool asText) const;

    zip* archive_;
    std::string path_;
    std::string prefix_; // the folder of the assets in the archive: empty or ending in "/"
    size_t maxEntryBytes_;
    // One archive handle serves every thread in turn.
    mutable std::mutex mutex_;
};

} // namespace tb
