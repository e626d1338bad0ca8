// The library's own CPU per frame on the GL path (the frame pass and its GL calls on the game
// thread, not the GPU's rasterising: under Mesa's llvmpipe that runs on its own threads) against the
// software renderer's frame in the same run, at 1920x1080 and 3840x2160: the menu, a game, the
// lobby and the frames of a page turn (their median, and the worst).
#include "bench/BenchReport.h"
#include "desktop/driver/Driver.h"
#include "desktop/driver/TempDir.h"
#include "engine/base/Log.h"
#include "engine/gl/GlSceneRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/support/EglContext.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double BUDGET = 1.0 / 60;
constexpr int SAMPLES = 15;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Figures {
    std::vector<double> gl, software;
};

class Bench {
  public:
    bool start(int width, int height) {
        gl_.reset();
        driver_.reset();
        egl_.reset();
        std::string error;
        egl_ = EglContext::create(width, height, &error);
        if (!egl_) {
            std::fprintf(stderr, "gl: no context: %s\n", error.c_str());
            return false;
        }
        RunOptions options;
        options.width = width;
        options.height = height;
        options.seed = 1;
        options.clock = "2026-01-01T10:00:00";
        Driver::Setup setup;
        setup.recordTrace = false;
        driver_ = Driver::start(options, std::move(setup), &error);
        if (!driver_) {
            std::fprintf(stderr, "gl: cannot start: %s\n", error.c_str());
            return false;
        }
        width_ = width;
        height_ = height;
        gl_ = std::make_unique<tb::GlSceneRenderer>();
        return driver_->runScript("wait 1");
    }
    bool run(const std::string& script) { return driver_->runScript(script); }

    // The CPU time of this thread for one frame: the GL frame until its commands are sent (glFlush),
    // the software frame until its pixels are drawn. The two paths are measured in turn, each over
    // frames of its own: a picture keeps the copy of one renderer at a time.
    double glFrame() {
        const double t = threadSeconds();
        gl_->renderFrame(width_, height_);
        glFlush();
        const double spent = threadSeconds() - t;
        glFinish();
        return spent;
    }
    double softwareFrame() {
        const double t = threadSeconds();
        if (tb::OffscreenTarget* target = driver_->renderFrame()) SDL_RenderFlush(target->renderer().sdl());
        return threadSeconds() - t;
    }
    Figures screen() {
        Figures f;
        for (bool gl : {true, false}) {
            gl ? glFrame() : softwareFrame(); // the pictures reach the renderer
            for (int i = 0; i < SAMPLES; ++i) {
                driver_->stepFrames(1);
                (gl ? f.gl : f.software).push_back(gl ? glFrame() : softwareFrame());
            }
        }
        return f;
    }
    // Into the challenge and back, once on each path, every frame of both turns.
    Figures turns() {
        Figures f;
        for (bool gl : {true, false}) {
            gl ? glFrame() : softwareFrame();
            for (const char* start : {"tap-tag 10", "wait 1\nkey back"}) {
                run(start);
                for (int i = 0; i < 120 && tb::Director::instance().isInTransition(); ++i) {
                    driver_->stepFrames(1);
                    (gl ? f.gl : f.software).push_back(gl ? glFrame() : softwareFrame());
                }
            }
            run("wait 1");
        }
        return f;
    }

  private:
    std::unique_ptr<EglContext> egl_;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<tb::GlSceneRenderer> gl_;
    int width_ = 0, height_ = 0;
};

} // namespace

int main() {
    tb::LogCapture::instance().setEchoToStderr(false);
    Bench bench;
    double glAt1080 = 0, glAt4k = 0;
    for (auto [w, h, name] : {std::tuple{1920, 1080, "1080p"}, std::tuple{3840, 2160, "4k"}}) {
        if (!bench.start(w, h)) return 1;
        std::vector<std::pair<std::string, Figures>> figures;
        figures.emplace_back("menu", bench.screen());
        figures.emplace_back("turn", bench.turns());
        bench.run("tap-tag 10\nwait 1");
        figures.emplace_back("challenge", bench.screen());
        bench.run("key back\nwait 1.5\ntap 900 270\nwait 1");
        figures.emplace_back("lobby", bench.screen());
        double worst = 0;
        for (const auto& [screen, f] : figures) {
            const double gl = median(f.gl), software = median(f.software);
            std::printf("gl: %s at %s: GL %.2f ms, software %.2f ms of this thread's CPU a frame (median)\n",
                        screen.c_str(), name, gl * 1e3, software * 1e3);
            reportBench(("gl-frame-" + screen + "-" + name).c_str(), gl / BUDGET, 0.1, true);
            reportBench(("gl-vs-software-" + screen + "-" + name).c_str(), gl / std::max(software, 1e-9), 0.5,
                        true);
            worst = std::max(worst, gl);
        }
        // A turn's worst frame, its first: the incoming screen's pictures are uploaded then.
        const Figures& turn = figures[1].second;
        const double glWorst = *std::max_element(turn.gl.begin(), turn.gl.end());
        const double softwareWorst = *std::max_element(turn.software.begin(), turn.software.end());
        std::printf("gl: the worst turn frame at %s: GL %.2f ms, software %.2f ms\n", name, glWorst * 1e3,
                    softwareWorst * 1e3);
        reportBench((std::string("gl-frame-turn-worst-") + name).c_str(), glWorst / BUDGET, 0.6, true);
        (w == 1920 ? glAt1080 : glAt4k) = worst;
    }
    // Flat in size: four times the pixels cost the library's thread about the same.
    reportBench("gl-frame-4k-vs-1080p", glAt4k / std::max(glAt1080, 1e-9), 1.5, true);
    return 0;
}
