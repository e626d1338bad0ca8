// The CPU of the game thread per frame on the GL path against the software renderer's frame in the
// same run, at 1920x1080 and 3840x2160: the menu, a game, the lobby and the frames of a page turn
// (their median, and the worst). On Mesa's llvmpipe the thread's figure holds the frame pass, its GL
// calls and what llvmpipe does on the calling thread for its rasterising threads: it bins each
// triangle into the 64-pixel tiles it covers, work a phone's GPU does, which grows with the pixels.
// The library's own part is then measured alone, flat in size, by this program again (--library) on
// Mesa's no-op driver (GALLIUM_NOOP), where GL takes the calls and draws nothing.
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

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double BUDGET = 1.0 / 60;
constexpr int SAMPLES = 15;
// The library's own frames take microseconds: more of them for a steady median.
constexpr int LIBRARY_SAMPLES = 60;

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
    explicit Bench(bool softwareToo) : softwareToo_(softwareToo) {}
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
    std::vector<bool> paths() const { return softwareToo_ ? std::vector{true, false} : std::vector{true}; }
    Figures screen() {
        Figures f;
        for (bool gl : paths()) {
            gl ? glFrame() : softwareFrame(); // the pictures reach the renderer
            for (int i = 0; i < (softwareToo_ ? SAMPLES : LIBRARY_SAMPLES); ++i) {
                driver_->stepFrames(1);
                (gl ? f.gl : f.software).push_back(gl ? glFrame() : softwareFrame());
            }
        }
        return f;
    }
    // Into the challenge and back, once on each path, every frame of both turns.
    Figures turns() {
        Figures f;
        for (bool gl : paths()) {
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
    bool softwareToo_;
    int width_ = 0, height_ = 0;
};

// The screens of one size: the menu, the turns into the challenge and back, the challenge, the lobby.
std::vector<std::pair<std::string, Figures>> measure(Bench& bench) {
    std::vector<std::pair<std::string, Figures>> figures;
    figures.emplace_back("menu", bench.screen());
    figures.emplace_back("turn", bench.turns());
    bench.run("tap-tag 10\nwait 1");
    figures.emplace_back("challenge", bench.screen());
    bench.run("key back\nwait 1.5\ntap 900 270\nwait 1");
    figures.emplace_back("lobby", bench.screen());
    return figures;
}

double worstMedian(const std::vector<std::pair<std::string, Figures>>& figures) {
    double worst = 0;
    for (const auto& [screen, f] : figures)
        worst = std::max(worst, median(f.gl));
    return worst;
}

constexpr std::tuple<int, int, const char*> SIZES[] = {{1920, 1080, "1080p"}, {3840, 2160, "4k"}};

// The library's own part of a GL frame, on Mesa's no-op driver. Microseconds a frame, as open to a
// change of clock speed as to the size: each size is measured in three rounds, the sizes in turn, and
// the median of its rounds' worst medians counts.
int library() {
    constexpr int ROUNDS = 3;
    std::vector<double> rounds[2];
    for (int round = 0; round < ROUNDS; ++round) {
        for (int i = 0; i < 2; ++i) {
            auto [w, h, name] = SIZES[i];
            Bench bench(false);
            if (!bench.start(w, h)) return 1;
            const auto figures = measure(bench);
            std::printf("gl: round %d at %s: the library's own", round + 1, name);
            for (const auto& [screen, f] : figures)
                std::printf(" %s %.3f ms", screen.c_str(), median(f.gl) * 1e3);
            std::printf(" a frame (median)\n");
            rounds[i].push_back(worstMedian(figures));
        }
    }
    const double worst[2] = {median(rounds[0]), median(rounds[1])};
    for (int i = 0; i < 2; ++i)
        reportBench((std::string("gl-library-frame-") + std::get<2>(SIZES[i])).c_str(), worst[i] / BUDGET,
                    0.1, true);
    // Flat in size: four times the pixels cost the library the same.
    reportBench("gl-library-frame-4k-vs-1080p", worst[1] / std::max(worst[0], 1e-9), 1.5, true);
    return 0;
}

// This program again with --library, on the no-op driver; its exit status.
int spawnLibrary(const char* self) {
    std::vector<std::string> env{"GALLIUM_NOOP=true"};
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "GALLIUM_NOOP=", 13) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = self, flag = "--library";
    char* argv[] = {program.data(), flag.data(), nullptr};
    std::fflush(stdout);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) {
        std::fprintf(stderr, "gl: cannot run %s --library\n", self);
        return 1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

} // namespace

int main(int argc, char** argv) {
    tb::LogCapture::instance().setEchoToStderr(false);
    if (argc > 1 && std::strcmp(argv[1], "--library") == 0) return library();
    double worst[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto [w, h, name] = SIZES[i];
        Bench bench(true);
        if (!bench.start(w, h)) return 1;
        const auto figures = measure(bench);
        for (const auto& [screen, f] : figures) {
            const double gl = median(f.gl), software = median(f.software);
            std::printf("gl: %s at %s: GL %.2f ms, software %.2f ms of this thread's CPU a frame (median)\n",
                        screen.c_str(), name, gl * 1e3, software * 1e3);
            reportBench(("gl-frame-" + screen + "-" + name).c_str(), gl / BUDGET, 0.1, true);
            reportBench(("gl-vs-software-" + screen + "-" + name).c_str(), gl / std::max(software, 1e-9), 0.5,
                        true);
        }
        // A turn's worst frame, its first: the incoming screen's pictures are uploaded then.
        const Figures& turn = figures[1].second;
        const double glWorst = *std::max_element(turn.gl.begin(), turn.gl.end());
        const double softwareWorst = *std::max_element(turn.software.begin(), turn.software.end());
        std::printf("gl: the worst turn frame at %s: GL %.2f ms, software %.2f ms\n", name, glWorst * 1e3,
                    softwareWorst * 1e3);
        reportBench((std::string("gl-frame-turn-worst-") + name).c_str(), glWorst / BUDGET, 0.6, true);
        worst[i] = worstMedian(figures);
    }
    std::printf("gl: on llvmpipe the worst median grows %.2f times from 1080p to 4k (software: 4 times the "
                "pixels)\n",
                worst[1] / std::max(worst[0], 1e-9));
    return spawnLibrary(argv[0]);
}
