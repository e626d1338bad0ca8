/*
 * Runs an HTTP server on its own thread, on a loopback port picked by the system. start() binds on
 * the caller's thread, so the port is known before the listening thread exists, then waits for the
 * server to run. The destructor raises the stopping flag first, which releases handlers waiting in
 * stall(), and then stops the server and joins the thread.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

LoopbackServer::LoopbackServer() {
    server_.set_read_timeout(2, 0);
    server_.set_write_timeout(2, 0);
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    if (!thread_.joinable()) return;
    // A stop before the server listens would be lost.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    server_.stop();
    thread_.join();
}

bool LoopbackServer::start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Gives up after 500 waits of 2 ms, about a second.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server_.is_running();
}

void LoopbackServer::stall(double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

int LoopbackServer::closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address holds port 0, which asks for a free port; getsockname reads back the one
    // chosen.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd); // nothing listens there now
    return ntohs(address.sin_port);
}
