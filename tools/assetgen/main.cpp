// assetgen --out DIR [--jobs N] [--force] [--contact-sheet FILE.png]
// Writes every packaged asset into DIR, remaking only what changed since the last run.
#include "Canvas.h"
#include "ContactSheet.h"
#include "Generator.h"
#include "Recipes.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Arguments {
    assetgen::GeneratorOptions options;
    std::string contactSheet;
};

const char* const kUsage = "usage: assetgen --out DIR [--jobs N] [--force] [--contact-sheet FILE.png]\n";

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments args;
    const unsigned cores = std::thread::hardware_concurrency();
    args.options.jobs = cores > 0 ? cores : 1;
    args.options.scrambleOffset = static_cast<unsigned char>(TAMBRE_SCRAMBLE_OFFSET);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            args.options.outDir = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            const std::string_view value = argv[++i];
            unsigned jobs = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
            if (error != std::errc() || end != value.data() + value.size() || jobs == 0) return std::nullopt;
            args.options.jobs = jobs;
        } else if (arg == "--force") {
            args.options.force = true;
        } else if (arg == "--contact-sheet" && hasValue) {
            args.contactSheet = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (args.options.outDir.empty()) return std::nullopt;
    return args;
}

int run(const Arguments& args) {
    assetgen::Registry registry;
    assetgen::registerAll(registry);
    const assetgen::GeneratorResult result = assetgen::generate(registry, args.options, std::cout);
    if (result.removed > 0) std::cout << "assetgen: removed " << result.removed << " stale files\n";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", result.seconds);
    std::cout << "assetgen: " << result.files << " files, " << result.made << " made, " << result.upToDate
              << " up to date in " << seconds << " s\n";
    if (args.contactSheet.empty()) return 0;

    std::vector<std::string> paths;
    for (const assetgen::Recipe& recipe : registry.recipes())
        paths.push_back(recipe.path);
    const assetgen::Bytes sheet =
        assetgen::makeContactSheet(args.options.outDir, paths, args.options.scrambleOffset);
    std::ofstream out(args.contactSheet, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(sheet.data()), static_cast<std::streamsize>(sheet.size()));
    out.close();
    if (!out) {
        std::cerr << "assetgen: error: cannot write " << args.contactSheet << "\n";
        return 1;
    }
    std::cout << "assetgen: contact sheet " << args.contactSheet << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> args = parseArguments(argc, argv);
    if (!args) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        const assetgen::Canvas::FontSession fonts;
        return run(*args);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: error: " << e.what() << "\n";
        return 1;
    }
}
