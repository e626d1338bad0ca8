/*
 * Brings an output folder in line with a list of recipes, doing only the work that is needed.
 * generate() checks the paths before touching the disk, takes the folder lock, then lets a pool of
 * threads claim recipes through a shared counter. A recipe whose stamp and file size still match
 * is skipped; otherwise its bytes are made, scrambled if the name asks for it, and written before
 * the stamp. Orphan removal and the manifest come last, after all threads have joined, and only
 * when no recipe failed. readPlain() is the way back from a stored file to its plain bytes.
 */
#include "Generator.h"

#include "assets/Scramble.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

const char* const kManifest = "manifest.txt";
const char* const kStamps = ".stamps";

// Several build trees share one output folder; runs take turns through a lock file in it.
class FolderLock {
  public:
    // The lock belongs to the open file, so closing the descriptor releases it, even when the
    // process dies. O_CLOEXEC keeps programs started meanwhile from inheriting it and holding the
    // lock longer.
    FolderLock(const fs::path& dir, std::ostream& log)
        : fd_(::open((dir / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0) throw std::runtime_error("cannot open " + (dir / ".lock").string());
        // Tried without blocking first, so that the waiting message appears only when the lock is
        // not free at once.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        log << "assetgen: waiting for another run in " << dir.string() << "\n" << std::flush;
        // A constructor that throws gets no destructor call, so the descriptor has to be closed
        // here.
        if (::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot lock " + (dir / ".lock").string());
        }
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

// A file that cannot be opened reads as an empty string. isUpToDate() relies on this: a missing
// stamp never equals stampText(), which is never empty.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes next to the target and renames over it, so readers see the old file or the whole new one.
void writeAtomically(const fs::path& target, const uint8_t* data, size_t size) {
    fs::create_directories(target.parent_path());
    // The temporary file sits in the target's own folder, because a rename is atomic only within
    // one file system. Process and thread id in the name keep parallel writers apart.
    fs::path temporary = target;
    temporary += ".tmp." + std::to_string(getpid()) + "." +
                 std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closed before the check, so that an error while flushing the last bytes, such as a full
        // disk, is noticed before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    fs::rename(temporary, target);
}

void writeAtomically(const fs::path& target, const std::string& text) {
    writeAtomically(target, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Version "3", offset 7 and 1200 bytes give "version=3", "offset=7" and "size=1200" on three
// lines. Changing this format makes every existing stamp mismatch, so the next run makes all files
// again.
std::string stampText(const Recipe& recipe, unsigned char offset, uintmax_t size) {
    return "version=" + recipe.version + "\noffset=" + std::to_string(offset) +
           "\nsize=" + std::to_string(size) + "\n";
}

// Builds the stamp the file ought to have from its present size and compares the text. A deleted
// or truncated file is therefore made again. The content is not read, and a changed recipe takes
// effect only once its version changes too.
bool isUpToDate(const Recipe& recipe, const fs::path& file, const fs::path& stamp, unsigned char offset) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    if (error) return false;
    return readText(stamp) == stampText(recipe, offset, size);
}

// Removes files an earlier run made whose recipe is gone; their stamps name them.
size_t removeOrphans(const fs::path& outDir, const std::set<std::string>& paths) {
    const fs::path stamps = outDir / kStamps;
    if (!fs::is_directory(stamps)) return 0;
    std::vector<fs::path> orphans;
    for (const auto& entry : fs::recursive_directory_iterator(stamps)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), stamps).generic_string();
        // Collected first and removed afterwards, since deleting entries during the walk could
        // upset the iterator.
        if (!paths.contains(rel)) orphans.push_back(rel);
    }
    for (const fs::path& rel : orphans) {
        // The file goes before its stamp: if the run stops in between, the stamp still names the
        // orphan and the next run finishes the job. Files without a stamp are never touched.
        fs::remove(outDir / rel);
        fs::remove(stamps / rel);
    }
    return orphans.size();
}

void writeManifest(const fs::path& outDir, std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    std::string text;
    for (const std::string& path : paths)
        text += path + "\t" + std::to_string(fs::file_size(outDir / path)) + "\n";
    // Left as it is when unchanged, so what is made from the folder (the assets zip) stays up to date.
    if (readText(outDir / kManifest) == text) return;
    writeAtomically(outDir / kManifest, text);
}

} // namespace

void checkRecipePaths(const std::vector<Recipe>& recipes) {
    std::set<std::string> seen;
    for (const Recipe& recipe : recipes) {
        const std::string& path = recipe.path;
        if (path.empty()) throw std::invalid_argument("a recipe has an empty path");
        if (path.front() == '/' || fs::path(path).is_absolute())
            throw std::invalid_argument("absolute asset path: " + path);
        if (path.find('\\') != std::string::npos)
            throw std::invalid_argument("backslash in asset path: " + path);
        // Compares whole path components, so "a/../b.png" is refused while "a..b.png" passes.
        for (const fs::path& part : fs::path(path))
            if (part == "..") throw std::invalid_argument("asset path leaves the output folder: " + path);
        // These names hold the generator's own records, which a recipe's output would overwrite.
        if (path == kManifest || path == ".lock" || path.starts_with(std::string(kStamps) + "/"))
            throw std::invalid_argument("reserved asset path: " + path);
        if (!seen.insert(path).second) throw std::invalid_argument("duplicate asset path: " + path);
    }
}

GeneratorResult generate(const Registry& registry, const GeneratorOptions& options, std::ostream& log) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Recipe>& recipes = registry.recipes();
    checkRecipePaths(recipes);
    fs::create_directories(options.outDir);
    // Held until generate() returns or throws, so stamps, files and manifest change under one
    // lock.
    const FolderLock lock(options.outDir, log);

    GeneratorResult result;
    result.files = recipes.size();
    std::atomic<size_t> next{0}, finished{0}, made{0}, upToDate{0};
    // Guards the log, `errors` and `printedOneLine`; the counters are atomic and need no lock.
    std::mutex mutex;
    std::vector<std::string> errors;
    bool printedOneLine = false;

    auto runOne = [&](const Recipe& recipe) {
        const fs::path file = options.outDir / recipe.path;
        const fs::path stamp = options.outDir / kStamps / recipe.path;
        if (!options.force && isUpToDate(recipe, file, stamp, options.scrambleOffset)) {
            ++upToDate;
            // Skipped files count as finished too, so progress numbers can jump: after seven skips
            // out of ten, the first file made reports [8/10].
            ++finished;
            return;
        }
        Bytes bytes = recipe.make();
        // Thrown before any write, so an earlier good file stays in place.
        if (bytes.empty()) throw std::runtime_error("the recipe made no bytes");
        if (isScrambledName(recipe.path)) scrambleInPlace(bytes.data(), bytes.size(), options.scrambleOffset);
        writeAtomically(file, bytes.data(), bytes.size());
        // Written last, so a stamp never vouches for a file that was not completely written.
        // Scrambling works in place, so the size recorded is also the size on disk.
        writeAtomically(stamp, stampText(recipe, options.scrambleOffset, bytes.size()));
        ++made;
        const size_t k = ++finished;
        if (options.progress == Progress::Quiet) return;
        std::lock_guard lock(mutex);
        const bool oneLine = options.progress == Progress::OneLine;
        log << (oneLine ? "\r\x1b[K" : "") << "assetgen: [" << k << "/" << recipes.size() << "] "
            << recipe.path << (oneLine ? "" : "\n") << std::flush;
        printedOneLine = oneLine;
    };
    auto worker = [&] {
        // Each index is handed out once, so no recipe runs twice; a thread that draws one past the
        // end stops.
        for (size_t i = next++; i < recipes.size(); i = next++) {
            try {
                runOne(recipes[i]);
            } catch (const std::exception& e) {
                std::lock_guard lock(mutex);
                errors.push_back(recipes[i].path + ": " + e.what());
            }
        }
    };
    {
        // Leaving this block joins the threads, so the code below can read `errors` and the
        // counters without the mutex.
        std::vector<std::jthread> pool;
        for (unsigned i = 0; i < std::max(options.jobs, 1u); ++i)
            pool.emplace_back(worker);
    }
    if (printedOneLine) log << "\r\x1b[K" << std::flush;
    if (!errors.empty()) {
        // Threads fail in varying order; sorting keeps the message the same from run to run.
        std::sort(errors.begin(), errors.end());
        std::error_code ignored;
        // Without a manifest, the folder does not pass for a complete result. The next successful
        // run writes it again.
        fs::remove(options.outDir / kManifest, ignored);
        std::string message = std::to_string(errors.size()) + " recipe(s) failed:";
        for (const std::string& error : errors)
            message += "\n  " + error;
        throw std::runtime_error(message);
    }

    std::set<std::string> paths;
    for (const Recipe& recipe : recipes)
        paths.insert(recipe.path);
    result.removed = removeOrphans(options.outDir, paths);
    writeManifest(options.outDir, {paths.begin(), paths.end()});
    result.made = made;
    result.upToDate = upToDate;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

Bytes readPlain(const fs::path& file, unsigned char scrambleOffset) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name alone decides, by the same test generate() uses when storing, so the offset must be
    // the one the file was written with.
    if (isScrambledName(file.generic_string())) unscrambleInPlace(bytes.data(), bytes.size(), scrambleOffset);
    return bytes;
}

} // namespace assetgen
