/*
 * Serves assets from a zip archive through libzip. open() opens either the file itself or a zip
 * stored inside it, whose place StoredEntry::find() supplies, and unusable() then turns away an
 * archive with no assets under the prefix. Lookups and reads go through locate(), which joins
 * prefix and path into an entry name. They share one archive handle, so the public calls take
 * mutex_ and the private helpers rely on it being held.
 */
#include "engine/io/ZipAssetSource.h"

#include "engine/base/Log.h"
#include "engine/io/StoredEntry.h"

#include <zip.h>

#include <vector>

namespace tb {

namespace {

std::string archiveProblem(zip_t* archive) {
    return zip_error_strerror(zip_get_error(archive));
}

std::string fileProblem(zip_file_t* file) {
    return zip_error_strerror(zip_file_get_error(file));
}

// Lets a unique_ptr close the entry on every way out of readEntry().
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

std::unique_ptr<ZipAssetSource> ZipAssetSource::open(const std::string& path, std::string* problem,
                                                     size_t maxEntryBytes, const std::string& inside) {
    // The trailing slash decides: "assets/" is a folder of this archive, "assets/a.zip" an archive
    // within it.
    const bool folder = inside.empty() || inside.back() == '/';
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = nullptr;
    if (folder) {
        int code = 0;
        archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        // zip_open reports a plain code, the other branch a zip_error_t; converting here lets both
        // share the failure path below.
        zip_error_set(&error, code, 0);
    } else {
        // A zip inside the package: its bytes are read where they lie.
        std::optional<StoredEntry> entry = StoredEntry::find(path, inside, problem);
        if (!entry) return nullptr;
        // An empty entry cannot be an archive, so it is refused before libzip is given a length of
        // zero.
        if (entry->size == 0) {
            *problem = inside + " in " + path + " is empty";
            return nullptr;
        }
        zip_source_t* source =
            zip_source_file_create(path.c_str(), entry->offset, zip_int64_t(entry->size), &error);
        if (source) {
            archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
            // libzip takes over the source only when the open succeeds; after a failure it is
            // still ours to free.
            if (!archive) zip_source_free(source);
        }
    }
    if (!archive) {
        *problem = zip_error_strerror(&error);
        // The message belongs to the error object, so it had to be copied into *problem before
        // this.
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    const std::string where = folder ? path : path + "!/" + inside;
    // From here the object owns the archive, so the null return below also discards it. A nested
    // zip gets an empty prefix, because its assets start at its own root.
    std::unique_ptr<ZipAssetSource> source(
        new ZipAssetSource(archive, where, folder ? inside : "", maxEntryBytes));
    *problem = source->unusable();
    if (!problem->empty()) return nullptr;
    return source;
}

std::string ZipAssetSource::unusable() const {
    // An app's package read from its root would show its code and resources, and no asset.
    if (prefix_.empty() && zip_name_locate(archive_, "AndroidManifest.xml", 0) >= 0)
        return path_ + " is an app's package: name the folder of the assets in it (\"assets/\", or a zip "
                       "stored there)";
    const zip_int64_t entries = zip_get_num_entries(archive_, 0);
    std::vector<std::string> archives;
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* raw = zip_get_name(archive_, zip_uint64_t(i), 0);
        if (!raw) continue;
        const std::string name = raw;
        if (!name.starts_with(prefix_) || name.back() == '/') continue;
        // One file that is not a zip is enough to accept the archive, so the scan stops there with
        // an empty reason. Zips alone suggest that the caller named the folder around the asset
        // archive instead of the archive.
        if (!name.ends_with(".zip")) return {};
        archives.push_back(name);
    }
    if (!archives.empty())
        return path_ + " holds only zip archives under \"" + prefix_ + "\" (" + archives.front() +
               "...): name the one that holds the assets";
    if (prefix_.empty()) return "no assets in " + path_;
    return "no assets under \"" + prefix_ + "\" in " + path_;
}

ZipAssetSource::ZipAssetSource(zip_t* archive, std::string path, std::string prefix, size_t maxEntryBytes)
    : archive_(archive), path_(std::move(path)), prefix_(std::move(prefix)), maxEntryBytes_(maxEntryBytes) {}

ZipAssetSource::~ZipAssetSource() {
    // Closes the archive without writing anything back.
    zip_discard(archive_);
}

std::optional<unsigned long> ZipAssetSource::locate(const std::string& path) const {
    if (!isInsideRoot(path) || path.back() == '/') return std::nullopt;
    // With prefix "assets/" the path "ui/a.png" is looked up as "assets/ui/a.png".
    zip_int64_t index = zip_name_locate(archive_, (prefix_ + path).c_str(), 0);
    if (index < 0) return std::nullopt;
    return static_cast<unsigned long>(index);
}

bool ZipAssetSource::exists(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return locate(path).has_value();
}

std::optional<size_t> ZipAssetSource::size(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<unsigned long> index = locate(path);
    zip_stat_t stat;
    // libzip flags which fields it filled in; without ZIP_STAT_SIZE the size means nothing.
    if (!index || zip_stat_index(archive_, *index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return static_cast<size_t>(stat.size);
}

Data ZipAssetSource::read(const std::string& path, bool asText) const {
    // Held for the whole read, decompression included. The mutex is not recursive, so readEntry()
    // must not call exists(), size() or read().
    std::lock_guard<std::mutex> lock(mutex_);
    return readEntry(path, asText);
}

Data ZipAssetSource::readEntry(const std::string& path, bool asText) const {
    auto fail = [&](const std::string& why) {
        logText("zip assets: cannot read " + path + " from " + path_ + ": " + why);
        return Data();
    };
    std::optional<unsigned long> index = locate(path);
    if (!index) return fail("no such file in the archive");
    zip_stat_t stat;
    if (zip_stat_index(archive_, *index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return fail(archiveProblem(archive_));
    // Checked before the allocation, so a huge declared size costs no memory.
    if (stat.size > maxEntryBytes_) return fail("larger than " + std::to_string(maxEntryBytes_) + " bytes");
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, *index, 0));
    if (!file) return fail(archiveProblem(archive_));

    const size_t size = static_cast<size_t>(stat.size);
    // A 10-byte text entry gets 12 bytes: 10 of data, one for the extra read and one for the
    // terminator. Even an empty entry gets a real buffer, which sets it apart from a failed read.
    auto bytes = std::make_unique<unsigned char[]>(size + (asText ? 1 : 0) + 1);
    // One byte more than the entry holds: the read past the end is where the checksum is checked.
    size_t got = 0;
    // Once size bytes are in, one more round asks for a single byte. It returns 0 at a proper end,
    // a negative value on a checksum error, or 1 when the entry is longer than declared, which the
    // comparison below catches.
    while (got <= size) {
        zip_int64_t n = zip_fread(file.get(), bytes.get() + got, size + 1 - got);
        if (n < 0) return fail(fileProblem(file.get()));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got != size) return fail("holds " + std::to_string(got) + " bytes, not " + std::to_string(size));
    // The terminator lies just past the data and is not counted in the size handed to Data.
    if (asText) bytes[size] = 0;
    return Data(std::move(bytes), size);
}

} // namespace tb
