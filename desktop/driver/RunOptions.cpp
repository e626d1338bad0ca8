/*
 * Turns the words of a command line into RunOptions for either the headless runner or the window
 * player, and builds the help texts of both. The first bad word ends parsing with a reason in
 * *error. Options in a script's header are first filtered by headerArguments into the same flat
 * list of words that parse takes, and replaySizeNote parses that list again to compare frame
 * sizes. Checks of paths on disk and the filling in of a missing seed and clock are separate
 * steps, which parse does not call.
 */
#include "desktop/driver/RunOptions.h"

#include "engine/base/Clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

namespace {

// For "960x540" the x is at index 3: the width must be read exactly up to it and the height from
// index 4 exactly to the end. So "960x540x2", "960x" and "960 x540" fail, as do zero and negative
// sizes; 16384 is the largest side accepted. A failed call may already have written *w or *h.
bool parseSize(const std::string& text, int* w, int* h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto r1 = std::from_chars(begin, begin + x, *w);
    auto r2 = std::from_chars(begin + x + 1, end, *h);
    return r1.ec == std::errc() && r1.ptr == begin + x && r2.ec == std::errc() && r2.ptr == end && *w > 0 &&
           *h > 0 && *w <= 16384 && *h <= 16384;
}

// from_chars also reads "inf" and "nan", hence the test for a finite value. *seconds can be
// changed even when the result is false: "-3" stores -3 and is then refused.
bool parseSeconds(const std::string& text, double* seconds) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), *seconds);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(*seconds) &&
           *seconds >= 0;
}

// Reading into an unsigned type refuses a minus sign, and a number beyond 64 bits gives an error
// instead of wrapping round.
bool parseSeed(const std::string& text, uint64_t* seed) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), *seed);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// One row of the help text, with the programs it is printed for.
struct OptionHelp {
    const char* option;
    const char* does;
    bool headless, player;
};

// Read only by help(): parse and usage name the options themselves, so a new option has to be
// added in all three places. An option whose text differs between the programs has two rows, each
// marked for one of them.
const OptionHelp OPTIONS[] = {
    {"--size WxH", "frame size in pixels (default 960x540); sets the visible width", true, true},
    {"--fullscreen", "open the window full screen", false, true},
    {"--assets DIR|ZIP", "the packaged assets, a folder or a zip archive (default: the build's folder)", true,
     true},
    {"--assets-in FOLDER",
     "the folder of the assets inside --assets: assets/ of an app's package, or a zip "
     "stored there (assets/tambre-assets.zip)",
     true, true},
    {"--writable DIR", "where settings and files are written (default: a fresh temporary directory)", true,
     false},
    {"--writable DIR", "where settings and files are written (default: the user's data directory)", false,
     true},
    {"--host-config FILE", "the in-process host's answers, missing methods and back button (JSON)", true,
     true},
    {"--server URL", "base address of the promotion server (default http://127.0.0.1:0, where none listens)",
     true, false},
    {"--server URL", "base address of the promotion server (default: the build's)", false, true},
    {"--seed N", "seed of the engine's random generator", true, true},
    {"--clock YYYY-MM-DDTHH:MM:SS", "fix the wall clock at this local time", true, true},
    {"--clock-runs", "the clock given by --clock moves on with game time", true, true},
    {"--script FILE|-",
     "the script to run (default -: standard input); its first lines may give options "
     "(\"#! --size WxH --seed N ...\"), which the command line overrides",
     true, false},
    {"--script FILE", "play the script in the window, its waits in real time (a replay of a session)", false,
     true},
    {"--audio-out FILE", "write the sound mix to FILE as a WAV (44100 Hz, 16-bit stereo), by game time", true,
     false},
    {"--autoplay [MINUTES]",
     "play every game from what the screen shows for MINUTES of game time (default 10)", true, true},
    {"--mistakes P", "the autoplay's rate of wrong moves in percent (default 5)", true, true},
    {"--shots DIR", "the autoplay writes a screenshot of each screen it meets into DIR", true, true},
    {"--record FILE", "write what is played as a runner script that replays it", true, true},
    {"--memory-log",
     "after each game-minute, once the menu shows, a line \"soak: minute N rss=KIB heap=BYTES\"", true,
     false},
    {"--trace FILE", "write the trace lines (host:, audio:, scene: ...) to FILE", false, true},
    {"--screenshot-after SECONDS FILE", "write a screenshot after SECONDS", false, true},
    {"--quit-after SECONDS", "quit after SECONDS", false, true},
    {"--verbose", "print the whole log here (it always goes to tambre.log in the writable directory)", false,
     true},
    {"--help, -h", "print this help and exit", true, true},
};

} // namespace

// A repeated option that takes a value keeps the last one, so words placed later in args override
// earlier ones.
std::optional<RunOptions> RunOptions::parse(const std::vector<std::string>& args, Program program,
                                            std::string* error) {
    RunOptions o;
    bool player = program == Program::Player;
    if (player) {
        o.server.clear();
        o.script.clear();
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next n words and leaves i on the last of them, so the loop's ++i goes on
        // behind them. With i = 4 and n = 2 it returns the address of args[5], and v[1] is
        // args[6]. With too few words left it returns null and i stays.
        auto value = [&](size_t n = 1) -> const std::string* {
            if (i + n >= args.size()) return nullptr;
            i += n;
            return &args[i - n + 1];
        };
        auto fail = [&](const std::string& why) {
            *error = why;
            return std::nullopt;
        };
        // Parsing goes on after this, so a bad option later in the line still fails.
        if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
            continue;
        }
        // For the runner the condition is false and the word falls through to the unknown option
        // error; the other options of a single program work the same way.
        if (arg == "--fullscreen" && player) {
            o.fullscreen = true;
            continue;
        }
        if (arg == "--verbose" && player) {
            o.verbose = true;
            continue;
        }
        if (arg == "--clock-runs") {
            o.clockRuns = true;
            continue;
        }
        if (arg == "--memory-log" && !player) {
            o.memoryLog = true;
            continue;
        }
        if (arg == "--autoplay") {
            double minutes = 10;
            // The minutes are optional, so the next word is consumed only if it is a valid number:
            // in "--autoplay --seed 3" the 10 stays and --seed is read next. For "-1" the word is
            // not consumed, but minutes already holds -1 and the range check refuses it.
            if (i + 1 < args.size() && parseSeconds(args[i + 1], &minutes)) ++i;
            if (minutes <= 0 || minutes > 24 * 60)
                return fail("--autoplay needs minutes above 0, a day at most");
            o.autoplayMinutes = minutes;
            continue;
        }
        if (arg == "--screenshot-after" && player) {
            const std::string* v = value(2);
            if (!v || !parseSeconds(v[0], &o.screenshotAfter.emplace()) || v[1].empty())
                return fail("--screenshot-after needs SECONDS FILE");
            o.screenshotFile = v[1];
            continue;
        }
        bool known = arg == "--size" || arg == "--assets" || arg == "--assets-in" || arg == "--writable" ||
                     arg == "--host-config" || arg == "--server" || arg == "--seed" || arg == "--clock" ||
                     arg == "--mistakes" || arg == "--shots" || arg == "--record" || arg == "--script" ||
                     (arg == "--audio-out" && !player) || (arg == "--quit-after" && player) ||
                     (arg == "--trace" && player);
        if (!known) return fail("unknown option " + arg);
        // The next word is the value whatever it looks like: in "--seed --size" the seed is given
        // "--size" and fails as a number.
        const std::string* v = value();
        if (!v) return fail(arg + " needs a value");
        if (arg == "--size" && !parseSize(*v, &o.width, &o.height))
            return fail("--size needs WxH, got " + *v);
        if (arg == "--seed" && !parseSeed(*v, &o.seed.emplace()))
            return fail("--seed needs an integer, got " + *v);
        if (arg == "--quit-after" && !parseSeconds(*v, &o.quitAfter.emplace()))
            return fail("--quit-after needs seconds, got " + *v);
        // parseSeconds serves here as a reader of finite numbers from 0 up, which leaves only the
        // upper limit to check; 100 itself is accepted.
        if (arg == "--mistakes" && (!parseSeconds(*v, &o.mistakes) || o.mistakes > 100))
            return fail("--mistakes needs a percentage 0..100, got " + *v);
        if ((arg == "--shots" || arg == "--record" || arg == "--trace" || arg == "--audio-out" ||
             (arg == "--script" && player)) &&
            v->empty())
            return fail(arg + " needs a file name");
        if (arg == "--shots") o.shotsDir = *v;
        if (arg == "--record") o.record = *v;
        if (arg == "--trace") o.traceFile = *v;
        if (arg == "--audio-out") o.audioOut = *v;
        if (arg == "--assets") o.assets = *v;
        if (arg == "--assets-in") o.assetsInside = *v;
        if (arg == "--writable") o.writable = *v;
        if (arg == "--host-config") o.hostConfig = *v;
        if (arg == "--server") o.server = *v;
        if (arg == "--clock") o.clock = *v;
        if (arg == "--script") o.script = *v;
    }
    return o;
}

// status() reports a missing path through ec as well, so the type tells it apart. A path that does
// not exist is no problem here; one that cannot be examined, for example for lack of permission,
// is.
std::optional<std::string> RunOptions::statusProblem(const std::string& path) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!ec || status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    return ec.message();
}

// Gives the first problem only, --assets before --writable; an option left empty is skipped.
std::optional<std::string> RunOptions::pathProblem() const {
    for (auto [option, path] : {std::pair{"--assets", &assets}, std::pair{"--writable", &writable}}) {
        if (path->empty()) continue;
        if (auto problem = statusProblem(*path)) return std::string(option) + " " + *path + ": " + *problem;
    }
    return std::nullopt;
}

std::string RunOptions::usage(Program program) {
    if (program == Program::Headless) {
        return "usage: tambre-headless [--size WxH] [--assets DIR|ZIP] [--assets-in FOLDER] [--writable DIR] "
               "[--host-config FILE] "
               "[--server URL] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--clock-runs] [--script FILE|-] "
               "[--audio-out FILE] [--autoplay [MINUTES]] [--mistakes P] [--shots DIR] [--record FILE] "
               "[--memory-log]";
    }
    return "usage: tambre [--size WxH] [--fullscreen] [--assets DIR|ZIP] [--assets-in FOLDER] [--writable "
           "DIR] "
           "[--host-config "
           "FILE] "
           "[--server URL] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--screenshot-after SECONDS FILE] "
           "[--quit-after SECONDS] [--clock-runs] [--script FILE] [--autoplay [MINUTES]] [--mistakes P] "
           "[--shots DIR] "
           "[--record FILE] [--trace FILE] [--verbose] [--help]";
}

std::string RunOptions::help(Program program) {
    bool player = program == Program::Player;
    std::string out = usage(program) + "\n\noptions:\n";
    for (const OptionHelp& o : OPTIONS) {
        if (player ? !o.player : !o.headless) continue;
        std::string head = std::string("  ") + o.option;
        // Pads the option to column 36: "  --seed N" has 10 characters and gets 26 spaces. The
        // size is compared first because 36 minus a longer size would wrap round to a huge
        // unsigned number.
        out += head + std::string(head.size() < 36 ? 36 - head.size() : 1, ' ') + o.does + "\n";
    }
    return out;
}

// An environment variable that is set but empty counts as not set.
std::string RunOptions::defaultAssetsDir() {
    const char* env = std::getenv("TAMBRE_ASSETS");
    if (env && *env) return env;
    return TAMBRE_DEFAULT_ASSETS;
}

// Fills in only what was not given, so that a recording can name the seed and clock it ran with.
// The time is written in the form --clock takes. The clock then moves by stepped frames, not by
// real time, so a replay reads the same times.
void RunOptions::makeRepeatable() {
    if (!seed) seed = std::random_device{}();
    if (clock.empty()) clock = tb::Clock::instance().formatLocal("%Y-%m-%dT%H:%M:%S");
    clockRuns = true;
}

// "#! --size 960x540 --seed 7" becomes the four words "--size", "960x540", "--seed", "7"; a line
// without the mark is read from its start. Words are split at white space, so a value cannot
// contain any. The values are not checked until parse reads them.
std::optional<std::vector<std::string>> RunOptions::headerArguments(const std::vector<std::string>& lines,
                                                                    std::string* error) {
    static const char* const ALLOWED[] = {"--size", "--seed", "--clock", "--host-config", "--server"};
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::istringstream words(line.substr(line.rfind("#!", 0) == 0 ? 2 : 0));
        for (std::string word; words >> word;) {
            if (word == "--clock-runs") {
                out.push_back(word);
                continue;
            }
            bool allowed = false;
            for (const char* a : ALLOWED)
                allowed = allowed || word == a;
            std::string value;
            // A value has to stand on the same line as its option, since each line has its own
            // stream; an option at the end of a line fails.
            if (!allowed || !(words >> value)) {
                *error = "the script's header line \"" + line +
                         "\" may give only --size, --seed, --clock, "
                         "--clock-runs, --host-config and --server, each with its value";
                return std::nullopt;
            }
            out.push_back(word);
            out.push_back(value);
        }
    }
    return out;
}

std::optional<std::string> RunOptions::replaySizeNote(const std::vector<std::string>& headerArgs,
                                                      const RunOptions& run) {
    // Without this test, parse would fill in the default size and the note would name a size the
    // script never gave.
    if (std::find(headerArgs.begin(), headerArgs.end(), "--size") == headerArgs.end()) return std::nullopt;
    std::string error;
    // Either program would do, as the options a header may give are known to both. A header that
    // does not parse gives no note.
    const std::optional<RunOptions> recorded = parse(headerArgs, Program::Headless, &error);
    if (!recorded || (recorded->width == run.width && recorded->height == run.height)) return std::nullopt;
    return "the script was recorded at " + std::to_string(recorded->width) + "x" +
           std::to_string(recorded->height) + " and replays at " + std::to_string(run.width) + "x" +
           std::to_string(run.height) + ", where its touches may land elsewhere and the run play differently";
}
