#include "desktop/driver/ScriptRecorder.h"

#include "desktop/driver/RunOptions.h"
#include "desktop/driver/ScriptReader.h"
#include "engine/base/Log.h"
#include "engine/io/LocalFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {
// The longest wait one script line may hold.
constexpr long MAX_WAIT_FRAMES = 86400L * 60;

// "wait S" lines for frames of 1/60 s; S has six decimals at most, which round back to the frames.
std::vector<std::string> waitLines(long frames) {
    // 18 frames give "0.300000", cut to "0.3"; 600 give "10.000000", cut to "10." and then "10".
    // The point stops the erase from eating zeros of the whole part. One frame gives 0.016667,
    // which times 60 rounds back to 1.
    std::vector<std::string> out;
    while (frames > 0) {
        long n = std::min(frames, MAX_WAIT_FRAMES);
        frames -= n;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.6f", double(n) / 60);
        std::string text = seconds;
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        out.push_back("wait " + text);
    }
    return out;
}
} // namespace

ScriptRecorder::ScriptRecorder(const RunOptions& options) {
    add("# recorded by tambre; replay with: tambre-headless --script FILE");
    add(header(options));
}

std::string ScriptRecorder::header(const RunOptions& o) {
    std::string h = "#! --size " + std::to_string(o.width) + "x" + std::to_string(o.height);
    if (o.seed) h += " --seed " + std::to_string(*o.seed);
    if (!o.clock.empty()) h += " --clock " + o.clock;
    if (o.clockRuns) h += " --clock-runs";
    std::error_code ec;
    if (!o.hostConfig.empty()) h += " --host-config " + std::filesystem::absolute(o.hostConfig, ec).string();
    if (!o.server.empty() && o.server != RunOptions::NO_SERVER) h += " --server " + o.server;
    return h;
}

std::string ScriptRecorder::number(float value) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

void ScriptRecorder::frames(long count) {
    frame_ += count;
    pending_ += count;
}

void ScriptRecorder::flushWait() {
    for (std::string& line : waitLines(pending_))
        add(std::move(line));
    pending_ = 0;
}

// text() appends the pending waits, which bytes_ does not count yet.
size_t ScriptRecorder::maxBytes() {
    return ScriptReader::MAX_SCRIPT_BYTES - 64; // room for the last wait
}

void ScriptRecorder::add(std::string line) {
    // Once full, shorter lines are refused too, so the script ends at one point and has no gaps.
    if (full_) return;
    // The extra byte is the newline that text() puts after the line.
    if (bytes_ + line.size() + 1 > maxBytes()) {
        full_ = true;
        tb::log("Recorder: the script is full at %zu bytes; the rest of the session is not recorded", bytes_);
        return;
    }
    bytes_ += line.size() + 1;
    lines_.push_back(std::move(line));
}

void ScriptRecorder::touch(std::string_view phase, tb::Vec2 at) {
    // The test below has to come before flushWait(), which would add a wait line and clear
    // pending_. "down 480 270", one frame and an up there become "tap 480 270"; a move in between
    // is the last line instead and prevents it.
    std::string where = number(at.x) + " " + number(at.y);
    // A down and an up one frame apart at the same place are what "tap" does.
    if (phase == "up" && pending_ == 1 && !lines_.empty() && lines_.back() == "down " + where) {
        lines_.back() = "tap " + where;
        pending_ = 0;
        return;
    }
    flushWait();
    add(std::string(phase) + " " + where);
}

void ScriptRecorder::command(std::string_view line) {
    flushWait();
    add(std::string(line));
}

void ScriptRecorder::insert(size_t at, std::string line) {
    bytes_ += line.size() + 1;
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), std::move(line));
}

void ScriptRecorder::backButtonCalled() {
    backCall_ = BackCall{lines_.size(), pending_};
}

void ScriptRecorder::quitDeclined() {
    const std::optional<BackCall> call = std::exchange(backCall_, std::nullopt);
    // Room for the wrapping lines and the waits split around them, or the replay quits there.
    if (!call || full_ || bytes_ + 64 > maxBytes()) return;
    if (call->frames == 0 && call->line > 0) {
        // Played by the line before it (a key, a tap's release): that line only logs. Lines recorded
        // since then stay after it.
        insert(call->line, "host-back quit");
        insert(call->line - 1, "host-back log");
        return;
    }
    if (call->line != lines_.size() || pending_ <= call->frames) return;
    // In a frame stepped after that line: that frame only logs.
    const long after = pending_ - call->frames - 1;
    pending_ = call->frames;
    flushWait();
    add("host-back log");
    pending_ = 1;
    flushWait();
    add("host-back quit");
    pending_ = after;
}

void ScriptRecorder::note(std::string_view text) {
    flushWait();
    add("# " + std::string(text));
}

std::string ScriptRecorder::text() const {
    std::string out;
    for (const std::string& line : lines_)
        out += line + "\n";
    // Works on pending_ without clearing it, as recording may go on; after the cut-off these waits
    // are left out.
    if (!full_) {
        for (const std::string& line : waitLines(pending_))
            out += line + "\n";
    }
    return out;
}

bool ScriptRecorder::save(const std::string& file, std::string* error) const {
    // A FIFO or a device (or a link to one) is written through, as a shot is: a file renamed over
    // it would replace the node itself.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        *error = "cannot write " + file + ": it is a folder";
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (tb::LocalFile::write(file, text())) return true;
        *error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text();
        out.flush();
        if (!out) {
            *error = "cannot write " + temporary;
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        *error = "cannot write " + file + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}
