/*
 * Runs one script line at a time against a Driver, and writes the script reference from the same
 * table it dispatches by. execute() splits a line into words, finds the row for the first one,
 * checks the argument count and calls the row's handler, which parses its arguments before it acts
 * on the driver or its host. An empty Result means the line ran or held no command; a text is the
 * reason it did not run. Nothing is kept here between lines, so whatever carries over lives in the
 * Driver.
 */
#include "desktop/driver/ScriptInterpreter.h"

#include "desktop/driver/Driver.h"
#include "desktop/driver/ScriptArgs.h"
#include "desktop/driver/ScriptRecorder.h"
#include "engine/base/Trace.h"
#include "host/InProcessHost.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ScriptInterpreter {

namespace {

using Result = std::optional<std::string>;

// A '\r' separates words too, so the last word of a line ending in CRLF does not carry it.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The whole text must be consumed: "12x" stops at 'x' and fails. from_chars also reads "inf" and
// "nan", which isfinite turns away. *out may have been changed even when the result is false.
bool toNumber(const std::string& text, double* out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), *out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(*out);
}

bool toInt(const std::string& text, int* out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), *out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Reads the numbers after the command word; the error text when one is not a number.
Result numbers(const Words& w, double* out) {
    // w[i] goes to out[i - 1], so out needs room for every argument the table allows. Slots of
    // omitted arguments keep what the caller put there, which is how an optional argument gets its
    // default.
    for (size_t i = 1; i < w.size(); ++i) {
        if (!toNumber(w[i], &out[i - 1])) return w[0] + ": not a number: " + w[i];
    }
    return std::nullopt;
}

const Command* find(std::string_view name) {
    std::span<const Command> all = commands();
    auto it = std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == name; });
    return it == all.end() ? nullptr : &*it;
}

// "NAME needs ARGUMENTS", or "NAME takes no arguments".
std::string usage(const Words& w) {
    // find() is dereferenced unchecked: w[0] must be a command of the table, as it is for any
    // handler reached through execute().
    const Command& c = *find(w[0]);
    if (c.maxArgs == 0) return w[0] + " takes no arguments";
    return w[0] + " needs " + std::string(c.needs.empty() ? c.arguments : c.needs);
}

Result point(const Words& w, tb::Vec2* p) {
    double n[2] = {};
    if (auto e = numbers(w, n)) return e;
    // Checked while the values are still doubles, because converting one beyond the range of float
    // is undefined.
    if (auto e = ScriptArgs::pointProblem(w, 1, n, 2)) return e;
    *p = {float(n[0]), float(n[1])};
    return std::nullopt;
}

Result wait(Driver& driver, const Words& w) {
    double seconds = 0;
    if (auto e = numbers(w, &seconds)) return e;
    if (auto e = ScriptArgs::durationProblem(w, 1, seconds)) return e;
    driver.wait(seconds);
    return std::nullopt;
}

// The Driver method is a template argument, not a parameter, so each instantiation has the plain
// Handler signature and fits in the table.
template <void (Driver::*touch)(tb::Vec2)> Result touchAt(Driver& driver, const Words& w) {
    tb::Vec2 p;
    if (auto e = point(w, &p)) return e;
    (driver.*touch)(p);
    return std::nullopt;
}

Result cancel(Driver& driver, const Words&) {
    driver.cancel();
    return std::nullopt;
}

Result drag(Driver& driver, const Words& w) {
    // The fifth slot starts as the default duration and is overwritten only when S is given.
    double n[5] = {0, 0, 0, 0, Driver::DEFAULT_DRAG_SECONDS};
    if (auto e = numbers(w, n)) return e;
    if (auto e = ScriptArgs::pointProblem(w, 1, n, 4)) return e;
    // Without S there is no w[5], so the default itself has to be an acceptable duration.
    if (auto e = ScriptArgs::durationProblem(w, 5, n[4])) return e;
    driver.drag({float(n[0]), float(n[1])}, {float(n[2]), float(n[3])}, n[4]);
    return std::nullopt;
}

Result tapTag(Driver& driver, const Words& w) {
    int tag = 0;
    // "3.5" is refused here: parsing stops at the '.', and the answer is "tap-tag needs an integer
    // tag".
    if (!toInt(w[1], &tag)) return usage(w);
    std::optional<tb::Vec2> centre = driver.tagCentre(tag);
    if (!centre) return "tap-tag: no visible node with tag " + w[1];
    driver.tap(*centre);
    return std::nullopt;
}

Result key(Driver& driver, const Words& w) {
    if (w[1] != "back") return usage(w);
    driver.keyBack();
    return std::nullopt;
}

Result background(Driver& driver, const Words&) {
    driver.background();
    return std::nullopt;
}

Result foreground(Driver& driver, const Words&) {
    driver.foreground();
    return std::nullopt;
}

Result hostSound(Driver& driver, const Words& w) {
    int code = 0;
    if (!toInt(w[1], &code)) return usage(w);
    driver.hostSound(code);
    return std::nullopt;
}

Result host(Driver& driver, const Words& w) {
    std::optional<int> answer;
    // For "missing" the && stops before emplace(), so answer stays empty. Otherwise emplace()
    // creates the int that toInt fills in.
    if (w[2] != "missing" && !toInt(w[2], &answer.emplace())) return usage(w);
    if (!driver.host().setAnswer(w[1], answer)) return "host: no such query: " + w[1];
    return std::nullopt;
}

Result hostBack(Driver& driver, const Words& w) {
    if (w[1] != "quit" && w[1] != "log") return usage(w);
    driver.host().setBackButton(w[1] == "quit" ? HostConfig::BackButton::Quit : HostConfig::BackButton::Log);
    // The setting goes straight to the host, so the line is recorded here; a replay needs it at
    // the same point. recorder() may be null.
    if (driver.recorder()) driver.recorder()->command("host-back " + w[1]);
    return std::nullopt;
}

Result dump(Driver& driver, const Words&) {
    for (const std::string& node : driver.dumpLines())
        tb::Trace::instance().emit(node);
    return std::nullopt;
}

Result shot(Driver& driver, const Words& w) {
    if (!driver.shot(w[1])) return "shot: cannot write " + w[1];
    return std::nullopt;
}

// A new command needs only a handler above and a row here. The two counts are what lets a handler
// index its words unchecked, so they must cover each w[i] it reads.
const Command COMMANDS[] = {
    {"wait", "S", 1, 1, "advance S seconds in round(S x 60) frames of 1/60 s", wait},
    {"tap", "X Y", 2, 2, "touch down at (X, Y), one frame, touch up", touchAt<&Driver::tap>},
    {"down", "X Y", 2, 2, "touch down at (X, Y)", touchAt<&Driver::down>},
    {"move", "X Y", 2, 2, "the touch moves to (X, Y)", touchAt<&Driver::move>},
    {"up", "X Y", 2, 2, "touch up at (X, Y)", touchAt<&Driver::up>},
    {"cancel", "", 0, 0, "the touch is cancelled", cancel},
    {"drag", "X1 Y1 X2 Y2 [S]", 4, 5, "down; one move a frame over S seconds (default 0.3); up", drag},
    {"tap-tag", "T", 1, 1, "tap the centre of the top-most visible node with tag T", tapTag,
     "an integer tag"},
    {"key", "back", 1, 1, "press and release the back key (the engine's code 6; Android's is 4)", key},
    {"background", "", 0, 0, "the app goes to the background", background},
    {"foreground", "", 0, 0, "the app comes back from the background", foreground},
    {"host-sound", "N", 1, 1, "the host's native music callback with N", hostSound, "an integer N"},
    {"host", "NAME VALUE|missing", 2, 2,
     "the in-process host answers the query NAME with VALUE (missing: no such method)", host},
    {"host-back", "quit|log", 1, 1,
     "the in-process host's back-key handler quits (the run ends) or only logs", hostBack},
    {"dump", "", 0, 0, "print the running scene's node lines (in a transition: the incoming scene's)", dump},
    {"shot", "FILE", 1, 1, "write a PNG screenshot of the current frame", shot},
};

std::string synopsis(const Command& c) {
    std::string text(c.name);
    if (c.arguments.empty()) return text;
    text += ' ';
    text += c.arguments;
    return text;
}

} // namespace

std::span<const Command> commands() {
    return COMMANDS;
}

std::string reference() {
    // The first pass finds the longest synopsis, the second pads to it. "host NAME VALUE|missing"
    // has 23 characters, so "wait S" with 6 gets 23 + 2 - 6 = 19 spaces. As width is the maximum,
    // the unsigned subtraction cannot wrap.
    size_t width = 0;
    for (const Command& c : commands())
        width = std::max(width, synopsis(c).size());
    std::string out;
    for (const Command& c : commands()) {
        std::string head = synopsis(c);
        out += head + std::string(width + 2 - head.size(), ' ') + std::string(c.does) + "\n";
    }
    return out;
}

Words words(std::string_view line) {
    // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts inside a word as
    // well: "shot a#1.png" leaves "shot" and "a".
    line = line.substr(0, line.find('#'));
    Words out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        size_t start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        // Blanks at the end of the line leave i == start, which would otherwise add an empty word.
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<std::string> execute(Driver& driver, std::string_view line) {
    Words w = words(line);
    if (w.empty()) return std::nullopt;
    const Command* command = find(w[0]);
    if (!command) return "unknown command: " + w[0];
    size_t argc = w.size() - 1;
    // Must come before the handler runs, since handlers read w[1] and w[2] without looking at the
    // size. "drag 1 2 3" has argc 3, below its minimum of 4, and returns "drag needs X1 Y1 X2 Y2
    // [S]".
    if (argc < command->minArgs || argc > command->maxArgs) return usage(w);
    return command->run(driver, w);
}

} // namespace ScriptInterpreter
