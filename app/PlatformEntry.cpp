#include "app/PlatformEntry.h"

#include "app/LibraryState.h"
#include "assets/ScrambledAssets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/event/EventListener.h"
#include "engine/io/FileLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "lobby/UIDating.h"
#include "state/HostBridge.h"

#include <filesystem>

bool PlatformEntry::start(Config config, std::string* error) {
    std::lock_guard<std::mutex> lock(game_);
    if (started_) {
        *error = "the library is running already";
        return false;
    }
    LibraryState::reset();
    tb::Trace& trace = tb::Trace::instance();
    trace.setRecording(config.recordTrace);
    trace.setSink(std::move(config.traceSink));
    tb::LogCapture::instance().setEchoToStderr(config.logToStderr);

    // A start that cannot go on leaves the library clean.
    auto refuse = [error](std::string reason) {
        *error = std::move(reason);
        LibraryState::reset();
        return false;
    };
    if (config.width <= 0 || config.height <= 0)
        return refuse("the frame size " + std::to_string(config.width) + "x" + std::to_string(config.height) +
                      " has no pixels");
    if (!config.clock.empty() && !tb::Clock::instance().fixFromString(config.clock))
        return refuse("the clock needs YYYY-MM-DDTHH:MM:SS, got " + config.clock);
    std::string writable = config.writable;
    if (writable.empty()) return refuse("no writable folder is given");
    std::error_code ec;
    std::filesystem::create_directories(writable, ec);
    if (!std::filesystem::is_directory(writable, ec))
        return refuse("cannot use " + writable + " as the writable folder" + (ec ? ": " + ec.message() : ""));
    std::string problem;
    std::unique_ptr<tb::AssetSource> assets =
        tb::AssetSource::open(config.assets, &problem, config.assetsInside);
    if (!assets) return refuse(problem);
    if (writable.back() != '/') writable += '/';

    tb::FileLoader& files = tb::FileLoader::instance();
    files.setAssetSource(std::move(assets));
    files.setSearchPaths({"assets/"});
    files.setWritablePath(writable);
    tb::SettingsStore::instance().open(tb::SettingsStore::fileIn(writable));
    ScrambledAssets::install();
    if (config.audio) {
        if (std::unique_ptr<tb::AudioBackend> audio = config.audio())
            tb::AudioEngine::instance().setBackend(std::move(audio));
    }
    HostBridge::setChannel(config.channel);
    if (!config.server.empty()) UIDating::setServerBase(config.server);

    tb::Director& director = tb::Director::instance();
    director.setFrameSize({float(config.width), float(config.height)});
    ended_ = false;
    onEnd_ = std::move(config.onEnd);
    director.setEndHandler([this] { ended_ = true; });
    input_.clear();
    if (!app_.applicationDidFinishLaunching()) return refuse("the library's start-up failed");
    started_ = true;
    return true;
}

void PlatformEntry::stop() {
    std::lock_guard<std::mutex> lock(game_);
    if (!started_) return;
    tb::SettingsStore::instance().sync();
    LibraryState::reset();
    view_.release();
    input_.clear();
    onEnd_ = {};
    started_ = false;
}

bool PlatformEntry::running() const {
    std::lock_guard<std::mutex> lock(game_);
    return started_ && !ended_;
}

bool PlatformEntry::frame(double dt, int width, int height, void* pixels, size_t bytes,
                          tb::OffscreenView::Layout layout) {
    std::function<void()> onEnd;
    {
        std::lock_guard<std::mutex> lock(game_);
        if (!started_ || ended_) return false;
        tb::Director& director = tb::Director::instance();
        if (width > 0 && height > 0 &&
            (float(width) != director.getFrameSize().width ||
             float(height) != director.getFrameSize().height))
            director.setFrameSize({float(width), float(height)});
        input_.deliver(director);
        director.step(dt);
        if (!ended_) {
            if (pixels) view_.renderInto(width, height, pixels, bytes, layout);
            return true;
        }
        onEnd = onEnd_;
    }
    // Outside the lock, so the host may stop the entry from there.
    if (onEnd) onEnd();
    return false;
}

void PlatformEntry::touch(int action, int pointer, float x, float y) {
    using Kind = tb::InputQueue::Kind;
    Kind kind;
    switch (action) {
    case DOWN:
    case POINTER_DOWN:
        kind = Kind::TouchDown;
        break;
    case UP:
    case POINTER_UP:
        kind = Kind::TouchUp;
        break;
    case MOVE:
        kind = Kind::TouchMove;
        break;
    case CANCEL:
        kind = Kind::TouchCancel;
        break;
    default:
        return;
    }
    input_.push({kind, pointer, {x, y}});
}

void PlatformEntry::key(int action, int code) {
    if (code != ANDROID_BACK || (action != KEY_DOWN && action != KEY_UP)) return;
    using Kind = tb::InputQueue::Kind;
    input_.push({action == KEY_DOWN ? Kind::KeyDown : Kind::KeyUp, tb::KeyCode::BACK, {}});
}

void PlatformEntry::pause() {
    std::lock_guard<std::mutex> lock(game_);
    if (!started_) return;
    app_.applicationDidEnterBackground();
    tb::SettingsStore::instance().sync();
}

void PlatformEntry::resume() {
    std::lock_guard<std::mutex> lock(game_);
    if (!started_) return;
    app_.applicationWillEnterForeground();
}
