#pragma once
// A small HTTP server on 127.0.0.1 (a free port) for tests of the HTTP client and the lobby: routes
// answered by handlers, run on its own thread until the server is destroyed. Handlers that stall
// poll stopping() so the server can always stop.
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    httplib::Server& routes() { return server_; }
    // Starts listening; false when no port could be bound.
    bool start();
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool stopping() const { return stopping_; }
    // Stalls a handler until the server stops (at most the given seconds).
    void stall(double seconds) const;
    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

  private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};
