// Every screen of the game against the frame budget (1/60 s): the update and the offscreen render of a
// frame at 960x540, 1920x1080, 2560x1440 and 3840x2160; the frames of the page turns (their median and
// the worst) and of entering each game at the first three sizes; and entering each game from the menu
// cold (first visit of the run) and warm (the visits after).
#include "bench/BenchReport.h"
#include "desktop/driver/Driver.h"
#include "desktop/driver/TempDir.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double BUDGET = 1.0 / 60;
constexpr int SAMPLES = 15;
constexpr int WARM_VISITS = 5; // the warm entry is their median

struct Game {
    const char* name;
    int tag; // its button on the menu
};
constexpr Game GAMES[] = {{"jigsaw", 6}, {"memory", 7}, {"drag", 8}, {"fish", 9}, {"challenge", 10}};
constexpr const char* OPEN_LOBBY = "tap 900 270\nwait 1";

double seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

class Bench {
  public:
    explicit Bench(const std::string& hostConfig) : hostConfig_(hostConfig) {}

    bool start(int width, int height) {
        driver_.reset();
        RunOptions options;
        options.width = width;
        options.height = height;
        options.hostConfig = hostConfig_; // the back key on the menu only logs: the run goes on
        options.seed = 1;
        options.clock = "2026-01-01T10:00:00";
        Driver::Setup setup;
        setup.recordTrace = false;
        std::string error;
        driver_ = Driver::start(options, std::move(setup), &error);
        if (!driver_) std::fprintf(stderr, "screens: cannot start: %s\n", error.c_str());
        size_ = std::to_string(width) + "x" + std::to_string(height);
        return driver_ != nullptr && run("wait 1");
    }
    bool run(const std::string& script) { return driver_->runScript(script); }
    void setRenderTarget(double target) { renderTarget_ = target; }

    double renderSeconds() {
        return seconds([&] {
            tb::OffscreenTarget* target = driver_->renderFrame();
            if (target) SDL_RenderFlush(target->renderer().sdl());
        });
    }
    double updateSeconds() {
        return seconds([&] { driver_->stepFrames(1); });
    }

    // The screen that runs now: one update and one render a sample.
    void measureScreen(const std::string& name) {
        renderSeconds();
        std::vector<double> update, render;
        for (int i = 0; i < SAMPLES; ++i) {
            update.push_back(updateSeconds());
            render.push_back(renderSeconds());
        }
        reportBench(("frame-update-" + name + "-" + size_).c_str(), median(update) / BUDGET, 0.1, true);
        reportBench(("frame-render-" + name + "-" + size_).c_str(), median(render) / BUDGET, renderTarget_,
                    true);
    }

    // From the menu into the game and back, drawing every frame of both page turns; the cost of the
    // frame that enters the game (the tap's release, the new scene's first update and frame).
    double visit(const Game& game, std::vector<double>* turnFrames) {
        std::optional<tb::Vec2> button = driver_->tagCentre(game.tag);
        if (!button) return 0;
        // The menu's frames are drawn while the finger is down, as a host draws every frame.
        driver_->down(*button);
        for (int i = 0; i < 2; ++i) {
            driver_->stepFrames(1);
            renderSeconds();
        }
        double entry = seconds([&] {
            driver_->up(*button);
            driver_->stepFrames(1);
            tb::OffscreenTarget* target = driver_->renderFrame();
            if (target) SDL_RenderFlush(target->renderer().sdl());
        });
        turn(turnFrames);
        run("wait 0.5\nkey back");
        driver_->stepFrames(1);
        turn(turnFrames);
        run("wait 0.5");
        return entry;
    }

    const std::string& size() const { return size_; }

  private:
    void turn(std::vector<double>* frames) {
        tb::Director& director = tb::Director::instance();
        for (int i = 0; i < 120 && director.isInTransition(); ++i)
            frames->push_back(updateSeconds() + renderSeconds());
    }

    std::string hostConfig_;
    std::unique_ptr<Driver> driver_;
    std::string size_;
    double renderTarget_ = 0.5;
};

} // namespace

int main() {
    tb::LogCapture::instance().setEchoToStderr(false);
    std::optional<TempDir> dir = TempDir::create("tambre-bench-");
    if (!dir) return 1;
    const std::string hostConfig = dir->path() + "/host.json";
    std::ofstream(hostConfig) << R"({"backButton": "log"})";
    Bench bench(hostConfig);

    // Entering each game, cold in a fresh run and warm on the visits after.
    if (!bench.start(960, 540)) return 1;
    std::vector<double> turns;
    double coldWorst = 0, warmWorst = 0;
    for (const Game& game : GAMES) {
        double cold = bench.visit(game, &turns);
        std::vector<double> visits;
        for (int i = 0; i < WARM_VISITS; ++i)
            visits.push_back(bench.visit(game, &turns));
        double warm = median(visits);
        std::printf("screens: entering %s cold %.1f ms, warm %.1f ms (median of %d)\n", game.name, cold * 1e3,
                    warm * 1e3, WARM_VISITS);
        coldWorst = std::max(coldWorst, cold);
        warmWorst = std::max(warmWorst, warm);
    }
    reportBench("game-entry-cold-960x540", coldWorst / BUDGET, 3, true);
    reportBench("game-entry-warm-960x540", warmWorst / BUDGET, 0.5, true);

    struct Size {
        int w, h;
        bool turns;
        double renderTarget, turnTarget, worstTarget;
    };
    const Size sizes[] = {
        {960, 540, true, 0.5, 0.25, 0.6},
        {1920, 1080, true, 0.25, 1, 0.6},
        {2560, 1440, true, 0.5, 1, 1},
        {3840, 2160, false, 1, 0, 0},
    };
    for (const Size& size : sizes) {
        if (!bench.start(size.w, size.h)) return 1;
        bench.setRenderTarget(size.renderTarget);
        bench.measureScreen("menu");
        bench.run(OPEN_LOBBY);
        bench.measureScreen("lobby");
        bench.run("key back\nwait 0.5");
        turns.clear();
        double entryWorst = 0;
        for (const Game& game : GAMES) {
            bench.run("tap-tag " + std::to_string(game.tag) + "\nwait 1.5");
            bench.measureScreen(game.name);
            bench.run("key back\nwait 1.5");
            if (size.turns) entryWorst = std::max(entryWorst, bench.visit(game, &turns));
        }
        if (!size.turns) continue;
        reportBench(("page-turn-" + bench.size()).c_str(), median(turns) / BUDGET, size.turnTarget, true);
        const double turnWorst = turns.empty() ? 0 : *std::max_element(turns.begin(), turns.end());
        reportBench(("page-turn-worst-" + bench.size()).c_str(), turnWorst / BUDGET, size.worstTarget, true);
        reportBench(("game-entry-worst-" + bench.size()).c_str(), entryWorst / BUDGET, size.worstTarget,
                    true);
    }
    return 0;
}
