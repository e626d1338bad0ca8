#include "desktop/driver/ScriptInterpreter.h"

#include "desktop/driver/Driver.h"
#include "engine/base/Trace.h"
#include "host/InProcessHost.h"

#include <charconv>
#include <cmath>

namespace ScriptInterpreter {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool toNumber(const std::string& text, double* out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), *out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(*out);
}

bool toInt(const std::string& text, int* out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), *out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Reads the numbers of a command; the error text when one is not a number.
std::optional<std::string> numbers(const std::vector<std::string>& w, size_t from, double* out,
                                   size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!toNumber(w[from + i], &out[i])) return w[0] + ": not a number: " + w[from + i];
    }
    return std::nullopt;
}

std::string usageOf(const std::string& command, const char* args) {
    return command + " needs " + args;
}

} // namespace

std::vector<std::string> words(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        size_t start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<std::string> execute(Driver& driver, std::string_view line) {
    std::vector<std::string> w = words(line);
    if (w.empty()) return std::nullopt;
    const std::string& cmd = w[0];
    size_t argc = w.size() - 1;
    double n[5] = {};

    if (cmd == "wait") {
        if (argc != 1) return usageOf(cmd, "S");
        if (auto e = numbers(w, 1, n, 1)) return e;
        if (n[0] < 0) return "wait: negative time: " + w[1];
        driver.wait(n[0]);
        return std::nullopt;
    }
    if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
        if (argc != 2) return usageOf(cmd, "X Y");
        if (auto e = numbers(w, 1, n, 2)) return e;
        tb::Vec2 p{float(n[0]), float(n[1])};
        if (cmd == "tap") driver.tap(p);
        if (cmd == "down") driver.down(p);
        if (cmd == "move") driver.move(p);
        if (cmd == "up") driver.up(p);
        return std::nullopt;
    }
    if (cmd == "drag") {
        if (argc != 4 && argc != 5) return usageOf(cmd, "X1 Y1 X2 Y2 [S]");
        n[4] = Driver::DEFAULT_DRAG_SECONDS;
        if (auto e = numbers(w, 1, n, argc)) return e;
        if (n[4] < 0) return "drag: negative time: " + w[5];
        driver.drag({float(n[0]), float(n[1])}, {float(n[2]), float(n[3])}, n[4]);
        return std::nullopt;
    }
    if (cmd == "tap-tag") {
        int tag = 0;
        if (argc != 1 || !toInt(w[1], &tag)) return usageOf(cmd, "an integer tag");
        std::optional<tb::Vec2> centre = driver.tagCentre(tag);
        if (!centre) return "tap-tag: no visible node with tag " + w[1];
        driver.tap(*centre);
        return std::nullopt;
    }
    if (cmd == "key") {
        if (argc != 1 || w[1] != "back") return usageOf(cmd, "back");
        driver.keyBack();
        return std::nullopt;
    }
    if (cmd == "host-sound") {
        int code = 0;
        if (argc != 1 || !toInt(w[1], &code)) return usageOf(cmd, "an integer N");
        driver.hostSound(code);
        return std::nullopt;
    }
    if (cmd == "host") {
        int value = 0;
        if (argc != 2 || (w[2] != "missing" && !toInt(w[2], &value)))
            return usageOf(cmd, "NAME VALUE|missing");
        std::optional<int> answer;
        if (w[2] != "missing") answer = value;
        if (!driver.host().setAnswer(w[1], answer)) return "host: no such query: " + w[1];
        return std::nullopt;
    }
    if (cmd == "shot") {
        if (argc != 1) return usageOf(cmd, "FILE");
        if (!driver.shot(w[1])) return "shot: cannot write " + w[1];
        return std::nullopt;
    }
    bool bare = cmd == "cancel" || cmd == "background" || cmd == "foreground" || cmd == "dump";
    if (!bare) return "unknown command: " + cmd;
    if (argc != 0) return cmd + " takes no arguments";
    if (cmd == "cancel") driver.cancel();
    if (cmd == "background") driver.background();
    if (cmd == "foreground") driver.foreground();
    if (cmd == "dump") {
        for (const std::string& node : driver.dumpLines())
            tb::Trace::instance().emit(node);
    }
    return std::nullopt;
}

} // namespace ScriptInterpreter
