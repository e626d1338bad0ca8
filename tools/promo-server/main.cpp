// promo-server: the promotion server of the more-apps lobby.
//   promo-server [--bind ADDR] [--port N] [--apps FILE] [--icons DIR] [--public-base URL]
// Prints "promo-server: listening on URL" once it accepts requests; stops cleanly on SIGTERM or
// SIGINT. --help lists the options.
#include "PromoServer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Options as the help lists them.
const struct {
    const char* name;
    const char* does;
} OPTIONS[] = {
    {"--bind ADDR", "the address to listen on (default 127.0.0.1; 0.0.0.0 needs --public-base)"},
    {"--port N", "the port to listen on, 0 for any free one (default 8088)"},
    {"--apps FILE", "the apps file, a JSON array of records (default: the example in the source tree)"},
    {"--icons DIR", "the folder whose files are served as /icons/NAME (default: the example icons)"},
    {"--public-base URL", "where phones reach this server, for the icon URLs (default http://ADDR:PORT)"},
    {"--help", "print this help and exit"},
};

void usage(std::FILE* out) {
    std::fprintf(out, "usage: promo-server [--bind ADDR] [--port N] [--apps FILE] [--icons DIR] "
                      "[--public-base URL]\n");
}

void help() {
    usage(stdout);
    std::printf("\nServes the more-apps lobby's apps file and icons over HTTP.\n\noptions:\n");
    for (const auto& option : OPTIONS)
        std::printf("  %-18s %s\n", option.name, option.does);
    std::printf("  defaults: --apps %s --icons %s\n", PROMO_DEFAULT_APPS, PROMO_DEFAULT_ICONS);
}

enum class Parsed { Run, Help, Wrong };

Parsed parse(int argc, char** argv, promo::ServerConfig& config, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Parsed::Help;
        if (arg != "--bind" && arg != "--port" && arg != "--apps" && arg != "--icons" &&
            arg != "--public-base") {
            *error = "unknown option " + arg;
            return Parsed::Wrong;
        }
        if (i + 1 >= argc) {
            *error = arg + " needs a value";
            return Parsed::Wrong;
        }
        const std::string value = argv[++i];
        if (arg == "--bind") {
            config.bind = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end || port < 0 || port > 65535) {
                *error = "--port needs a number from 0 to 65535, got " + value;
                return Parsed::Wrong;
            }
            config.port = int(port);
        } else if (arg == "--apps") {
            config.appsFile = value;
        } else if (arg == "--icons") {
            config.iconsDir = value;
        } else {
            config.publicBase = value;
        }
    }
    return Parsed::Run;
}

// The stop signals write their number here; the waiting thread reads it. Nothing blocks them, so
// until the handler is set they stop the program at once.
int signalPipe[2] = {-1, -1};

void onSignal(int signal) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv) {
    promo::ServerConfig config;
    config.appsFile = PROMO_DEFAULT_APPS;
    config.iconsDir = PROMO_DEFAULT_ICONS;
    std::string error;
    switch (parse(argc, argv, config, &error)) {
    case Parsed::Help:
        help();
        return 0;
    case Parsed::Wrong:
        std::fprintf(stderr, "promo-server: %s\n", error.c_str());
        usage(stderr);
        return 2;
    case Parsed::Run:
        break;
    }

    // Each waiting connection holds a descriptor: take all the system allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    promo::PromoServer server;
    server.setLog([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!server.open(config, &error)) {
        std::fprintf(stderr, "promo-server: %s\n", error.c_str());
        return 1;
    }
    if (pipe2(signalPipe, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "promo-server: cannot set up the signal handler\n");
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::thread waiter([&] {
        unsigned char signal = 0;
        while (read(signalPipe[0], &signal, 1) < 0 && errno == EINTR) {
        }
        if (signal == 0) return; // the server ended by itself
        std::printf("promo-server: stopping on signal %d\n", signal);
        std::fflush(stdout);
        // A stop before the server listens would be lost.
        for (int i = 0; i < 200 && !server.running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.stop();
    });
    server.run();
    // run() also ends when the server fails; the waiter then needs a wake-up of its own.
    const unsigned char none = 0;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &none, 1);
    waiter.join();
    return 0;
}
