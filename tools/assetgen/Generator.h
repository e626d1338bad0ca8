#pragma once
// Runs every recipe of a registry into an output folder on a pool of threads.
//
// A file is made again only when its stamp (DIR/.stamps/<path>) no longer matches: the stamp holds
// the recipe's version, the scramble offset and the size of the file written. Files are written
// atomically (temporary file, then rename), and those named ".kvrnt" / ".kvjpg" are stored scrambled.
// Files made by an earlier run whose recipe is gone are removed. Every run rewrites DIR/manifest.txt:
// one line per file, sorted, "<path>\t<size>". Runs on the same folder take turns (DIR/.lock).
#include "Registry.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace assetgen {

// How generate() reports the files it makes.
enum class Progress {
    EveryFile, // "assetgen: [k/N] path" a line each
    OneLine,   // the same on one terminal line, rewritten in place and ended once
    Quiet,     // nothing but the caller's summary
};

struct GeneratorOptions {
    std::filesystem::path outDir;
    unsigned jobs = 1;
    bool force = false; // make every file, whatever its stamp says
    unsigned char scrambleOffset = 0;
    Progress progress = Progress::EveryFile;
};

struct GeneratorResult {
    size_t files = 0;
    size_t made = 0;
    size_t upToDate = 0;
    size_t removed = 0;
    double seconds = 0;
};

// Refuses (std::invalid_argument) an empty, absolute or ".."-containing path, a path with a
// backslash, and the same path twice.
void checkRecipePaths(const std::vector<Recipe>& recipes);

// Reports every file made as options.progress says. Throws std::runtime_error naming every failed
// recipe (one that throws or returns no bytes) after the other recipes have finished.
GeneratorResult generate(const Registry& registry, const GeneratorOptions& options, std::ostream& log);

// The bytes a reader gets after unscrambling: the file's content, restored when its name says so.
Bytes readPlain(const std::filesystem::path& file, unsigned char scrambleOffset);

} // namespace assetgen
