// assetzip --from DIR --out FILE
// Packs the packaged-assets folder into one zip archive: manifest.txt and every file it lists, under
// the same paths. Does nothing when the archive is newer than all of them.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kUsage = "usage: assetzip --from DIR --out FILE\n"
                           "\n"
                           "Packs manifest.txt of DIR and every file it lists into the zip archive FILE.\n";

// The manifest's paths ("path<TAB>size" per line), manifest.txt first; nothing when it cannot be read.
std::vector<std::string> listedFiles(const fs::path& dir) {
    std::ifstream in(dir / "manifest.txt");
    if (!in) return {};
    std::vector<std::string> files{"manifest.txt"};
    for (std::string line; std::getline(in, line);) {
        size_t tab = line.find('\t');
        if (tab != 0 && tab != std::string::npos) files.push_back(line.substr(0, tab));
    }
    return files;
}

bool upToDate(const fs::path& dir, const std::vector<std::string>& files, const fs::path& out) {
    std::error_code ec;
    fs::file_time_type made = fs::last_write_time(out, ec);
    if (ec) return false;
    for (const std::string& file : files) {
        fs::file_time_type changed = fs::last_write_time(dir / file, ec);
        if (ec || changed >= made) return false;
    }
    return true;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "assetzip: %s\n", what.c_str());
    return 1;
}

int pack(const fs::path& dir, const std::vector<std::string>& files, const fs::path& out) {
    int code = 0;
    // libzip writes a temporary file beside out and renames it on close, so readers (and another
    // build tree packing at the same time) never see half an archive.
    zip_t* archive = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return fail("cannot create " + out.string());
    for (const std::string& file : files) {
        const std::string source = (dir / file).string();
        zip_source_t* data = zip_source_file(archive, source.c_str(), 0, -1);
        if (!data || zip_file_add(archive, file.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
            if (data) zip_source_free(data);
            std::string problem = zip_strerror(archive);
            zip_discard(archive);
            return fail("cannot add " + source + ": " + problem);
        }
    }
    if (zip_close(archive) != 0) {
        std::string problem = zip_strerror(archive);
        zip_discard(archive);
        return fail("cannot write " + out.string() + ": " + problem);
    }
    std::printf("assetzip: %zu files in %s\n", files.size(), out.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    fs::path dir, out;
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        if (arg == "--from")
            dir = argv[i + 1];
        else if (arg == "--out")
            out = argv[i + 1];
        else
            dir.clear();
    }
    if (argc != 5 || dir.empty() || out.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<std::string> files = listedFiles(dir);
    if (files.empty()) return fail("no manifest.txt in " + dir.string());
    if (upToDate(dir, files, out)) return 0;
    return pack(dir, files, out);
}
