#include "desktop/driver/Driver.h"

#include "app/LibraryState.h"
#include "assets/ScrambledAssets.h"
#include "desktop/driver/NodeDump.h"
#include "desktop/driver/ScriptArgs.h"
#include "desktop/driver/ScriptInterpreter.h"
#include "desktop/driver/ScriptRecorder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/TracedAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/io/FileLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/Screenshot.h"
#include "host/InProcessHost.h"
#include "lobby/UIDating.h"
#include "state/HostBridge.h"

#include <chrono>
#include <cmath>
#include <filesystem>

namespace {

tb::EventDispatcher& dispatcher() {
    return tb::Director::instance().getEventDispatcher();
}

} // namespace

std::unique_ptr<Driver> Driver::start(const RunOptions& options, Setup setup, std::string* error) {
    std::unique_ptr<Driver> driver(new Driver());
    driver->options_ = options;
    if (!driver->prepare(std::move(setup), error)) return nullptr;
    if (!driver->app_.applicationDidFinishLaunching()) {
        *error = "the library's start-up failed";
        return nullptr;
    }
    return driver;
}

bool Driver::prepare(Setup setup, std::string* error) {
    LibraryState::reset();
    tb::Trace& trace = tb::Trace::instance();
    trace.setRecording(setup.recordTrace);
    trace.setSink(std::move(setup.traceSink));
    tb::LogCapture::instance().setEchoToStderr(setup.logToStderr);
    if (!options_.clock.empty() && !tb::Clock::instance().fixFromString(options_.clock)) {
        *error = "--clock needs YYYY-MM-DDTHH:MM:SS, got " + options_.clock;
        return false;
    }
    if (options_.seed) tb::seedRandom(*options_.seed);
    if (!options_.server.empty()) UIDating::setServerBase(options_.server);

    std::string dir = options_.writable;
    if (dir.empty()) {
        tempDir_ = TempDir::create("tambre-");
        if (!tempDir_) {
            *error = "cannot make a temporary writable directory";
            return false;
        }
        dir = tempDir_->path();
    }
    std::error_code ec;
    // File paths that do not begin with "/" are looked up among the packaged assets, so files kept
    // under a relative folder would never be found again.
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (!ec) dir = absolute.lexically_normal().string();
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        *error = "cannot use " + dir + " as the writable directory" + (ec ? ": " + ec.message() : "");
        return false;
    }
    writable_ = dir.back() == '/' ? dir : dir + "/";

    tb::Director& director = tb::Director::instance();
    director.setFrameSize({float(options_.width), float(options_.height)});
    director.setEndHandler({});

    tb::FileLoader& files = tb::FileLoader::instance();
    std::string assets = options_.assetsDir();
    if (std::optional<std::string> problem = RunOptions::statusProblem(assets)) {
        *error = "cannot use " + assets + " as the assets directory: " + *problem;
        return false;
    }
    std::unique_ptr<tb::AssetSource> source = tb::AssetSource::open(assets, error, options_.assetsInside);
    if (!source) {
        *error += " (--assets names the packaged assets, made by the build)";
        return false;
    }
    files.setAssetSource(std::move(source));
    files.setSearchPaths({"assets/"});
    files.setWritablePath(writable_);
    tb::SettingsStore::instance().open(tb::SettingsStore::fileIn(writable_));
    ScrambledAssets::install();

    std::unique_ptr<tb::AudioBackend> audio;
    if (setup.audio == Audio::Mixer) {
        audio = tb::MixerAudioBackend::create();
        if (audio) audio = std::make_unique<tb::TracedAudioBackend>(std::move(audio));
    }
    if (!audio) audio = std::make_unique<tb::RecordingAudioBackend>();
    tb::AudioEngine::instance().setBackend(std::move(audio));

    HostConfig config = options_.hostConfig.empty() ? HostConfig{} : HostConfig::load(options_.hostConfig);
    host_ = std::make_unique<InProcessHost>(std::move(config));
    if (setup.onQuit) {
        host_->setQuitHandler(std::move(setup.onQuit));
    } else {
        host_->setQuitHandler([] { tb::Director::instance().end(); });
    }
    hostSound_ = std::move(setup.hostSound);
    settleNetwork_ = setup.settleNetwork;
    afterFrame_ = std::move(setup.afterFrame);
    HostBridge::setChannel(setup.channel ? setup.channel : host_.get());
    return true;
}

Driver::~Driver() {
    tb::SettingsStore::instance().sync();
    tb::Director::instance().reset();
    view_.release();
    LibraryState::reset();
}

bool Driver::run(std::string_view line, int lineNumber) {
    std::optional<std::string> failure = ScriptInterpreter::execute(*this, line);
    if (!failure) return true;
    std::string where = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : "";
    tb::Trace::instance().emit("error: " + where + *failure);
    return false;
}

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

void Driver::stepFrames(int frames) {
    tb::Director& director = tb::Director::instance();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(NETWORK_SETTLE_SECONDS);
    for (int i = 0; i < frames && !director.hasEnded(); ++i) {
        // The transfers and picture decodings in flight finish first, so a response or a picture is
        // handled in the same frame every run.
        auto left = [&] {
            return std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        };
        if (settleNetwork_ && left() > 0) tb::HttpClient::instance().awaitTransfers(left());
        if (settleNetwork_ && left() > 0) tb::TextureLoader::instance().awaitIdle(left());
        director.step(FRAME);
        frameStepped();
        if (afterFrame_) afterFrame_();
    }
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

void Driver::down(tb::Vec2 p) {
    if (recorder_) recorder_->touch("down", p);
    dispatcher().touchBegan(0, p);
}
void Driver::move(tb::Vec2 p) {
    if (recorder_) recorder_->touch("move", p);
    dispatcher().touchMoved(0, p);
}
void Driver::up(tb::Vec2 p) {
    if (recorder_) recorder_->touch("up", p);
    dispatcher().touchEnded(0, p);
}
void Driver::cancel() {
    if (recorder_) recorder_->command("cancel");
    dispatcher().touchCancelled(0);
}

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

void Driver::keyBack() {
    if (recorder_) recorder_->command("key back");
    dispatcher().keyPressed(tb::KeyCode::BACK);
    dispatcher().keyReleased(tb::KeyCode::BACK);
}

void Driver::background() {
    if (recorder_) recorder_->command("background");
    app_.applicationDidEnterBackground();
    tb::SettingsStore::instance().sync();
}

void Driver::foreground() {
    if (recorder_) recorder_->command("foreground");
    app_.applicationWillEnterForeground();
}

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
    return view_.render(int(frame.width), int(frame.height));
}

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
