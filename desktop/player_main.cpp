// tambre: the desktop player. A resizable window, the mouse as the finger, Escape/Backspace as the
// back key, minimise/restore as background/foreground, sound through SDL2_mixer, 60 frames a second.
#include "desktop/autoplay/Autoplay.h"
#include "desktop/driver/Driver.h"
#include "desktop/driver/ScriptRecorder.h"
#include "desktop/player/PlayerDialog.h"
#include "desktop/player/PlayerHost.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlMemory.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The first free "PREFIX-N.SUFFIX" in the writable directory.
std::string nextFreePath(const std::string& dir, const char* prefix, const char* suffix) {
    for (int n = 1;; ++n) {
        std::string path = dir + prefix + "-" + std::to_string(n) + suffix;
        if (!std::filesystem::exists(path)) return path;
    }
}

// The last minutes that F11 marks in the session's script.
constexpr long SESSION_MARK_FRAMES = 5 * 60 * 60;

// The log lines the player prints without --verbose: its own, the window's, and trouble.
bool forTheUser(const std::string& line) {
    if (line.starts_with("Player: ") || line.starts_with("Window: ")) return true;
    for (const char* word : {"cannot", "error", "failed", "FAILED"})
        if (line.find(word) != std::string::npos) return true;
    return false;
}

std::optional<long> framesFor(const std::optional<double>& seconds) {
    if (!seconds) return std::nullopt;
    return std::lround(*seconds * 60);
}

class Player {
  public:
    Player(tb::SdlWindow& window, Driver& driver, ScriptRecorder& recorder)
        : window_(window), driver_(driver), scenes_(window.renderer()), host_(driver.host(), window.window()),
          input_(window), recorder_(recorder) {
        // Keeping on playing after the quit question goes into the script, so its replay goes on too.
        host_.setQuitListener(
            {[this] { recorder_.backButtonCalled(); }, [this] { recorder_.quitDeclined(); }});
        // A person's touches and keys go into the session's script as they happen; the back key
        // counts where it is released, which is where the game acts on it.
        input_.setObserver([this](tb::SdlInput::Kind kind, tb::Vec2 at) {
            if (autoplay_) return;
            switch (kind) {
            case tb::SdlInput::Kind::Down:
                recorder_.touch("down", at);
                break;
            case tb::SdlInput::Kind::Move:
                recorder_.touch("move", at);
                break;
            case tb::SdlInput::Kind::Up:
                recorder_.touch("up", at);
                break;
            case tb::SdlInput::Kind::Cancel:
                recorder_.command("cancel");
                break;
            case tb::SdlInput::Kind::BackReleased:
                recorder_.command("key back");
                break;
            case tb::SdlInput::Kind::BackPressed:
                break;
            }
        });
        // Into the entry's queue, delivered at the start of the next frame as a phone's touches are.
        input_.setSink([this](tb::SdlInput::Kind kind, tb::Vec2 at) { queue(kind, at); });
    }

    void run(const RunOptions& options) {
        tb::Director& director = tb::Director::instance();
        director.setDrawHandler([this] { drawFrame(); });
        std::optional<long> shotFrame = framesFor(options.screenshotAfter),
                            quitFrame = framesFor(options.quitAfter);
        frameStart_ = SDL_GetPerformanceCounter();
        for (long frame = 0; running_ && !director.hasEnded(); ++frame) {
            pumpEvents();
            if (shotFrame && frame == *shotFrame) shotPath_ = options.screenshotFile;
            if (quitFrame && frame >= *quitFrame) running_ = false;
            if (!running_) break;
            // Whole frames of 1/60 s, so that the session's script replays it exactly. Behind a
            // dialog the game goes on drawing with its time paused, and no frame counts.
            if (host_.dialogOpen()) {
                driver_.frame(0);
            } else {
                driver_.frame(Driver::FRAME);
                driver_.frameStepped();
            }
            host_.runPending();
            pace();
        }
        director.setDrawHandler({});
    }

    // The autoplay in the window: its frames are paced and drawn as the player's own. Closing the
    // window ends it.
    int autoplay(const RunOptions& options) {
        tb::Director& director = tb::Director::instance();
        director.setDrawHandler([this] { drawFrame(); });
        autoplay_ = true;
        Autoplay::Options play;
        play.minutes = *options.autoplayMinutes;
        play.mistakePercent = options.mistakes;
        play.seed = *options.seed;
        play.shotsDir = options.shotsDir;
        play.hostDialogs = false; // they would wait for a person
        Autoplay session(driver_, play);
        frameStart_ = SDL_GetPerformanceCounter();
        afterFrame_ = [this] {
            host_.runPending();
            pace();
            pumpEvents();
            if (!running_) tb::Director::instance().end();
        };
        session.run();
        afterFrame_ = {};
        director.setDrawHandler({});
        for (const std::string& line : session.summary())
            std::printf("%s\n", line.c_str());
        return session.passed() || !running_ ? 0 : 3;
    }

    // A script in the window (a session's replay): its frames paced and drawn as the player's own,
    // so its waits take real time. Closing the window ends it.
    int script(const std::string& text) {
        tb::Director& director = tb::Director::instance();
        director.setDrawHandler([this] { drawFrame(); });
        frameStart_ = SDL_GetPerformanceCounter();
        afterFrame_ = [this] {
            host_.runPending();
            pace();
            pumpEvents();
            if (!running_) tb::Director::instance().end();
        };
        const bool played = driver_.runScript(text);
        afterFrame_ = {};
        director.setDrawHandler({});
        return played || !running_ ? 0 : 3;
    }

    // What the driver calls after each frame it steps (the autoplay's).
    void afterFrame() {
        if (afterFrame_) afterFrame_();
    }

  private:
    void queue(tb::SdlInput::Kind kind, tb::Vec2 at) {
        PlatformEntry& entry = driver_.entry();
        switch (kind) {
        case tb::SdlInput::Kind::Down:
            entry.touchPoint(PlatformEntry::DOWN, 0, at);
            break;
        case tb::SdlInput::Kind::Move:
            entry.touchPoint(PlatformEntry::MOVE, 0, at);
            break;
        case tb::SdlInput::Kind::Up:
            entry.touchPoint(PlatformEntry::UP, 0, at);
            break;
        case tb::SdlInput::Kind::Cancel:
            entry.touchPoint(PlatformEntry::CANCEL, 0, at);
            break;
        case tb::SdlInput::Kind::BackPressed:
            entry.key(PlatformEntry::KEY_DOWN, PlatformEntry::ANDROID_BACK);
            break;
        case tb::SdlInput::Kind::BackReleased:
            entry.key(PlatformEntry::KEY_UP, PlatformEntry::ANDROID_BACK);
            break;
        }
    }

    void pumpEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running_ = false;
            if (host_.handle(event)) continue;
            // A click on the game takes the keyboard back for it, as a window manager would.
            if (event.type == SDL_MOUSEBUTTONDOWN &&
                !(SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_INPUT_FOCUS))
                SDL_SetWindowInputFocus(window_.window());
            if (event.type == SDL_WINDOWEVENT) handleWindowEvent(event.window, &minimised_);
            if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F12)
                shotPath_ = nextFreePath(driver_.writableDir(), "tambre-shot", ".png");
            if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11)
                saveSession();
            if (!autoplay_ || event.type == SDL_WINDOWEVENT) input_.handle(event);
        }
    }

    void pace() {
        const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / 60;
        Uint64 spent = SDL_GetPerformanceCounter() - frameStart_;
        if (spent < ticksPerFrame)
            SDL_Delay(Uint32((ticksPerFrame - spent) * 1000 / SDL_GetPerformanceFrequency()));
        frameStart_ = SDL_GetPerformanceCounter();
    }

    // F11: the session so far as a script in the writable directory. A replay has to start where the
    // session started, so the script holds the whole session; a comment marks where its last
    // minutes begin.
    void saveSession() {
        std::string path = nextFreePath(driver_.writableDir(), "tambre-session", ".script");
        long from = std::max(0L, recorder_.frameCount() - SESSION_MARK_FRAMES);
        ScriptRecorder copy = recorder_;
        copy.note("F11 pressed here; the last five minutes began at " + tb::formatNumber(float(from) / 60) +
                  " s of game time");
        std::string error;
        if (copy.save(path, &error)) {
            tb::log("Player: session script %s (replay: tambre-headless --script %s)", path.c_str(),
                    path.c_str());
        } else {
            tb::log("Player: cannot save the session script: %s", error.c_str());
        }
    }

    void handleWindowEvent(const SDL_WindowEvent& event, bool* minimised) {
        if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            tb::Director::instance().setFrameSize(window_.pixelSize());
        if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            scenes_.invalidate();
        if (event.event == SDL_WINDOWEVENT_MINIMIZED && !*minimised) {
            *minimised = true;
            driver_.background();
            driver_.hostSound(0); // as the app's host does when it loses the foreground
        }
        if ((event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_SHOWN) && *minimised) {
            *minimised = false;
            driver_.foreground();
            driver_.hostSound(1);
        }
    }

    // A frame unchanged since the last one is neither drawn nor presented: the window keeps it.
    void drawFrame() {
        if (!shotPath_.empty()) scenes_.invalidate(); // the screenshot reads a fresh frame
        if (!scenes_.renderFrameIfChanged()) return;
        if (!shotPath_.empty()) {
            std::filesystem::path parent = std::filesystem::path(shotPath_).parent_path();
            std::error_code ec;
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            if (tb::saveScreenshot(window_.renderer(), shotPath_))
                tb::log("Player: screenshot %s", shotPath_.c_str());
            shotPath_.clear();
        }
        window_.present();
    }

    tb::SdlWindow& window_;
    Driver& driver_;
    tb::SceneRenderer scenes_;
    PlayerHost host_;
    tb::SdlInput input_;
    ScriptRecorder& recorder_;
    std::string shotPath_;
    std::function<void()> afterFrame_;
    Uint64 frameStart_ = 0;
    bool running_ = true, minimised_ = false, autoplay_ = false;
};

} // namespace

int main(int argc, char** argv) {
    tb::useSdlMemory(); // before SDL allocates anything
    std::string error;
    std::optional<RunOptions> options =
        RunOptions::parse({argv + 1, argv + argc}, RunOptions::Program::Player, &error);
    if (!options) {
        std::fprintf(stderr, "tambre: %s\n%s\n", error.c_str(),
                     RunOptions::usage(RunOptions::Program::Player).c_str());
        return 2;
    }
    if (options->showHelp) {
        std::printf(
            "%s\nkeys:\n"
            "  mouse                            the finger: press, drag, release\n"
            "  Escape, Backspace                the back key\n"
            "  F12                              a screenshot, tambre-shot-N.png in the writable directory\n"
            "  F11                              the session so far as a script, tambre-session-N.script in\n"
            "                                   the writable directory, that tambre-headless --script "
            "replays\n"
            "  minimise, restore the window     the game goes to the background, comes back\n",
            RunOptions::help(RunOptions::Program::Player).c_str());
        return 0;
    }
    if (std::optional<std::string> problem = options->pathProblem()) {
        std::fprintf(stderr, "tambre: %s\n", problem->c_str());
        return 2;
    }
    if (options->writable.empty()) {
        char* pref = SDL_GetPrefPath("korvanti", "tambre");
        if (!pref) {
            std::fprintf(stderr, "tambre: no user data directory: %s\n", SDL_GetError());
            return 1;
        }
        options->writable = pref;
        SDL_free(pref);
    }
    GLContextAttrs gl = AppDelegate::initGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencil);

    std::unique_ptr<tb::SdlWindow> window =
        tb::SdlWindow::create("tambre", options->width, options->height, options->fullscreen);
    if (!window) {
        std::fprintf(stderr, "tambre: cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window->window(), &windowW, &windowH);
    if (!options->fullscreen && (windowW < options->width || windowH < options->height))
        std::printf("tambre: a %dx%d window does not fit the display; it is %dx%d\n", options->width,
                    options->height, windowW, windowH);
    tb::Size pixels = window->pixelSize();
    options->width = int(pixels.width);
    options->height = int(pixels.height);

    // The whole log goes to a file; the terminal gets what the user needs, or everything.
    const std::filesystem::path logPath = std::filesystem::path(options->writable) / "tambre.log";
    std::error_code made;
    std::filesystem::create_directories(options->writable, made);
    std::ofstream logFile(logPath, std::ios::trunc);
    if (!logFile) std::fprintf(stderr, "tambre: cannot write the log %s\n", logPath.c_str());
    tb::LogCapture::instance().setSink([&logFile, verbose = options->verbose](const std::string& line) {
        if (logFile) logFile << line << '\n' << std::flush;
        if (verbose || forTheUser(line)) std::fprintf(stderr, "%s\n", line.c_str());
    });
    std::printf("tambre: playing %s %dx%d; the log goes to %s (--verbose prints it here), F12 writes "
                "screenshots into %s\n",
                options->fullscreen ? "full screen at" : "in a window of", options->width, options->height,
                logPath.c_str(), options->writable.c_str());
    std::fflush(stdout);

    // Every session can be replayed: a seed, and a clock that runs with the frames.
    options->makeRepeatable();
    std::ofstream traceFile;
    if (!options->traceFile.empty()) {
        traceFile.open(options->traceFile, std::ios::trunc);
        if (!traceFile) {
            std::fprintf(stderr, "tambre: cannot write the trace to %s\n", options->traceFile.c_str());
            return 1;
        }
    }
    Player* player = nullptr;
    Driver::Setup setup;
    setup.audio = Driver::Audio::Mixer;
    setup.logToStderr = false;
    setup.recordTrace = false; // nobody reads it back, and a long play would grow it without end
    setup.settleNetwork = false;
    setup.afterFrame = [&player] {
        if (player) player->afterFrame();
    };
    if (traceFile.is_open())
        setup.traceSink = [&traceFile](const std::string& line) {
            traceFile << line << std::endl; // whole lines at once, for whoever watches the file
        };
    std::unique_ptr<Driver> driver = Driver::start(*options, std::move(setup), &error);
    if (!driver) {
        std::fprintf(stderr, "tambre: %s\n", error.c_str());
        return 1;
    }
    ScriptRecorder recorder(*options);
    driver->setRecorder(&recorder);
    int status = 0;
    {
        Player window_player(*window, *driver, recorder);
        player = &window_player;
        if (!options->script.empty()) {
            std::ifstream in(options->script, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in.is_open()) {
                std::fprintf(stderr, "tambre: cannot read the script %s\n", options->script.c_str());
                status = 1;
            } else {
                status = window_player.script(text.str());
            }
        } else if (options->autoplayMinutes) {
            status = window_player.autoplay(*options);
        } else {
            window_player.run(*options);
        }
        player = nullptr;
    }
    if (!options->record.empty()) {
        if (recorder.save(options->record, &error)) {
            std::printf("tambre: the session's script is %s (replay: tambre-headless --script %s)\n",
                        options->record.c_str(), options->record.c_str());
        } else {
            std::fprintf(stderr, "tambre: %s\n", error.c_str());
            status = 1;
        }
    }
    driver.reset();
    window.reset();
    PlayerDialog::releaseFonts();
    tb::LogCapture::instance().setSink({});
    SDL_Quit();
    return status;
}
