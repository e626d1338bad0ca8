#pragma once
// One run of the library, as the headless runner, the desktop player and in-process tests drive it:
// the shipped PlatformEntry started from the run options (frame size, assets, writable directory,
// audio, host channel, random seed, clock, server) and driven through its frames and its input
// queue; beside it the in-process host, script commands, the node dump, screenshots and the
// recorder. One Driver at a time per process; a new one starts from a clean engine, so a test can
// make several runs one after the other (on one writable directory if it wants to).
#include "app/PlatformEntry.h"
#include "desktop/driver/RunOptions.h"
#include "desktop/driver/TempDir.h"
#include "engine/base/Geometry.h"
#include "engine/sdl/OffscreenView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HostChannel;
class InProcessHost;
class ScriptRecorder;

class WavWriter;

namespace tb {
class OffscreenTarget;
class SdlAudioDevice;
} // namespace tb

class Driver {
  public:
    static constexpr double FRAME = 1.0 / 60;
    static constexpr double DEFAULT_DRAG_SECONDS = 0.3;
    // Real time that one command's frames may spend waiting for HTTP transfers in flight to finish.
    static constexpr double NETWORK_SETTLE_SECONDS = 5;
    // The sound of --audio-out: this many frames a second, 16-bit stereo; a whole number of them a frame.
    static constexpr int AUDIO_OUT_RATE = 44100;

    // Recording: traced, silent (unless --audio-out writes the mix). Mixer: traced and heard through
    // the default audio device.
    enum class Audio { Recording, Mixer };
    struct Setup {
        Audio audio = Audio::Recording;
        // What the host's back-key handler does in "quit" mode; empty: end the engine.
        std::function<void()> onQuit;
        // Echo log lines to standard error as well as to the trace.
        bool logToStderr = false;
        // Keep the trace lines for trace(); off where nobody reads them back (player, runner).
        bool recordTrace = true;
        // Called with every trace line, in order (the runner prints them).
        std::function<void(const std::string&)> traceSink;
        // The host channel the library calls instead of the in-process host (not owned; the JNI host
        // of a Java process). The in-process host still answers the script's host command.
        HostChannel* channel = nullptr;
        // What host-sound does; empty: the in-process host's callback into the library.
        std::function<void(int)> hostSound;
        // Let the HTTP transfers in flight finish before each frame (the runner); the player never waits.
        bool settleNetwork = true;
        // Called after every frame the driver steps (the window paces and draws there).
        std::function<void()> afterFrame;
    };

    // Starts the entry from the options. Null, with the reason in *error, when the run cannot start.
    static std::unique_ptr<Driver> start(const RunOptions& options, Setup setup, std::string* error);
    static std::unique_ptr<Driver> start(const RunOptions& options, std::string* error) {
        return start(options, Setup{}, error);
    }
    // Stops the entry: the settings synced, the library and the engine back to a clean state.
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // One script line (see ScriptInterpreter.h). False, with an "error: " line traced (naming the line
    // number when one is given), when it cannot run.
    bool run(std::string_view line, int lineNumber = 0);
    // Every line in order; stops at the first line that fails (false) or when the engine ends.
    bool runScript(std::string_view script);

    // --- the commands
    // Before each frame, the HTTP transfers in flight are let finish (NETWORK_SETTLE_SECONDS of waiting
    // at most for the whole call), so the runner's trace is the same every run.
    void stepFrames(int frames);
    // One frame of the entry at the director's frame size (the window's), nothing waited for, the clock and
    // the recorder left alone (the window player's own loop).
    FrameResult frame(double seconds);
    void wait(double seconds);
    // Down, one frame, up.
    void tap(tb::Vec2 p);
    void down(tb::Vec2 p);
    void move(tb::Vec2 p);
    void up(tb::Vec2 p);
    void cancel();
    // Down at from, one move a frame over seconds ending at to, then up.
    void drag(tb::Vec2 from, tb::Vec2 to, double seconds = DEFAULT_DRAG_SECONDS);
    void keyBack();
    void background();
    void foreground();
    void hostSound(int code);
    // Where tap-tag would tap: the centre of the top-most visible node with the tag in the running scene.
    std::optional<tb::Vec2> tagCentre(int tag) const;
    // The running scene's node tree ("node ..." lines; during a transition the incoming scene).
    std::vector<std::string> dumpLines() const;
    std::string dump() const;
    // Draws the current frame offscreen and writes it as PNG. False (logged) on failure.
    bool shot(const std::string& file);
    // The current frame drawn offscreen (null when it cannot be made); for pixel checks.
    tb::OffscreenTarget* renderFrame();

    // From now on every touch, key, life-cycle change and frame goes to the recorder too (null: none).
    void setRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }
    ScriptRecorder* recorder() const { return recorder_; }
    // One frame that someone else stepped (the window player's own loop): the clock and the recorder
    // follow it.
    void frameStepped();

    const std::vector<std::string>& trace() const;
    bool ended() const;
    InProcessHost& host() { return *host_; }
    // Where the window player queues a person's input.
    PlatformEntry& entry() { return entry_; }
    const RunOptions& options() const { return options_; }
    // Absolute (a relative --writable is taken from the current directory), with a trailing "/".
    const std::string& writableDir() const { return writable_; }

  private:
    Driver() = default;
    // The options as the entry takes them; the driver's own part of the setup kept here.
    std::optional<PlatformEntry::Config> configure(Setup setup, std::string* error);
    // A script's touch or key, delivered at once.
    void input(int action, tb::Vec2 p);
    // One frame of the mix into --audio-out.
    void writeSound();

    RunOptions options_;
    std::optional<TempDir> tempDir_;
    std::string writable_;
    std::unique_ptr<InProcessHost> host_;
    std::function<void(int)> hostSound_;
    bool settleNetwork_ = true;
    std::function<void()> afterFrame_;
    ScriptRecorder* recorder_ = nullptr;
    // Screenshots; the entry's frames here draw no pixels.
    tb::OffscreenView view_;
    PlatformEntry entry_;
    std::unique_ptr<tb::SdlAudioDevice> audioDevice_;
    std::unique_ptr<WavWriter> audioOut_;
};
