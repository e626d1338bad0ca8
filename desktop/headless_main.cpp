// tambre-headless: the library without a window, driven by a script; the trace goes to stdout.
#include "desktop/driver/Driver.h"
#include "desktop/driver/ScriptInterpreter.h"
#include "desktop/driver/ScriptReader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    std::string error;
    std::optional<RunOptions> options =
        RunOptions::parse({argv + 1, argv + argc}, RunOptions::Program::Headless, &error);
    if (!options) {
        std::fprintf(stderr, "tambre-headless: %s\n%s\n", error.c_str(),
                     RunOptions::usage(RunOptions::Program::Headless).c_str());
        return 2;
    }
    if (options->showHelp) {
        std::printf("%s\nscript commands (one a line, # starts a comment):\n",
                    RunOptions::help(RunOptions::Program::Headless).c_str());
        std::string commands = ScriptInterpreter::reference();
        for (size_t start = 0; start < commands.size();) {
            size_t end = commands.find('\n', start);
            std::printf("  %s\n", commands.substr(start, end - start).c_str());
            start = end + 1;
        }
        return 0;
    }
    if (std::optional<std::string> problem = options->pathProblem()) {
        std::fprintf(stderr, "tambre-headless: %s\n", problem->c_str());
        return 2;
    }
    std::ifstream file;
    if (options->script != "-") {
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

    // The lines go straight to stdout; nothing is kept.
    Driver::Setup setup;
    setup.recordTrace = false;
    setup.traceSink = [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    };
    int status = 0;
    {
        std::unique_ptr<Driver> driver = Driver::start(*options, std::move(setup), &error);
        if (!driver) {
            std::fflush(stdout);
            std::fprintf(stderr, "tambre-headless: %s\n", error.c_str());
            return 2;
        }
        ScriptReader reader(script);
        std::string line;
        while (!driver->ended() && reader.next(&line)) {
            if (!driver->run(line, reader.lineNumber())) {
                status = 1;
                break;
            }
        }
        if (status == 0 && (script.bad() || !reader.error().empty())) {
            std::fflush(stdout);
            std::fprintf(stderr, "tambre-headless: %s\n",
                         reader.error().empty() ? "reading the script failed" : reader.error().c_str());
            status = 2;
        }
    }
    std::fflush(stdout);
    return status;
}
