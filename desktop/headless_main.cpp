// tambre-headless: the library without a window, driven by a script or by the autoplay; the trace
// goes to stdout.
#include "desktop/autoplay/Autoplay.h"
#include "desktop/driver/Driver.h"
#include "desktop/driver/MemoryUse.h"
#include "desktop/driver/ScriptInterpreter.h"
#include "desktop/driver/ScriptReader.h"
#include "desktop/driver/ScriptRecorder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

constexpr RunOptions::Program HEADLESS = RunOptions::Program::Headless;

void printHelp() {
    std::printf("%s\nscript commands (one a line, # starts a comment):\n",
                RunOptions::help(HEADLESS).c_str());
    std::string commands = ScriptInterpreter::reference();
    for (size_t start = 0; start < commands.size();) {
        size_t end = commands.find('\n', start);
        std::printf("  %s\n", commands.substr(start, end - start).c_str());
        start = end + 1;
    }
}

int usageError(const std::string& error) {
    std::fprintf(stderr, "tambre-headless: %s\n%s\n", error.c_str(), RunOptions::usage(HEADLESS).c_str());
    return 2;
}

// The script's first lines up to the first that is no comment: those that start with "#!" give
// options for the run.
std::vector<std::string> readHeader(ScriptReader& reader) {
    std::vector<std::string> header;
    std::string line;
    while (reader.next(&line)) {
        header.push_back(line);
        if (!line.starts_with("#")) break;
    }
    return header;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<RunOptions> options = RunOptions::parse(args, HEADLESS, &error);
    if (!options) return usageError(error);
    if (options->showHelp) {
        printHelp();
        return 0;
    }
    if (std::optional<std::string> problem = options->pathProblem()) {
        std::fprintf(stderr, "tambre-headless: %s\n", problem->c_str());
        return 2;
    }
    const bool autoplay = options->autoplayMinutes.has_value();
    std::ifstream file;
    if (!autoplay && options->script != "-") {
        // A folder opens as a stream that reads nothing; a FIFO is a script like any other.
        std::error_code ec;
        bool folder = std::filesystem::is_directory(options->script, ec);
        if (!folder) file.open(options->script);
        if (folder || ec || !file) {
            std::fprintf(stderr, "tambre-headless: cannot read the script %s%s\n", options->script.c_str(),
                         folder ? ": it is a folder" : "");
            return 2;
        }
        // A file too large is refused before any of it runs; a stream is cut where it passes the cap.
        const bool regular = std::filesystem::is_regular_file(options->script, ec);
        const std::string problem =
            regular ? ScriptReader::sizeProblem(std::filesystem::file_size(options->script, ec)) : "";
        if (!problem.empty()) {
            std::fprintf(stderr, "tambre-headless: %s: %s\n", options->script.c_str(), problem.c_str());
            return 2;
        }
    }
    std::istream& script = options->script == "-" ? std::cin : file;
    ScriptReader reader(script);
    std::vector<std::string> header;
    if (!autoplay) {
        // The script's own options come first, so the command line overrides them.
        header = readHeader(reader);
        std::vector<std::string> headerOnly;
        for (const std::string& line : header) {
            if (line.rfind("#!", 0) == 0) headerOnly.push_back(line);
        }
        std::optional<std::vector<std::string>> fromScript = RunOptions::headerArguments(headerOnly, &error);
        if (!fromScript) return usageError(error);
        const std::vector<std::string> recorded = *fromScript;
        fromScript->insert(fromScript->end(), args.begin(), args.end());
        options = RunOptions::parse(*fromScript, HEADLESS, &error);
        if (!options) return usageError(error);
        if (std::optional<std::string> note = RunOptions::replaySizeNote(recorded, *options))
            std::fprintf(stderr, "tambre-headless: %s\n", note->c_str());
    } else {
        options->makeRepeatable();
    }

    // The lines go straight to stdout; nothing is kept.
    Autoplay* player = nullptr;
    Driver::Setup setup;
    setup.recordTrace = false;
    setup.traceSink = [&player](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        if (player) player->traceLine(line);
    };
    if (options->memoryLog) {
        // Measured on the same screen every time (the menu, between two games), so that what a
        // game holds while it runs does not hide what stays behind.
        setup.afterFrame = [frames = 0L, due = 0L]() mutable {
            if (++frames % (60 * 60) == 0) due = frames / 3600;
            tb::Director& director = tb::Director::instance();
            tb::Scene* scene = director.getRunningScene();
            if (due == 0 || director.isInTransition() || !scene || scene->getChildren().empty() ||
                scene->getChildren().front()->className() != "LevelLayer")
                return;
            std::printf("%s\n", MemoryUse::now().soakLine(due).c_str());
            due = 0;
        };
    }
    int status = 0;
    {
        std::unique_ptr<Driver> driver = Driver::start(*options, std::move(setup), &error);
        if (!driver) {
            std::fflush(stdout);
            std::fprintf(stderr, "tambre-headless: %s\n", error.c_str());
            return 2;
        }
        std::optional<ScriptRecorder> recorder;
        if (!options->record.empty()) driver->setRecorder(&recorder.emplace(*options));
        if (autoplay) {
            Autoplay::Options play;
            play.minutes = *options->autoplayMinutes;
            play.mistakePercent = options->mistakes;
            play.seed = *options->seed;
            play.shotsDir = options->shotsDir;
            Autoplay session(*driver, play);
            player = &session;
            session.run();
            player = nullptr;
            std::fflush(stdout);
            for (const std::string& line : session.summary())
                std::printf("%s\n", line.c_str());
            if (!session.passed()) status = 3;
        } else {
            std::string line;
            bool more = true;
            for (size_t i = 0; more && !driver->ended(); ++i) {
                // The lines read for the header first, then the rest of the script.
                if (i < header.size()) {
                    line = header[i];
                } else if (!reader.next(&line)) {
                    break;
                }
                if (!driver->run(line, int(i) + 1)) {
                    status = 1;
                    more = false;
                }
            }
            if (status == 0 && (script.bad() || !reader.error().empty())) {
                std::fflush(stdout);
                std::fprintf(stderr, "tambre-headless: %s\n",
                             reader.error().empty() ? "reading the script failed" : reader.error().c_str());
                status = 2;
            }
        }
        if (recorder && !recorder->save(options->record, &error)) {
            std::fflush(stdout);
            std::fprintf(stderr, "tambre-headless: %s\n", error.c_str());
            status = 2;
        }
    }
    std::fflush(stdout);
    return status;
}
