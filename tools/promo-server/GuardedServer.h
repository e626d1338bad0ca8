#pragma once
// An httplib server that reads each request's head itself before httplib sees it: the head has a
// line and byte cap (431 when over) and the whole request one deadline, so a client that sends
// slowly or without end holds a worker for a bounded time only, and there are many more workers
// than a few such clients need. One request a connection. Every wait ends soon after stop().
#include <httplib.h>

#include <functional>
#include <string>

namespace promo {

struct RequestLimits {
    size_t maxHeaderLines = 100;
    size_t maxHeadBytes = 16 * 1024;
    int requestSeconds = 5; // the head and the body, from the connection's start
    int replySeconds = 30;  // writing the reply, from the connection's start
    size_t workers = 128;
    int backlog = 512; // connections waiting to be accepted
};

class GuardedServer : public httplib::Server {
  public:
    GuardedServer(RequestLimits limits, std::function<void(const std::string&)> log);

    const RequestLimits& limits() const { return limits_; }
    // httplib listens with a backlog of 5: a burst of connections fills it, and the next client's
    // connection waits a second for its retry. Called once bound, this listens with a longer one.
    bool widenBacklog();

  private:
    bool process_and_close_socket(socket_t sock) override;
    bool stopping() const { return svr_sock_ == INVALID_SOCKET; }

    RequestLimits limits_;
    std::function<void(const std::string&)> log_;
};

} // namespace promo
