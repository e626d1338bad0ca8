#pragma once
// The engine's HTTP client: GET requests run by libcurl on a few worker threads; each response
// handler runs on the game thread inside Director::step. Nothing waits on a request: send() returns
// at once, and reset() (leaving the app, or a new run) abandons what is still pending, without its
// handler and without waiting for its time-outs. Traces "http: GET URL tag=TAG" when a request is
// sent and "http: response CODE BYTES URL" when its handler runs (the URL and tag percent-encoded
// where they hold spaces, controls or bytes beyond ASCII).
#include "engine/base/Ref.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpRequest.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tb {

class HttpClient {
  public:
    static constexpr int WORKERS = 4;
    static constexpr long CONNECT_TIMEOUT_MS = 10'000, TRANSFER_TIMEOUT_MS = 30'000;

    static HttpClient& instance();

    // Game thread. The request (and so its target) is kept until its handler has run.
    void send(HttpRequest* request);
    // Shorter time-outs for tests; reset() restores the defaults.
    void setTimeouts(long connectMs, long transferMs);
    // Requests sent whose handler has not run yet.
    size_t pendingCount() const { return pending_.size(); }
    // For the headless runner and tests only, never the game: blocks until every transfer in flight
    // has queued its response for the next step, or until the wall-clock budget is spent. True when
    // none is left in flight.
    bool awaitTransfers(double maxSeconds);
    // Abandons every pending request (their handlers never run, their targets are let go), stops the
    // workers at once and restores the defaults.
    void reset();

  private:
    struct Job {
        uint64_t id;
        std::string url;
        TransferLimits limits;
        HttpRequest::BodyReader reader;
    };
    struct Worker {
        std::thread thread;
        CurlTransfer transfer;
    };

    HttpClient();
    ~HttpClient();
    void startWorkers();
    void stopWorkers();
    void workerLoop(Worker& worker);
    void deliver(uint64_t id, TransferResult result, std::shared_ptr<HttpBodyReading> reading);

    // Game thread only.
    std::map<uint64_t, RefPtr<HttpRequest>> pending_;
    uint64_t nextId_ = 1;
    long connectMs_ = CONNECT_TIMEOUT_MS, transferMs_ = TRANSFER_TIMEOUT_MS;
    // Shared with the workers.
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    int inFlight_ = 0;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Worker>> workers_;
};

} // namespace tb
