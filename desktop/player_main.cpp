// tambre: the desktop player. A resizable window, the mouse as the finger, Escape/Backspace as the
// back key, minimise/restore as background/foreground, sound through SDL2_mixer, 60 frames a second.
#include "desktop/driver/Driver.h"
#include "desktop/player/PlayerDialog.h"
#include "desktop/player/PlayerHost.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The first free "tambre-shot-N.png" in the writable directory.
std::string nextScreenshotPath(const std::string& dir) {
    for (int n = 1;; ++n) {
        std::string path = dir + "tambre-shot-" + std::to_string(n) + ".png";
        if (!std::filesystem::exists(path)) return path;
    }
}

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
    Player(tb::SdlWindow& window, Driver& driver)
        : window_(window), driver_(driver), scenes_(window.renderer()),
          host_(driver.host(), window.window()) {}

    void run(const RunOptions& options) {
        tb::Director& director = tb::Director::instance();
        director.setDrawHandler([this] { drawFrame(); });
        tb::SdlInput input(window_);
        std::optional<long> shotFrame = framesFor(options.screenshotAfter),
                            quitFrame = framesFor(options.quitAfter);
        const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / 60;
        bool running = true, minimised = false;
        for (long frame = 0; running && !director.hasEnded(); ++frame) {
            Uint64 start = SDL_GetPerformanceCounter();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) running = false;
                if (host_.handle(event)) continue;
                if (event.type == SDL_WINDOWEVENT) handleWindowEvent(event.window, &minimised);
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat)
                    shotPath_ = nextScreenshotPath(driver_.writableDir());
                input.handle(event);
            }
            if (shotFrame && frame == *shotFrame) shotPath_ = options.screenshotFile;
            if (quitFrame && frame >= *quitFrame) running = false;
            if (!running) break;
            // Behind a dialog the game goes on drawing with its time paused.
            director.step(host_.dialogOpen() ? 0 : Driver::FRAME);
            host_.runPending();
            Uint64 spent = SDL_GetPerformanceCounter() - start;
            if (spent < ticksPerFrame)
                SDL_Delay(Uint32((ticksPerFrame - spent) * 1000 / SDL_GetPerformanceFrequency()));
        }
        director.setDrawHandler({});
    }

  private:
    void handleWindowEvent(const SDL_WindowEvent& event, bool* minimised) {
        if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            tb::Director::instance().setFrameSize(window_.pixelSize());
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

    void drawFrame() {
        scenes_.renderFrame();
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
    std::string shotPath_;
};

} // namespace

int main(int argc, char** argv) {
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
    std::printf("tambre: playing in a %dx%d window; the log goes to %s (--verbose prints it here), F12 "
                "writes screenshots into %s\n",
                options->width, options->height, logPath.c_str(), options->writable.c_str());
    std::fflush(stdout);

    Driver::Setup setup;
    setup.audio = Driver::Audio::Mixer;
    setup.logToStderr = false;
    setup.recordTrace = false; // nobody reads it back, and a long play would grow it without end
    std::unique_ptr<Driver> driver = Driver::start(*options, std::move(setup), &error);
    if (!driver) {
        std::fprintf(stderr, "tambre: %s\n", error.c_str());
        return 1;
    }
    Player(*window, *driver).run(*options);
    driver.reset();
    window.reset();
    PlayerDialog::releaseFonts();
    tb::LogCapture::instance().setSink({});
    SDL_Quit();
    return 0;
}
