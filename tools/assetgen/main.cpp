// assetgen --out DIR [--jobs N] [--force] [--contact-sheet [PAGES_DIR]] | --promo-icons DIR
// Writes every packaged asset into DIR, remaking only what changed since the last run; or the
// promotion server's example icons.
#include "Canvas.h"
#include "ContactSheet.h"
#include "Generator.h"
#include "Recipes.h"
#include "recipes/promo_icons.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

struct Arguments {
    assetgen::GeneratorOptions options;
    bool contactSheet = false;
    std::filesystem::path contactSheetDir; // empty: beside the output folder
    std::filesystem::path promoIconsDir;   // set: only the promotion server's example icons
    bool help = false;
};

const char* const kUsage =
    "usage: assetgen --out DIR [--jobs N] [--force] [--contact-sheet [PAGES_DIR]]\n"
    "       assetgen --promo-icons DIR\n"
    "\n"
    "Draws, encodes and scrambles every packaged asset into DIR, remaking only what changed.\n"
    "  --out DIR                  the packaged-assets folder to write (with manifest.txt)\n"
    "  --jobs N                   worker threads (default: one per core)\n"
    "  --force                    remake every file, whatever its stamp says\n"
    "  --contact-sheet [DIR]      also write one PNG page of thumbnails per picture folder into DIR\n"
    "                             (default: DIR-contact-sheet, beside DIR)\n"
    "  --promo-icons DIR          only draw the promotion server's example icons (a0.png ...) into DIR\n"
    "  -h, --help                 this text\n";

// Returns nothing for a command line that cannot be used, which main() answers with the usage
// text. When an option is repeated, the last value wins.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments args;
    // The library may report 0 when the number of cores is unknown, so the default falls back to
    // one worker.
    const unsigned cores = std::thread::hardware_concurrency();
    args.options.jobs = cores > 0 ? cores : 1;
    args.options.scrambleOffset = static_cast<unsigned char>(TAMBRE_SCRAMBLE_OFFSET);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches no branch that takes one, and ends
        // in the final else as an error.
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            args.options.outDir = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            const std::string_view value = argv[++i];
            unsigned jobs = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
            // The whole text must be a positive number: "4x" stops before the end, "-1" and an
            // empty value do not parse, an overflowing number gives an error code, and 0 is
            // refused because no worker would be left.
            if (error != std::errc() || end != value.data() + value.size() || jobs == 0) return std::nullopt;
            args.options.jobs = jobs;
        } else if (arg == "--promo-icons" && hasValue) {
            args.promoIconsDir = argv[++i];
        } else if (arg == "--force") {
            args.options.force = true;
        } else if (arg == "--contact-sheet") {
            args.contactSheet = true;
            // The folder is optional, so a following word that starts with a dash is left for the
            // next round: "--contact-sheet --force" sets both flags and keeps the default folder.
            if (hasValue && !std::string_view(argv[i + 1]).starts_with("-")) args.contactSheetDir = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            // Returns before the check for a target folder, so help works on its own. A bad
            // argument ahead of it still fails.
            args.help = true;
            return args;
        } else {
            return std::nullopt;
        }
    }
    // Equal means both folders are missing or both are given; either way the mode is undecided.
    if (args.options.outDir.empty() == args.promoIconsDir.empty()) return std::nullopt;
    return args;
}

// Gives makeContactSheet() the output folder and the scramble offset rather than the recipes'
// bytes, so it has to run after generate(). Stops at the first page that cannot be written and
// returns the process exit code.
int writeContactSheets(const Arguments& args, const assetgen::Registry& registry) {
    namespace fs = std::filesystem;
    const fs::path outDir = fs::absolute(args.options.outDir).lexically_normal();
    const fs::path dir = args.contactSheetDir.empty()
                             ? outDir.parent_path() / (outDir.filename().string() + "-contact-sheet")
                             : args.contactSheetDir;
    // The error code keeps this call from throwing. A folder that could not be made shows up
    // below, when a page fails to open.
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::vector<std::string> paths;
    for (const assetgen::Recipe& recipe : registry.recipes())
        paths.push_back(recipe.path);
    const auto pages = assetgen::contactSheetPages(paths);
    for (const auto& [name, pictures] : pages) {
        const assetgen::Bytes sheet =
            assetgen::makeContactSheet(args.options.outDir, pictures, args.options.scrambleOffset, name);
        const fs::path file = dir / (name + ".png");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(sheet.data()), static_cast<std::streamsize>(sheet.size()));
        // Closing flushes the buffer, so the single test after it covers opening, writing and the
        // last flush, such as on a full disk.
        out.close();
        if (!out) {
            std::cerr << "assetgen: error: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    std::cout << "assetgen: contact sheet, " << pages.size() << " pages in " << dir.string() << "\n";
    return 0;
}

// Numbers the files from zero, so icon 0 becomes a0.png, and overwrites those already there.
// Returns 1 at the first failed write, leaving the earlier icons in place.
int writePromoIcons(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int n = 0; n < assetgen::kPromoIconCount; ++n) {
        const assetgen::Bytes png = assetgen::promoIcon(n);
        std::string name = "a"; // built in steps: GCC 12's -Wrestrict misreads "a" + string + ".png"
        name += std::to_string(n);
        name += ".png";
        const std::filesystem::path file = dir / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.close();
        if (!out) {
            std::cerr << "assetgen: error: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}

// Promo mode returns before a registry exists, so no recipe is registered or generated. Otherwise
// the same registry feeds the generator and then the contact sheets, and exceptions are left to
// main().
int run(const Arguments& args) {
    if (!args.promoIconsDir.empty()) return writePromoIcons(args.promoIconsDir);
    assetgen::Registry registry;
    assetgen::registerAll(registry);
    const assetgen::GeneratorResult result = assetgen::generate(registry, args.options, std::cout);
    if (result.removed > 0) std::cout << "assetgen: removed " << result.removed << " stale files\n";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", result.seconds);
    std::cout << "assetgen: " << result.files << " files, " << result.made << " made, " << result.upToDate
              << " up to date in " << seconds << " s\n";
    return args.contactSheet ? writeContactSheets(args, registry) : 0;
}

} // namespace

// Exit codes are 0 for success or help, 1 for a failure while working and 2 for a bad command
// line. Requested help goes to standard output, the usage text after a mistake to standard error.
int main(int argc, char** argv) {
    std::optional<Arguments> args = parseArguments(argc, argv);
    if (args && args->help) {
        std::cout << kUsage;
        return 0;
    }
    if (!args) {
        std::cerr << kUsage;
        return 2;
    }
    // Progress is shown only on a terminal, so output sent to a file or pipe holds just the
    // summary lines.
    args->options.progress = isatty(STDOUT_FILENO) ? assetgen::Progress::OneLine : assetgen::Progress::Quiet;
    try {
        // Lives until run() has returned, so it spans the generator and the contact sheets. Being
        // inside the try block, a failure to set it up is reported like the others.
        const assetgen::Canvas::FontSession fonts;
        return run(*args);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: error: " << e.what() << "\n";
        return 1;
    }
}
