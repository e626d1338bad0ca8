#pragma once
// An httplib server that reads each request's head itself before httplib sees it. Heads are read
// by one thread that waits on every new connection at once, so idle or slow connections hold no
// worker: a worker is taken only by a request whose head has come whole. The head has a line and
// byte cap (431 when over) and the whole request one deadline; past the cap of waiting connections
// the one that waited longest is closed. Range headers are dropped, so a reply is never built of
// many ranges. One request a connection. Every wait ends soon after stop().
#include "RequestHead.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace promo {

struct RequestLimits {
    size_t maxHeaderLines = 100;
    size_t maxHeadBytes = 16 * 1024;
    int requestSeconds = 5; // the head and the body, from the connection's start
    int replySeconds = 30;  // writing the reply, from the connection's start
    size_t workers = 128;
    int backlog = 512;             // connections waiting to be accepted
    size_t maxWaitingHeads = 4096; // connections whose head has not come whole yet
};

class GuardedServer : public httplib::Server {
  public:
    GuardedServer(RequestLimits limits, std::function<void(const std::string&)> log);
    ~GuardedServer() override;

    const RequestLimits& limits() const { return limits_; }
    // httplib listens with a backlog of 5: a burst of connections fills it, and the next client's
    // connection waits a second for its retry. Called once bound, this listens with a longer one.
    bool widenBacklog();

  private:
    struct Arrival {
        int sock;
        std::chrono::steady_clock::time_point start;
    };
    struct Waiting {
        int sock;
        std::chrono::steady_clock::time_point start;
        HeadScanner head;
    };

    // Runs on httplib's accepting thread: hands the connection to the head reader.
    bool process_and_close_socket(socket_t sock) override;
    bool stopping() const { return svr_sock_ == INVALID_SOCKET; }
    void readHeads();
    // Reads what came on a waiting connection (when readable) and hands a finished head to a worker;
    // whether the connection is still waiting (false: handed over or closed).
    bool advance(Waiting& waiting, bool readable, std::chrono::steady_clock::time_point now);
    void answer(int sock, std::chrono::steady_clock::time_point start, std::string request);
    void refuse(int sock, std::chrono::steady_clock::time_point start);

    RequestLimits limits_;
    std::function<void(const std::string&)> log_;
    httplib::ThreadPool workers_;
    int wake_[2] = {-1, -1}; // a byte on it wakes the head reader
    std::mutex mutex_;
    std::vector<Arrival> arrivals_;
    bool quit_ = false;
    std::thread reader_;
};

} // namespace promo
