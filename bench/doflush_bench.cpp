// GameData::Doflush against one atomic replace (temporary file and rename, no sync) of a file of the
// same size as the settings file.
#include "bench/BenchReport.h"
#include "engine/base/Log.h"
#include "engine/io/FileLoader.h"
#include "engine/io/LocalFile.h"
#include "engine/io/SettingsStore.h"
#include "state/GameData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double secondsOf(auto&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    std::string dir = (std::filesystem::temp_directory_path() / "tambre-doflush-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    tb::LogCapture::instance().setEchoToStderr(false);
    tb::FileLoader::instance().setWritablePath(dir);
    tb::SettingsStore::instance().open(tb::SettingsStore::fileIn(dir));
    GameData* data = GameData::sharedGameData(); // the first run writes the whole record

    const std::string settings = tb::SettingsStore::instance().filePath();
    const auto size = tb::LocalFile::size(settings).value_or(0);
    const std::string baselinePath = dir + "/baseline.xml";
    const std::string contents(size, 'x');

    // Interleaved, so both see the same state of the file system and the machine.
    constexpr int ROUNDS = 400;
    std::vector<double> doflush, replace;
    for (int round = 0; round < ROUNDS; ++round) {
        data->setCurrround(round % 30);
        doflush.push_back(secondsOf([&] { data->Doflush(); }));
        replace.push_back(
            secondsOf([&] { tb::FileLoader::writeFileAtomically(baselinePath, contents, false); }));
    }
    const double doflushTime = median(doflush), replaceTime = median(replace);

    std::printf("settings file %zu bytes: Doflush %.1f us, atomic replace %.1f us\n", size, doflushTime * 1e6,
                replaceTime * 1e6);
    reportBench("doflush", doflushTime / replaceTime, 20.0, true);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
