/*
 * Runs the game for a host under one lock, game_, which start, stop, frames, pause, resume and
 * context loss take, so one thread at a time works on the engine. Touches and keys skip that lock
 * and wait in input_ for the next frame or deliverInput. start checks the config, sets up a
 * freshly reset library and runs the AppDelegate. Both frame calls go through step, which delivers
 * input, advances the Director and then calls the drawing code it was given. Once ended_ is set,
 * frames report the end until stop and a new start.
 */
#include "app/PlatformEntry.h"

#include "app/LibraryState.h"
#include "app/MenuLayout.h"
#include "assets/ScrambledAssets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clamp.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/event/EventListener.h"
#include "engine/io/AssetSource.h"
#include "engine/io/FileLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "lobby/UIDating.h"
#include "state/GameData.h"
#include "state/HostBridge.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// The list of every packaged file, which the build puts at the root of the assets.
constexpr const char* MANIFEST = "manifest.txt";
// A touch this far off the frame is as good as any farther one, and keeps the sums finite.
constexpr float FARTHEST_TOUCH = 1e6f;

float touchCoordinate(float v) {
    // Tested first because clamp only compares, and a NaN would pass through it unchanged.
    // Infinity needs no test: it becomes 1e6.
    if (std::isnan(v)) return 0;
    return std::clamp(v, -FARTHEST_TOUCH, FARTHEST_TOUCH);
}

// C file functions stop at the first NUL, so such a path would open something other than what the
// config names.
bool holdsNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Why the folder cannot hold the saved data; empty when a file can be made there.
std::string writeProblem(const std::string& dir) {
    const std::string settings = tb::SettingsStore::fileIn(dir);
    std::error_code ec;
    // A folder with the settings file's name would not stop the probe below, yet the settings
    // could never be written over it.
    if (std::filesystem::exists(settings, ec) && !std::filesystem::is_regular_file(settings, ec))
        return settings + " is not a file";
    // Named as the store's own temporaries, which it removes should a kill leave this one behind.
    std::string probe = settings + ".tmp-check-XXXXXX";
    // mkstemp creates the file and writes the chosen name over the X's in probe, so success shows
    // the folder takes new files and unlink gets the real name.
    const int fd = mkstemp(probe.data());
    if (fd < 0) return std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return {};
}

} // namespace

struct PlatformEntry::Checked {
    std::string writable; // absolute, with a trailing "/"
    std::unique_ptr<tb::AssetSource> assets;
};

// Stops at the first problem and leaves its reason in *error. Not a pure test: it can create the
// writable folder and fix the clock.
std::optional<PlatformEntry::Checked> PlatformEntry::check(const Config& config, std::string* error) {
    auto refuse = [error](std::string reason) {
        *error = std::move(reason);
        return std::nullopt;
    };
    if (config.width <= 0 || config.height <= 0)
        return refuse("the frame size " + sizeText(config.width, config.height) + " has no pixels");
    if (config.width > LARGEST_SIDE || config.height > LARGEST_SIDE)
        return refuse("the frame size " + sizeText(config.width, config.height) + " is larger than " +
                      std::to_string(LARGEST_SIDE) + " pixels a side");
    if (holdsNul(config.assets) || holdsNul(config.assetsInside))
        return refuse("the assets path holds a NUL byte");
    if (holdsNul(config.writable)) return refuse("the writable folder's path holds a NUL byte");
    // A valid clock text takes effect here, during the check, not later in start.
    if (!config.clock.empty() && !tb::Clock::instance().fixFromString(config.clock))
        return refuse("the clock needs YYYY-MM-DDTHH:MM:SS, got " + config.clock);

    Checked checked;
    std::string dir = config.writable;
    if (dir.empty()) return refuse("no writable folder is given");
    std::error_code ec;
    // File paths that do not begin with "/" are looked up among the packaged assets, so files kept
    // under a relative folder would never be found again.
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    // Makes the path absolute and folds its dots: "saves/../data" in "/home" becomes "/home/data".
    // If the current folder cannot be found, the path stays as given.
    if (!ec) dir = absolute.lexically_normal().string();
    std::filesystem::create_directories(dir, ec);
    // What counts is that the folder is there now, whatever create_directories reported.
    if (!std::filesystem::is_directory(dir, ec))
        return refuse("cannot use " + dir + " as the writable folder" + (ec ? ": " + ec.message() : ""));
    checked.writable = dir.back() == '/' ? dir : dir + "/";
    if (std::string problem = writeProblem(checked.writable); !problem.empty())
        return refuse("cannot keep the saved data in " + checked.writable + ": " + problem);

    (void)std::filesystem::status(config.assets, ec);
    // A missing path is left for AssetSource::open to explain; other errors, such as a parent
    // folder without permission, are reported here.
    if (ec && ec != std::errc::no_such_file_or_directory)
        return refuse("cannot use " + config.assets + " as the assets: " + ec.message());
    std::string problem;
    checked.assets = tb::AssetSource::open(config.assets, &problem, config.assetsInside);
    if (!checked.assets) return refuse(problem);
    const std::string where =
        config.assets + (config.assetsInside.empty() ? "" : " under " + config.assetsInside);
    for (const char* needed : {MANIFEST, MenuLayout::LAYOUT_FILE}) {
        // value_or(0) treats a missing file and an empty one alike: both refuse the start.
        if (checked.assets->size(needed).value_or(0) == 0)
            return refuse("the assets at " + where + " hold no " + needed + ": not the packaged assets");
    }
    return checked;
}

PlatformEntry::PlatformEntry(Renderers renderers)
    : pixels_(std::move(renderers.pixels)), makeContext_(std::move(renderers.context)) {}

PlatformEntry::~PlatformEntry() {
    // Returns early when the entry never started or has been stopped already.
    stop();
}

bool PlatformEntry::start(Config config, std::string* error) {
    std::lock_guard<std::mutex> lock(game_);
    // Taken after game_, as in stop; opposite orders in the two could deadlock.
    const std::unique_lock<std::recursive_mutex> savedData = GameData::holdForLifeCycle();
    if (started_) {
        *error = "the library is running already";
        return false;
    }
    // Comes before any of the config is applied, since a reset would put the engine back to its
    // fresh state.
    LibraryState::reset();
    tb::Trace& trace = tb::Trace::instance();
    trace.setRecording(config.recordTrace);
    trace.setSink(std::move(config.traceSink));
    tb::LogCapture::instance().setEchoToStderr(config.logToStderr);

    std::optional<Checked> checked = check(config, error);
    // A start that cannot go on leaves the library clean.
    if (!checked) {
        LibraryState::reset();
        return false;
    }
    if (config.seed) tb::seedRandom(*config.seed);
    tb::FileLoader& files = tb::FileLoader::instance();
    files.setAssetSource(std::move(checked->assets));
    files.setSearchPaths({"assets/"});
    files.setWritablePath(checked->writable);
    tb::SettingsStore::instance().open(tb::SettingsStore::fileIn(checked->writable));
    ScrambledAssets::install();
    if (config.audio) {
        if (std::unique_ptr<tb::AudioBackend> audio = config.audio())
            tb::AudioEngine::instance().setBackend(std::move(audio));
    }
    HostBridge::setChannel(config.channel);
    if (!config.server.empty()) UIDating::setServerBase(config.server);

    tb::Director& director = tb::Director::instance();
    // Set before the AppDelegate runs, because the menu is laid out from the visible size.
    director.setFrameSize({float(config.width), float(config.height)});
    ended_ = false;
    onEnd_ = std::move(config.onEnd);
    // This can run in the middle of a frame with game_ held, so it only raises a flag; step calls
    // the host once the lock is free.
    director.setEndHandler([this] { ended_ = true; });
    input_.clear();
    if (!app_.applicationDidFinishLaunching()) {
        *error = "the library's start-up failed";
        LibraryState::reset();
        return false;
    }
    GameData::applyKeptPause();
    started_ = true;
    return true;
}

void PlatformEntry::stop() {
    std::lock_guard<std::mutex> lock(game_);
    const std::unique_lock<std::recursive_mutex> savedData = GameData::holdForLifeCycle();
    if (!started_) return;
    // The settings are written out before the reset below clears the library's state.
    tb::SettingsStore::instance().sync();
    // GL objects can only go on the thread of their context; elsewhere they go with it.
    if (context_ && std::this_thread::get_id() != contextThread_) context_->contextLost();
    context_.reset();
    LibraryState::reset();
    // Released but not destroyed, as the entry may start again and has no way to make another;
    // context_ can be made anew by makeContext_.
    if (pixels_) pixels_->release();
    // Otherwise a buffer at the same address after a restart would be taken to hold the last
    // frame.
    lastPixels_ = nullptr;
    input_.clear();
    onEnd_ = {};
    started_ = false;
}

bool PlatformEntry::running() const {
    std::lock_guard<std::mutex> lock(game_);
    // False from the game's end on, although started_ stays true and start keeps refusing until
    // stop has run.
    return started_ && !ended_;
}

template <class Draw> FrameResult PlatformEntry::step(double dt, int width, int height, Draw draw) {
    using Reason = FrameResult::Reason;
    std::function<void()> onEnd;
    {
        std::lock_guard<std::mutex> lock(game_);
        if (!started_) return FrameResult::notDrawn(Reason::NotStarted);
        if (ended_) return FrameResult::ended();
        tb::Director& director = tb::Director::instance();
        // An unusable size, say 0 x 720, does not stop the game: the Director keeps its old size,
        // time still passes, and draw learns that it cannot draw.
        const bool sized = width > 0 && height > 0 && width <= LARGEST_SIDE && height <= LARGEST_SIDE;
        if (sized && (float(width) != director.getFrameSize().width ||
                      float(height) != director.getFrameSize().height))
            director.setFrameSize({float(width), float(height)});
        input_.deliver(director);
        director.step(tb::frameSeconds(dt, LONGEST_FRAME));
        // Checked again because the input or the step may just have ended the game; that last
        // frame is not drawn. draw runs with the lock held.
        if (!ended_) return draw(sized);
        // A copy, since the host may call stop from inside it, and stop clears onEnd_ while the
        // function is still running.
        onEnd = onEnd_;
    }
    // Outside the lock, so the host may stop the entry from there.
    if (onEnd) onEnd();
    return FrameResult::ended();
}

FrameResult PlatformEntry::frame(double dt, int width, int height, void* pixels, size_t bytes,
                                 tb::HostPixelsRenderer::Layout layout, size_t stride) {
    using Reason = FrameResult::Reason;
    return step(dt, width, height, [&](bool sized) {
        if (!pixels) return FrameResult::notDrawn(Reason::NoPixels);
        if (!sized) return FrameResult::notDrawn(Reason::BadSize);
        if (!pixels_) return FrameResult::notDrawn(Reason::DrawFailed);
        // A stride of 0 means rows without gaps: 960 pixels take 3840 bytes.
        const size_t rowBytes = stride ? stride : size_t(width) * 4;
        const tb::HostPixelsRenderer::HostPixels host{
            pixels, bytes, width, height, rowBytes, layout, pixels == lastPixels_};
        // Has to follow the line above, which compares this address with the previous frame's.
        lastPixels_ = pixels;
        if (std::optional<tb::PixelRect> changed = pixels_->drawInto(host)) {
            if (changed->empty()) return FrameResult::unchanged();
            return FrameResult::drawn({changed->x, changed->y, changed->width, changed->height});
        }
        // After a failed draw the buffer's content is unknown, so the next frame must not build on
        // it.
        lastPixels_ = nullptr;
        // The last row needs only its pixels, not a full stride: 100 x 10 at stride 512 needs 512
        // * 9 + 400 = 5008 bytes. Done in 64 bits so that the product cannot wrap where size_t is
        // 32 bits.
        const bool fits = uint64_t(rowBytes) * uint64_t(height - 1) + uint64_t(width) * 4 <= uint64_t(bytes);
        return FrameResult::notDrawn(fits ? Reason::DrawFailed : Reason::SmallBuffer);
    });
}

FrameResult PlatformEntry::frameInContext(double dt, int width, int height) {
    return step(dt, width, height, [&](bool sized) {
        if (!sized) return FrameResult::notDrawn(FrameResult::Reason::BadSize);
        // Made late because the host's context is current only on its drawing thread; stop
        // compares the thread kept here with its own. If the factory gives null, the next frame
        // tries again.
        if (!context_ && makeContext_) {
            context_ = makeContext_();
            contextThread_ = std::this_thread::get_id();
        }
        // The whole frame: a GL host's buffer holds nothing of the last one after a swap.
        return context_ && context_->renderFrame(width, height)
                   ? FrameResult::drawn({0, 0, width, height})
                   : FrameResult::notDrawn(FrameResult::Reason::DrawFailed);
    });
}

void PlatformEntry::contextLost() {
    std::lock_guard<std::mutex> lock(game_);
    if (!context_) return;
    context_->contextLost();
    // The new context is current on the thread that says so.
    contextThread_ = std::this_thread::get_id();
}

void PlatformEntry::touch(int action, int pointer, float x, float y) {
    push(action, pointer, {touchCoordinate(x), touchCoordinate(y)}, false);
}

void PlatformEntry::touchPoint(int action, int pointer, tb::Vec2 point) {
    push(action, pointer, point, true);
}

void PlatformEntry::push(int action, int pointer, tb::Vec2 at, bool inPoints) {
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
        // Android packs a pointer's index into the higher bits of the raw action, so the caller
        // must pass the masked one: 5 is taken, 261 is dropped.
        return;
    }
    input_.push({kind, pointer, at, inPoints});
}

void PlatformEntry::key(int action, int code) {
    if (code != ANDROID_BACK || (action != KEY_DOWN && action != KEY_UP)) return;
    using Kind = tb::InputQueue::Kind;
    input_.push({action == KEY_DOWN ? Kind::KeyDown : Kind::KeyUp, tb::KeyCode::BACK, {}});
}

void PlatformEntry::deliverInput() {
    std::lock_guard<std::mutex> lock(game_);
    if (!started_ || ended_) {
        // Input that no running game can take is dropped, not kept for a later start.
        input_.clear();
        return;
    }
    input_.deliver(tb::Director::instance());
}

void PlatformEntry::pause() {
    std::lock_guard<std::mutex> lock(game_);
    if (!started_) return;
    app_.applicationDidEnterBackground();
    // Android may kill an app in the background without another call, so this can be the last
    // chance to save.
    tb::SettingsStore::instance().sync();
}

void PlatformEntry::resume() {
    std::lock_guard<std::mutex> lock(game_);
    if (!started_) return;
    app_.applicationWillEnterForeground();
}
