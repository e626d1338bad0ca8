// The promotion server under a crowd on loopback: 1000 connections that send nothing and 64 that
// send their head a byte at a time, while normal clients ask for the app list and an icon. The
// figure is the slowest normal request against one second; it stops by itself after a few seconds.
#include "PromoServer.h"
#include "bench/BenchReport.h"
#include "desktop/driver/TempDir.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int IDLE = 1000, SLOW = 64, NORMAL = 40;

using Clock = std::chrono::steady_clock;

// Gives the caller a descriptor it must close, or -1 on failure. The connect is blocking, so a
// returned connection is already established at the TCP level, though the server may not have
// accepted it yet.
int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

} // namespace

int main() {
    // Both ends of every connection live in this process.
    rlimit files{};
    // The 1064 crowd connections take two descriptors each, over 2100 in all, which is more than a
    // common soft limit of 1024. The soft limit is raised towards 8192 but not past the hard
    // limit, and it is never lowered: soft 1024 with hard 4096 gives 4096.
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 8192));
    setrlimit(RLIMIT_NOFILE, &files);

    std::optional<TempDir> dir = TempDir::create("tambre-promo-bench-");
    if (!dir) return 1;
    const std::string icons = dir->path() + "/icons";
    std::filesystem::create_directories(icons);
    std::ofstream(icons + "/a1.png") << std::string(64 * 1024, 'i');
    std::ofstream(dir->path() + "/apps.json")
        << R"([{"posid": 0, "packagename": "a.b", "iconurl": "/icons/a1.png"}])";

    promo::PromoServer server;
    server.setLog([](const std::string&) {});
    promo::ServerConfig config;
    // Port 0 lets the system pick a free port, so the clients below ask server.port() for the real
    // one.
    config.port = 0;
    config.appsFile = dir->path() + "/apps.json";
    config.iconsDir = icons;
    std::string error;
    if (!server.open(config, &error)) {
        std::fprintf(stderr, "promo: %s\n", error.c_str());
        return 1;
    }
    std::thread serving([&] { server.run(); });
    // Waits at most 500 times 2 ms, about one second, for the server thread to come up.
    for (int i = 0; i < 500 && !server.running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));

    std::vector<int> idle, slow;
    for (int i = 0; i < IDLE; ++i)
        if (int fd = connectTo(server.port()); fd >= 0) idle.push_back(fd);
    for (int i = 0; i < SLOW; ++i)
        if (int fd = connectTo(server.port()); fd >= 0) slow.push_back(fd);
    std::atomic<bool> done = false;
    // The thread reads slow without a lock. That holds because the vector is filled before the
    // thread starts and left alone until it is joined.
    std::thread trickle([&] {
        // The head has no blank line, so it never completes. After its 61 bytes, about 3 s at one
        // byte every 50 ms, it starts over, and the repeated text only lengthens the last header.
        const std::string head = "GET /mogame_do.jsp?Action=getMore HTTP/1.1\r\nHost: x\r\nX-Slow: ";
        for (size_t at = 0; !done; ++at) {
            // MSG_NOSIGNAL matters when the server has dropped a slow connection: without it the
            // send could raise SIGPIPE and end the whole bench.
            for (int fd : slow)
                send(fd, head.data() + at % head.size(), 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // Let the crowd be accepted first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    double slowest = 0;
    int failed = 0;
    for (int i = 0; i < NORMAL; ++i) {
        // A new client each time, so the measured time includes connecting through the crowd and
        // not only the reply.
        httplib::Client client("127.0.0.1", server.port());
        client.set_connection_timeout(10);
        client.set_read_timeout(10);
        const auto start = Clock::now();
        auto reply = client.Get(i % 2 ? "/icons/a1.png" : "/mogame_do.jsp?Action=getMore");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!reply || reply->status != 200) ++failed;
        // A failed request counts as 10 s whatever it really took, so a single failure puts the
        // figure at 10 against a target of 1.
        slowest = std::max(slowest, reply && reply->status == 200 ? seconds : 10.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The trickle thread must be joined before the descriptors are closed, or it could send into a
    // closed or reused one.
    done = true;
    trickle.join();
    for (int fd : idle)
        close(fd);
    for (int fd : slow)
        close(fd);
    server.stop();
    serving.join();
    std::printf(
        "promo: %zu idle and %zu slow connections open; slowest of %d normal requests %.1f ms, %d failed\n",
        idle.size(), slow.size(), NORMAL, slowest * 1e3, failed);
    reportBench("promo_busy_request_vs_1s", slowest / 1.0, 1, true);
    return 0;
}
