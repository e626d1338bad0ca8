#pragma once
// Command-line options of the headless runner and the desktop player.
#include "assets/DesignSize.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunOptions {
    enum class Program { Headless, Player };
    // The promotion server of a run that names none but the player's: port 0 of loopback, where
    // nothing can listen, so every request fails at once and no run reaches a server it did not start.
    static constexpr const char* NO_SERVER = "http://127.0.0.1:0";

    int width = DesignSize::WIDTH, height = DesignSize::HEIGHT; // frame size in pixels
    std::string assets;                                         // empty: defaultAssetsDir()
    std::string assetsInside; // the folder of the assets inside it ("assets/"); empty: its root
    std::string writable;   // empty: a fresh temporary directory (runner), the user's data directory (player)
    std::string hostConfig; // empty: the host's defaults
    // Base address of the promotion server; empty keeps the library's built-in default (the player's
    // when none is given). Handed to the library's server setting by whoever starts the lobby.
    std::string server = NO_SERVER;
    std::optional<uint64_t> seed;
    std::string clock;      // YYYY-MM-DDTHH:MM:SS; empty: the real clock
    bool clockRuns = false; // the fixed clock moves on with every frame of game time
    // The autoplay: how many minutes of game time it plays (none: no autoplay), its rate of wrong
    // moves in percent, and where it writes a screenshot of each screen (empty: nowhere).
    std::optional<double> autoplayMinutes;
    double mistakes = 5;
    std::string shotsDir;
    std::string record;    // write what is played as a script to this file; empty: no recording
    bool showHelp = false; // --help or -h: print the help and exit
    // The runner's script ("-": standard input); the player's (empty: none), played in real time.
    std::string script = "-";
    // Runner only.
    std::string audioOut;   // the sound mix as a WAV by game time; empty: none
    bool memoryLog = false; // a "soak: minute N ..." line of memory use each game-minute
    // Player only.
    bool fullscreen = false;
    std::optional<double> screenshotAfter;
    std::string screenshotFile;
    std::optional<double> quitAfter;
    std::string traceFile; // the trace lines (host, audio, scene...) go to this file as well
    bool verbose = false;  // print the whole log, not only what the user needs

    // Parses the arguments after the program name; nullopt with the reason in *error when they are wrong.
    static std::optional<RunOptions> parse(const std::vector<std::string>& args, Program program,
                                           std::string* error);
    static std::string usage(Program program);
    // The usage line and one line an option.
    static std::string help(Program program);
    // Why the given --assets or --writable cannot be used when the file system cannot even say what
    // it is (a name too long, a loop of links, a folder that may not be entered); nothing when their
    // status is readable (a missing folder is not a problem here).
    std::optional<std::string> pathProblem() const;
    // Why the status of path cannot be read; nothing when it can or when path does not exist.
    static std::optional<std::string> statusProblem(const std::string& path);
    // TAMBRE_ASSETS from the environment, else the packaged assets of the build.
    static std::string defaultAssetsDir();
    // Gives the run what a replay needs to be the same: a seed (a random one when none is given) and
    // a fixed clock (now, to the second, when none is given) that moves on with game time.
    void makeRepeatable();
    // The options of a script's header lines ("#! --size 1024x768 --seed 7 ..."), the words after
    // "#!" of each; nullopt with the reason when a line holds anything but --size, --seed, --clock,
    // --clock-runs, --host-config and --server.
    static std::optional<std::vector<std::string>> headerArguments(const std::vector<std::string>& lines,
                                                                   std::string* error);
    // What to say when a script's header options give a frame size other than the run's (the
    // command line overrode it): a replay at another size plays differently. Nothing when they agree
    // or the header gives no size.
    static std::optional<std::string> replaySizeNote(const std::vector<std::string>& headerArgs,
                                                     const RunOptions& run);
    std::string assetsDir() const { return assets.empty() ? defaultAssetsDir() : assets; }
};
