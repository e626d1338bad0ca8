#pragma once
// What a platform drives to run the whole game: start-up on an assets source and a writable folder,
// one frame at a time drawn into the platform's pixels, touches and keys, background and
// foreground, the end, and stop. Every call may come from any thread at any time, before start,
// during start and stop, after stop: start, frame, stop, pause and resume wait for one another;
// touches and keys are queued and delivered at the start of the next frame, in order (before start
// and after stop they are dropped). The host's music callback (GameData::ControlSound) waits for a
// start or stop that runs. A stopped entry starts again from a clean library.
#include "app/AppDelegate.h"
#include "app/FrameResult.h"
#include "assets/DesignSize.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Geometry.h"
#include "engine/event/InputQueue.h"
#include "engine/gfx/ContextRenderer.h"
#include "engine/gfx/HostPixelsRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class HostChannel;

class PlatformEntry {
  public:
    // A touch's phase, as Android's MotionEvent names it (a pointer's down and up count as down and up).
    enum TouchAction { DOWN = 0, UP = 1, MOVE = 2, CANCEL = 3, POINTER_DOWN = 5, POINTER_UP = 6 };
    // A key's phase and Android's key code of the back key.
    enum KeyAction { KEY_DOWN = 0, KEY_UP = 1 };
    static constexpr int ANDROID_BACK = 4;
    // A frame's time is cut to this (a host back from a long stall); a non-finite or negative one
    // counts as 0.
    static constexpr double LONGEST_FRAME = 0.1;
    // The largest frame side, in pixels, that start takes and a frame draws.
    static constexpr int LARGEST_SIDE = 16384;

    struct Config {
        // The packaged assets: a zip archive (the build's assets.zip, the app's package) or a folder,
        // and the folder of the assets inside it: empty for its root, "assets/", or a zip stored
        // there ("assets/tambre-assets.zip"), read in place. They must hold the manifest and the
        // main menu's layout.
        std::string assets, assetsInside;
        // Settings and downloaded icons go here; made when missing, taken from the current folder
        // when relative. start fails when the saved data cannot be written there.
        std::string writable;
        int width = DesignSize::WIDTH, height = DesignSize::HEIGHT;
        // The library's host (not owned); null: every host method is missing.
        HostChannel* channel = nullptr;
        // Makes the audio backend once the old one is gone; empty, or null from it: the recording
        // backend (silent, traced). A backend on the engine's mixer is heard through audio().
        std::function<std::unique_ptr<tb::AudioBackend>()> audio;
        // Every trace line, in order, on the thread that made it.
        std::function<void(const std::string&)> traceSink;
        // The promotion server's base address; empty: the built-in one.
        std::string server;
        // For a reproducible run (checks, recordings): the wall clock fixed at YYYY-MM-DDTHH:MM:SS and
        // the random generator's seed. Empty: the real clock, a fresh seed.
        std::string clock;
        std::optional<uint64_t> seed;
        // Keep the trace lines for reading back (tests); off for a long play.
        bool recordTrace = false;
        bool logToStderr = true;
        // The library ended (the menu's back key with no host handler): called once, on the game
        // thread at the end of that frame, so the host can finish its activity.
        std::function<void()> onEnd;
    };

    // What draws the frames: into a host's pixels (frame()), and into the host's GL context
    // (frameInContext(): made by `context` at the first such frame, on its thread). Either may be
    // missing: such frames step the game and are not drawn (DrawFailed). The shipped library's are
    // made in host/ (FrameBackends).
    struct Renderers {
        std::unique_ptr<tb::HostPixelsRenderer> pixels;
        std::function<std::unique_ptr<tb::ContextRenderer>()> context;
    };

    explicit PlatformEntry(Renderers renderers);
    ~PlatformEntry();
    PlatformEntry(const PlatformEntry&) = delete;
    PlatformEntry& operator=(const PlatformEntry&) = delete;

    // Puts the library back to a clean state, prepares the engine and runs AppDelegate's start-up.
    // False, with the reason in *error, when it is running already or cannot start (see check()).
    // One entry runs a process's library at a time.
    bool start(Config config, std::string* error);
    // Syncs the settings and releases the scenes, the caches and the pixels; the library is clean.
    void stop();
    bool running() const;

    // One frame: the queued input, dt seconds of the game (see LONGEST_FRAME), the frame drawn into
    // pixels (`bytes` bytes, rows `stride` bytes apart, 0: width * 4, in the layout given; null
    // pixels: not drawn). A new size applies as the window's does. Pixels at the address of the last
    // frame's, of the same shape, are taken to hold what it drew: only what changed is drawn (the
    // result says where), or nothing when nothing did (unchanged). Other pixels are drawn whole.
    FrameResult frame(double dt, int width, int height, void* pixels, size_t bytes,
                      tb::HostPixelsRenderer::Layout layout, size_t stride = 0);

    // The same frame drawn with OpenGL ES 2 into the context current on this thread, width x height
    // pixels of the framebuffer bound now (a GLSurfaceView's onDrawFrame). Its pictures are uploaded
    // once and kept in that context; stop() lets go of them when it runs on the same thread, and
    // forgets them elsewhere (the host's context goes with them).
    FrameResult frameInContext(double dt, int width, int height);
    // The host's GL context is new (onSurfaceCreated, on the thread it is current on): what the last
    // one held is made again in it. Nothing to do before the first frameInContext.
    void contextLost();

    // Positions in frame pixels, origin top-left. A touch of an unknown action and a key other than
    // the back key are ignored; a coordinate that is NaN counts as 0, one beyond a million pixels off
    // the frame as a million.
    void touch(int action, int pointer, float x, float y);
    void key(int action, int code);
    // A touch at a place in design points (a script's), queued as the others.
    void touchPoint(int action, int pointer, tb::Vec2 point);
    // The game thread, between frames: the queued input is delivered now (a script acts at once).
    void deliverInput();
    // The app goes to the background (the settings are synced) and comes back.
    void pause();
    void resume();
    // Any thread (the host's audio thread): the sound mix, `frames` frames of `channels` (1 or 2)
    // interleaved 16-bit samples at `rate` frames a second; silence while nothing plays. Never waits
    // on a frame.
    void audio(int16_t* pcm, size_t frames, int rate, int channels) {
        tb::AudioEngine::instance().pull(pcm, frames, rate, channels);
    }

  private:
    struct Checked;
    // Everything start takes from its config, checked in one place.
    static std::optional<Checked> check(const Config& config, std::string* error);
    void push(int action, int pointer, tb::Vec2 at, bool inPoints);
    // The input, the game's step, then draw(whether the size is usable) unless the game ended.
    template <class Draw> FrameResult step(double dt, int width, int height, Draw draw);

    mutable std::mutex game_;
    tb::InputQueue input_;
    std::unique_ptr<tb::HostPixelsRenderer> pixels_;
    void* lastPixels_ = nullptr; // where the last frame was drawn
    std::function<std::unique_ptr<tb::ContextRenderer>()> makeContext_;
    std::unique_ptr<tb::ContextRenderer> context_;
    std::thread::id contextThread_; // where context_ draws
    AppDelegate app_;
    bool started_ = false, ended_ = false;
    std::function<void()> onEnd_;
};
