/*
 * Runs the library in this process from start to shutdown: the options and the setup become the
 * entry's configuration, script lines go to the interpreter, touches and keys are queued in the
 * entry and delivered at once, and stepFrames moves the game on by sixtieths of a second. Longer
 * gestures are built from the same down, move, up and stepFrames, so a recorder sees them as
 * single steps. The director, the clock and the trace are singletons shared with the engine, so
 * one run has to be over before the next one starts.
 */
#include "desktop/driver/Driver.h"

#include "desktop/driver/NodeDump.h"
#include "desktop/driver/ScriptArgs.h"
#include "desktop/driver/ScriptInterpreter.h"
#include "desktop/driver/ScriptRecorder.h"
#include "desktop/driver/WavWriter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/TracedAudioBackend.h"
#include "engine/base/Clamp.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/io/FileLoader.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "host/FrameBackends.h"
#include "host/InProcessHost.h"

#include <chrono>
#include <cmath>
#include <filesystem>

Driver::Driver() : entry_(FrameBackends::shipped()) {}

// A failure on the way destroys the half-made driver, so the destructor, with its entry_.stop(),
// also runs for an entry that never started. The writable path is read back from the file loader
// after the start, since the options may name none.
std::unique_ptr<Driver> Driver::start(const RunOptions& options, Setup setup, std::string* error) {
    std::unique_ptr<Driver> driver(new Driver());
    driver->options_ = options;
    std::optional<PlatformEntry::Config> config = driver->configure(std::move(setup), error);
    if (!config) return nullptr;
    if (!driver->entry_.start(std::move(*config), error)) return nullptr;
    driver->writable_ = tb::FileLoader::instance().getWritablePath();
    return driver;
}

std::optional<PlatformEntry::Config> Driver::configure(Setup setup, std::string* error) {
    PlatformEntry::Config config;
    config.assets = options_.assetsDir();
    config.assetsInside = options_.assetsInside;
    config.writable = options_.writable;
    if (config.writable.empty()) {
        // Kept in a member because the entry uses this path for as long as it runs.
        tempDir_ = TempDir::create("tambre-");
        if (!tempDir_) {
            *error = "cannot make a temporary writable directory";
            return std::nullopt;
        }
        config.writable = tempDir_->path();
    }
    config.width = options_.width;
    config.height = options_.height;
    config.traceSink = std::move(setup.traceSink);
    config.recordTrace = setup.recordTrace;
    config.logToStderr = setup.logToStderr;
    config.clock = options_.clock;
    config.server = options_.server;
    config.seed = options_.seed;
    // Heard through the default audio device (the player), or written to --audio-out (the runner);
    // else traced only.
    if (setup.audio == Audio::Mixer) {
        // The callback holds this and pulls sound out of entry_, so the device has to go before
        // the entry stops. When no device opens, config.audio stays unset and the run still
        // starts.
        audioDevice_ = tb::SdlAudioDevice::open([this](int16_t* out, size_t frames, int rate, int channels) {
            entry_.audio(out, frames, rate, channels);
        });
        if (audioDevice_)
            config.audio = [] {
                return std::make_unique<tb::TracedAudioBackend>(
                    std::make_unique<tb::MixerBackend>(tb::AudioEngine::instance().mixer()));
            };
    } else if (!options_.audioOut.empty()) {
        // Made before the entry starts, so a sound file that cannot be created fails the run
        // before any frame is played.
        audioOut_ = WavWriter::create(options_.audioOut, AUDIO_OUT_RATE, 2, error);
        if (!audioOut_) return std::nullopt;
        config.audio = [] {
            return std::make_unique<tb::RecordingAudioBackend>(
                std::make_unique<tb::MixerBackend>(tb::AudioEngine::instance().mixer()));
        };
    }

    HostConfig hostConfig =
        options_.hostConfig.empty() ? HostConfig{} : HostConfig::load(options_.hostConfig);
    // Made even when setup.channel takes its place as the library's channel, because host()
    // dereferences it.
    host_ = std::make_unique<InProcessHost>(std::move(hostConfig));
    if (setup.onQuit) {
        host_->setQuitHandler(std::move(setup.onQuit));
    } else {
        // Once the director reports its end, runScript takes no further line and stepFrames no
        // further frame.
        host_->setQuitHandler([] { tb::Director::instance().end(); });
    }
    config.channel = setup.channel ? setup.channel : host_.get();
    hostSound_ = std::move(setup.hostSound);
    settleNetwork_ = setup.settleNetwork;
    afterFrame_ = std::move(setup.afterFrame);
    return config;
}

// The order matters: the audio device goes first because its callback calls into the entry, and
// the offscreen view is released while the engine beneath it is still up. The entry stops last.
Driver::~Driver() {
    audioDevice_.reset();
    if (audioOut_ && !audioOut_->finish())
        tb::log("Driver: the sound file %s is not whole", options_.audioOut.c_str());
    view_.release();
    entry_.stop();
}

bool Driver::run(std::string_view line, int lineNumber) {
    std::optional<std::string> failure = ScriptInterpreter::execute(*this, line);
    if (!failure) return true;
    std::string where = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : "";
    tb::Trace::instance().emit("error: " + where + *failure);
    return false;
}

// Cuts one line off the front at a time: "a\nb" gives "a" with "b" left, then "b" with nothing
// left, and a final newline adds no empty line. Empty lines are counted too, so the number in an
// error matches the text given. If the engine ends midway, the remaining lines are skipped and the
// result is still true.
bool Driver::runScript(std::string_view script) {
    int number = 0;
    while (!script.empty() && !ended()) {
        size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        if (!run(line, ++number)) return false;
    }
    return true;
}

// One budget serves both kinds of waiting and all frames of the call: if transfers take 2 of the 5
// seconds before the first frame, 3 are left for the decodings and the later frames. When it is
// used up, the frames go on without waiting.
void Driver::stepFrames(int frames) {
    tb::Director& director = tb::Director::instance();
    // Only the time spent waiting counts against the budget, so a busy machine that draws frames
    // slowly still lets every transfer finish before the same frame.
    double left = NETWORK_SETTLE_SECONDS;
    auto settle = [&left](auto&& await) {
        const auto start = std::chrono::steady_clock::now();
        await(left);
        left -= std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < frames && !director.hasEnded(); ++i) {
        // The transfers and picture decodings in flight finish first, so a response or a picture is
        // handled in the same frame every run.
        if (settleNetwork_ && left > 0)
            settle([](double s) { tb::HttpClient::instance().awaitTransfers(s); });
        if (settleNetwork_ && left > 0) settle([](double s) { tb::TextureLoader::instance().awaitIdle(s); });
        // The frame in which the engine ends writes no sound, moves no clock and reaches neither
        // the recorder nor the callback.
        if (frame(FRAME).isEnded()) break;
        if (audioOut_) writeSound();
        frameStepped();
        if (afterFrame_) afterFrame_();
    }
}

FrameResult Driver::frame(double seconds) {
    const tb::Size size = tb::Director::instance().getFrameSize();
    return entry_.frame(seconds, tb::clampToInt(size.width), tb::clampToInt(size.height), nullptr, 0,
                        tb::HostPixelsRenderer::Layout::Rgba);
}

void Driver::writeSound() {
    // What the frame asked for is heard from the end of the frame on.
    constexpr size_t FRAMES = AUDIO_OUT_RATE / 60;
    // 44100 / 60 is exactly 735, so a frame takes 1470 samples for its two channels. With a rate
    // that 60 does not divide, the integer division would drop a remainder and the file would fall
    // behind game time.
    int16_t pcm[2 * FRAMES];
    entry_.audio(pcm, FRAMES, AUDIO_OUT_RATE, 2);
    audioOut_->write(pcm, FRAMES);
}

void Driver::frameStepped() {
    if (options_.clockRuns) tb::Clock::instance().advance(FRAME);
    if (recorder_) recorder_->frames(1);
}

void Driver::wait(double seconds) {
    stepFrames(ScriptArgs::frames(seconds));
}

void Driver::tap(tb::Vec2 p) {
    down(p);
    stepFrames(1);
    up(p);
}

// Delivering right after queueing means that the next command finds the touch handled, without a
// frame in between.
void Driver::input(int action, tb::Vec2 p) {
    entry_.touchPoint(action, 0, p);
    entry_.deliverInput();
}

// Touches are recorded here and in the methods below, so tap and drag must not record themselves
// or a replay would play them twice.
void Driver::down(tb::Vec2 p) {
    if (recorder_) recorder_->touch("down", p);
    input(PlatformEntry::DOWN, p);
}
void Driver::move(tb::Vec2 p) {
    if (recorder_) recorder_->touch("move", p);
    input(PlatformEntry::MOVE, p);
}
void Driver::up(tb::Vec2 p) {
    if (recorder_) recorder_->touch("up", p);
    input(PlatformEntry::UP, p);
}
void Driver::cancel() {
    if (recorder_) recorder_->command("cancel");
    input(PlatformEntry::CANCEL, {});
}

// At least one frame, so even a drag of 0 seconds has a move and the division is never by zero.
// With 18 frames the ninth move has t = 0.5, halfway, and the last has t = 1, where the finger
// lifts.
void Driver::drag(tb::Vec2 from, tb::Vec2 to, double seconds) {
    int frames = std::max(1, ScriptArgs::frames(seconds));
    down(from);
    for (int i = 1; i <= frames; ++i) {
        stepFrames(1);
        float t = float(i) / float(frames);
        move(from + (to - from) * t);
    }
    up(to);
}

// Both halves of the key press are queued before the one delivery, so no frame passes between
// them.
void Driver::keyBack() {
    if (recorder_) recorder_->command("key back");
    entry_.key(PlatformEntry::KEY_DOWN, PlatformEntry::ANDROID_BACK);
    entry_.key(PlatformEntry::KEY_UP, PlatformEntry::ANDROID_BACK);
    entry_.deliverInput();
}

void Driver::background() {
    if (recorder_) recorder_->command("background");
    entry_.pause();
}

void Driver::foreground() {
    if (recorder_) recorder_->command("foreground");
    entry_.resume();
}

// The setup's callback replaces the in-process host here; a code goes to one of them, not to both.
void Driver::hostSound(int code) {
    if (recorder_) recorder_->command("host-sound " + std::to_string(code));
    if (hostSound_) {
        hostSound_(code);
        return;
    }
    host_->controlSound(code);
}

std::optional<tb::Vec2> Driver::tagCentre(int tag) const {
    tb::Scene* scene = tb::Director::instance().getRunningScene();
    tb::Node* node = scene ? NodeDump::topmostVisibleWithTag(*scene, tag) : nullptr;
    if (!node) return std::nullopt;
    return NodeDump::worldCentre(*node);
}

std::vector<std::string> Driver::dumpLines() const {
    tb::Scene* scene = tb::Director::instance().getRunningScene();
    return scene ? NodeDump::lines(*scene) : std::vector<std::string>{};
}

std::string Driver::dump() const {
    std::string out;
    for (const std::string& line : dumpLines())
        out += line + "\n";
    return out;
}

tb::OffscreenTarget* Driver::renderFrame() {
    tb::Size frame = tb::Director::instance().getFrameSize();
    return view_.render(tb::clampToInt(frame.width), tb::clampToInt(frame.height));
}

// Rendering comes first, so a failed one leaves no new folder behind. An error in making the
// folder is not reported by itself; the result of saving decides. A bare file name has an empty
// parent and needs no folder.
bool Driver::shot(const std::string& file) {
    tb::OffscreenTarget* target = renderFrame();
    if (!target) return false;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return tb::saveScreenshot(target->renderer(), file);
}

const std::vector<std::string>& Driver::trace() const {
    return tb::Trace::instance().lines();
}

bool Driver::ended() const {
    return tb::Director::instance().hasEnded();
}
