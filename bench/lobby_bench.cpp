// The lobby's longest frame against the 1/60 s frame budget, with the worst replies and icons of a
// hostile promotion server on loopback: a megabyte of records piled onto the slots, icons of
// 4096 x 4096, a progressive JPEG of a thousand scans and large pictures that must be scaled down.
// After a first lobby without a server (which loads the lobby's own pictures), the lobby is opened
// twice, first downloading the icons, then showing them from the cache. Each
// frame is timed on the game thread alone; the wait for transfers and decodings between frames is
// the runner's and is left out.
#include "bench/BenchReport.h"
#include "desktop/driver/Driver.h"
#include "desktop/driver/TempDir.h"
#include "engine/base/Log.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "lobby/UIDating.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/LoopbackServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int FRAMES_PER_OPEN = 90;

using Clock = std::chrono::steady_clock;

// Ten slots of page 0, each its own hostile icon, then a megabyte of records on the same slots.
std::string pileReply(const std::string& base, bool named) {
    const char* icons[] = {"huge", "scans", "big", "wide", "huge", "scans", "big", "wide", "huge", "scans"};
    std::string reply = "[";
    // Up to the lobby's cap on a reply's size, with room for the ten records.
    while (reply.size() < UIDating::MAX_REPLY_BYTES - 4096) {
        reply +=
            named ? R"({"posid": 0, "packagename": "app.pile", "iconurl": ")" + base + "/icons/huge.png\"},"
                  : "{},";
    }
    for (int slot = 0; slot < 10; ++slot) {
        reply += R"({"posid": )" + std::to_string(slot) + R"(, "packagename": "app.s)" +
                 std::to_string(slot) + R"(", "iconurl": ")" + base + "/icons/" + icons[slot] +
                 std::to_string(slot) + ".png\"}";
        reply += slot < 9 ? "," : "]";
    }
    return reply;
}

std::string padded(std::string bytes, size_t size = 6000) {
    bytes.resize(std::max<size_t>(bytes.size(), size), '\0');
    return bytes;
}

// One large icon named by twenty records, the slots of both pages.
std::string sharedIconReply(const std::string& base) {
    std::string reply = "[";
    for (int posid : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}) {
        reply += R"({"posid": )" + std::to_string(posid) + R"(, "packagename": "app.s)" +
                 std::to_string(posid) + R"(", "iconurl": ")" + base + "/icons/heavy.png\"}";
        reply += posid < 29 ? "," : "]";
    }
    return reply;
}

// The longest of the frames after the lobby opens (the opening tap's frame included), in seconds.
double longestFrame(Driver& driver) {
    tb::Director& director = tb::Director::instance();
    auto timed = [](auto&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    driver.down({900, 270});
    driver.stepFrames(1);
    double longest = timed([&] { driver.up({900, 270}); });
    for (int i = 0; i < FRAMES_PER_OPEN; ++i) {
        tb::HttpClient::instance().awaitTransfers(5);
        tb::TextureLoader::instance().awaitIdle(5);
        longest = std::max(longest, timed([&] { director.step(Driver::FRAME); }));
    }
    driver.run("tap-tag 13");
    driver.stepFrames(2);
    return longest;
}

} // namespace

int main() {
    tb::LogCapture::instance().setEchoToStderr(false);
    std::map<std::string, std::string> pictures = {
        {"huge", padded(hostile::largePng(4096, 4096))},
        {"scans", padded(hostile::progressiveJpeg(256, 256, 4).bytes)},
        {"big", padded(hostile::progressiveJpeg(1024, 1024, -1).bytes)},
        {"wide", padded(hostile::largePng(1024, 512))},
        {"heavy", padded(hostile::largePng(1024, 1024), 7'400'000)},
    };
    LoopbackServer server;
    server.routes().Get(R"(/icons/([a-z]+)\d*\.png)",
                        [&](const httplib::Request& req, httplib::Response& res) {
                            auto it = pictures.find(req.matches[1]);
                            if (it == pictures.end()) {
                                res.status = 404;
                                return;
                            }
                            res.set_content(it->second, "image/png");
                        });
    // Made once the server's address is known, before the first request.
    std::string replies[3];
    for (int i = 0; i < 3; ++i) {
        server.routes().Get("/r" + std::to_string(i) + "/mogame_do.jsp",
                            [&, i](const httplib::Request&, httplib::Response& res) {
                                res.set_content(replies[i], "application/json");
                            });
    }
    if (!server.start()) {
        std::fprintf(stderr, "lobby: no loopback port\n");
        return 1;
    }
    replies[0] = pileReply(server.base(), false);
    replies[1] = pileReply(server.base(), true);
    replies[2] = sharedIconReply(server.base());
    // The longest frame of each reply, downloading or from the cache.
    double longest[3] = {};
    for (int i = 0; i < 3; ++i) {
        std::optional<TempDir> dir = TempDir::create("tambre-bench-");
        if (!dir) return 1;
        RunOptions options;
        options.writable = dir->path();
        // A first lobby without a server loads the lobby's own pictures, which any first lobby
        // decodes; the frames measured are those of the hostile server's lobbies after it.
        options.server = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort());
        Driver::Setup setup;
        setup.recordTrace = false;
        std::string error;
        std::unique_ptr<Driver> driver = Driver::start(options, setup, &error);
        if (!driver) {
            std::fprintf(stderr, "lobby: %s\n", error.c_str());
            return 1;
        }
        const double opening = longestFrame(*driver);
        UIDating::setServerBase(server.base() + "/r" + std::to_string(i));
        const double downloading = longestFrame(*driver);
        const double cached = longestFrame(*driver);
        std::printf("lobby: reply %d%s, longest frame %.1f ms downloading, %.1f ms from the cache (the first "
                    "lobby without a server: %.1f ms)\n",
                    i, i == 2 ? " (one 7.4 MB icon in 20 records)" : "", downloading * 1e3, cached * 1e3,
                    opening * 1e3);
        longest[i] = std::max(downloading, cached);
    }
    reportBench("lobby_longest_frame", std::max(longest[0], longest[1]) / Driver::FRAME, 3, true);
    // One download for the twenty records, its body written off the game thread.
    reportBench("lobby_shared_large_icon_longest_frame", longest[2] / Driver::FRAME, 3, true);
    return 0;
}
