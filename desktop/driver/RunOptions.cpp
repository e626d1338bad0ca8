#include "desktop/driver/RunOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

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

bool parseSeconds(const std::string& text, double* seconds) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), *seconds);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(*seconds) &&
           *seconds >= 0;
}

// The writable folder is made absolute at once: file paths that do not begin with "/" are looked up
// among the packaged assets, so files kept under a relative folder would never be found again.
std::string absolutePath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute =
        path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ec);
    return ec || absolute.empty() ? path : absolute.lexically_normal().string();
}

bool parseSeed(const std::string& text, uint64_t* seed) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), *seed);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

struct OptionHelp {
    const char* option;
    const char* does;
    bool headless, player;
};

const OptionHelp OPTIONS[] = {
    {"--size WxH", "frame size in pixels (default 960x540); sets the visible width", true, true},
    {"--fullscreen", "open the window full screen", false, true},
    {"--assets DIR|ZIP", "the packaged assets, a folder or a zip archive (default: the build's folder)", true,
     true},
    {"--writable DIR", "where settings and files are written (default: a fresh temporary directory)", true,
     false},
    {"--writable DIR", "where settings and files are written (default: the user's data directory)", false,
     true},
    {"--host-config FILE", "the in-process host's answers, missing methods and back button (JSON)", true,
     true},
    {"--server URL", "base address of the promotion server", true, true},
    {"--seed N", "seed of the engine's random generator", true, true},
    {"--clock YYYY-MM-DDTHH:MM:SS", "fix the wall clock at this local time", true, true},
    {"--script FILE|-", "the script to run (default -: standard input)", true, false},
    {"--screenshot-after SECONDS FILE", "write a screenshot after SECONDS", false, true},
    {"--quit-after SECONDS", "quit after SECONDS", false, true},
    {"--help, -h", "print this help and exit", true, true},
};

} // namespace

std::optional<RunOptions> RunOptions::parse(const std::vector<std::string>& args, Program program,
                                            std::string* error) {
    RunOptions o;
    bool player = program == Program::Player;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](size_t n = 1) -> const std::string* {
            if (i + n >= args.size()) return nullptr;
            i += n;
            return &args[i - n + 1];
        };
        auto fail = [&](const std::string& why) {
            *error = why;
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
            continue;
        }
        if (arg == "--fullscreen" && player) {
            o.fullscreen = true;
            continue;
        }
        if (arg == "--screenshot-after" && player) {
            const std::string* v = value(2);
            if (!v || !parseSeconds(v[0], &o.screenshotAfter.emplace()) || v[1].empty())
                return fail("--screenshot-after needs SECONDS FILE");
            o.screenshotFile = v[1];
            continue;
        }
        bool known = arg == "--size" || arg == "--assets" || arg == "--writable" || arg == "--host-config" ||
                     arg == "--server" || arg == "--seed" || arg == "--clock" ||
                     (arg == "--script" && !player) || (arg == "--quit-after" && player);
        if (!known) return fail("unknown option " + arg);
        const std::string* v = value();
        if (!v) return fail(arg + " needs a value");
        if (arg == "--size" && !parseSize(*v, &o.width, &o.height))
            return fail("--size needs WxH, got " + *v);
        if (arg == "--seed" && !parseSeed(*v, &o.seed.emplace()))
            return fail("--seed needs an integer, got " + *v);
        if (arg == "--quit-after" && !parseSeconds(*v, &o.quitAfter.emplace()))
            return fail("--quit-after needs seconds, got " + *v);
        if (arg == "--assets") o.assets = *v;
        if (arg == "--writable") o.writable = absolutePath(*v);
        if (arg == "--host-config") o.hostConfig = *v;
        if (arg == "--server") o.server = *v;
        if (arg == "--clock") o.clock = *v;
        if (arg == "--script") o.script = *v;
    }
    return o;
}

std::optional<std::string> RunOptions::statusProblem(const std::string& path) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!ec || status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    return ec.message();
}

std::optional<std::string> RunOptions::pathProblem() const {
    for (auto [option, path] : {std::pair{"--assets", &assets}, std::pair{"--writable", &writable}}) {
        if (path->empty()) continue;
        if (auto problem = statusProblem(*path)) return std::string(option) + " " + *path + ": " + *problem;
    }
    return std::nullopt;
}

std::string RunOptions::usage(Program program) {
    if (program == Program::Headless) {
        return "usage: tambre-headless [--size WxH] [--assets DIR|ZIP] [--writable DIR] [--host-config FILE] "
               "[--server URL] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--script FILE|-]";
    }
    return "usage: tambre [--size WxH] [--fullscreen] [--assets DIR|ZIP] [--writable DIR] [--host-config "
           "FILE] "
           "[--server URL] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--screenshot-after SECONDS FILE] "
           "[--quit-after SECONDS] [--help]";
}

std::string RunOptions::help(Program program) {
    bool player = program == Program::Player;
    std::string out = usage(program) + "\n\noptions:\n";
    for (const OptionHelp& o : OPTIONS) {
        if (player ? !o.player : !o.headless) continue;
        std::string head = std::string("  ") + o.option;
        out += head + std::string(head.size() < 36 ? 36 - head.size() : 1, ' ') + o.does + "\n";
    }
    return out;
}

std::string RunOptions::defaultAssetsDir() {
    const char* env = std::getenv("TAMBRE_ASSETS");
    if (env && *env) return env;
    return TAMBRE_DEFAULT_ASSETS;
}
