// promo-server: the promotion server of the more-apps lobby.
//   promo-server [--bind ADDR] [--port N] [--apps FILE] [--icons DIR] [--public-base URL]
// Prints "promo-server: listening on URL" once it accepts requests; stops cleanly on SIGTERM or
// SIGINT.
#include "PromoServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: promo-server [--bind ADDR] [--port N] [--apps FILE] [--icons DIR] "
                 "[--public-base URL]\n"
                 "  defaults: --bind 127.0.0.1 --port 8088 --apps %s --icons %s\n",
                 PROMO_DEFAULT_APPS, PROMO_DEFAULT_ICONS);
}

bool parse(int argc, char** argv, promo::ServerConfig& config) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--bind") {
            config.bind = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (*end || port < 0 || port > 65535) return false;
            config.port = int(port);
        } else if (arg == "--apps") {
            config.appsFile = value;
        } else if (arg == "--icons") {
            config.iconsDir = value;
        } else if (arg == "--public-base") {
            config.publicBase = value;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    promo::ServerConfig config;
    config.appsFile = PROMO_DEFAULT_APPS;
    config.iconsDir = PROMO_DEFAULT_ICONS;
    if (!parse(argc, argv, config)) {
        usage();
        return 2;
    }
    // The signals go to one waiting thread, which stops the server; every other thread blocks them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    promo::PromoServer server;
    server.setLog([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    std::string error;
    if (!server.open(config, &error)) {
        std::fprintf(stderr, "promo-server: %s\n", error.c_str());
        return 1;
    }
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        std::printf("promo-server: stopping on signal %d\n", signal);
        std::fflush(stdout);
        // A stop before the server listens would be lost.
        for (int i = 0; i < 200 && !server.running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.stop();
    });
    server.run();
    // run() also ends when the server fails; the waiter then needs a signal of its own.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
