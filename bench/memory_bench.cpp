// Memory of long play in one process: peak resident memory after visiting every game against after
// the menu alone, and the heap in use across many more visits (it must not grow once warm).
#include "bench/BenchReport.h"
#include "desktop/driver/Driver.h"
#include "desktop/driver/TempDir.h"
#include "engine/base/Log.h"

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int GAME_TAGS[] = {6, 7, 8, 9, 10};
constexpr int WARM_CYCLES = 60, MEASURED_CYCLES = 100;

// A field of /proc/self/status in KiB (VmHWM: peak resident, VmRSS: resident now).
long statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

double heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// Into every game and back, a frame drawn on each screen.
bool visitEveryGame(Driver& driver, bool print = false) {
    for (int tag : GAME_TAGS) {
        if (!driver.runScript("tap-tag " + std::to_string(tag) + "\nwait 1.5")) return false;
        driver.renderFrame();
        if (!driver.runScript("key back\nwait 1.5")) return false;
        driver.renderFrame();
        if (print) std::printf("memory: peak resident %ld KiB after game %d\n", statusKiB("VmHWM"), tag);
    }
    return true;
}

} // namespace

int main() {
    tb::LogCapture::instance().setEchoToStderr(false);
    std::optional<TempDir> dir = TempDir::create("tambre-bench-");
    if (!dir) return 1;
    RunOptions options;
    options.hostConfig = dir->path() + "/host.json";
    std::ofstream(options.hostConfig) << R"({"backButton": "log"})";
    options.seed = 1;
    options.clock = "2026-01-01T10:00:00";
    Driver::Setup setup;
    setup.recordTrace = false;
    std::string error;
    std::unique_ptr<Driver> driver = Driver::start(options, std::move(setup), &error);
    if (!driver || !driver->runScript("wait 2")) return 1;
    driver->renderFrame();
    long menu = statusKiB("VmHWM");
    if (!visitEveryGame(*driver, true)) return 1;
    long games = statusKiB("VmHWM");
    for (int i = 0; i < WARM_CYCLES; ++i)
        visitEveryGame(*driver);
    double heapWarm = heapInUse();
    long rssWarm = statusKiB("VmRSS");
    for (int i = 0; i < MEASURED_CYCLES; ++i)
        visitEveryGame(*driver);
    double growth = (heapInUse() - heapWarm) / MEASURED_CYCLES;
    std::printf("memory: peak resident %ld KiB after the menu, %ld KiB after every game; after %d more "
                "visits %ld KiB resident (%ld KiB when warm), heap %+.0f bytes a visit of every game\n",
                menu, games, WARM_CYCLES + MEASURED_CYCLES, statusKiB("VmRSS"), rssWarm, growth);
    reportBench("rss-every-game-vs-menu", double(games) / double(menu), 1.5, true);
    // Heap growth a visit of every game against 1 KiB: zero once warm.
    reportBench("heap-growth-per-visit", growth / 1024, 1, true);
    return 0;
}
