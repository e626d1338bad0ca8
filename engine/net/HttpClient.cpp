/*
 * Carries GET requests from the game thread to worker threads and their results back. send() keeps
 * the request in pending_ under an id and queues a copy of what the transfer needs; a worker
 * fetches the URL, runs the body reader and hands a closure to the Director, whose next step calls
 * deliver() to match the id and run the handler. The job queue and the in-flight count are guarded
 * by mutex_, while pending_ is touched on the game thread alone.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/JobQueue.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"

#include <curl/curl.h>

#include <chrono>

namespace tb {

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
    // The workers' transfers must be gone before libcurl's global state is torn down.
    stopWorkers();
    pending_.clear();
    curl_global_cleanup();
}

void HttpClient::setTimeouts(long connectMs, long transferMs) {
    connectMs_ = connectMs;
    transferMs_ = transferMs;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Trace::instance().emit("http: GET " + traceUrl(request->getUrl()) +
                           " tag=" + traceUrl(request->getTag()));
    // reset() leaves nextId_ alone, so ids are not reused and a response queued before a reset
    // finds no entry in pending_ afterwards.
    const uint64_t id = nextId_++;
    pending_[id] = request;
    if (workers_.empty()) startWorkers();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({id,
                         request->getUrl(),
                         {connectMs_, transferMs_, request->getMaxBodyBytes()},
                         request->getBodyReader()});
        ++inFlight_;
    }
    wake_.notify_one();
}

void HttpClient::startWorkers() {
    stopping_ = false;
    for (int i = 0; i < WORKERS; ++i) {
        auto worker = std::make_unique<Worker>();
        Worker& w = *worker;
        // The Worker lives on the heap, so its address holds when the vector grows and the
        // reference its thread captures stays valid.
        workers_.push_back(std::move(worker));
        w.thread = std::thread([this, &w] { workerLoop(w); });
    }
}

void HttpClient::workerLoop(Worker& worker) {
    for (;;) {
        std::optional<Job> next = waitForJob(mutex_, wake_, stopping_, jobs_);
        if (!next) return;
        Job& job = *next;
        TransferResult result = worker.transfer.get(job.url, job.limits);
        if (result.abandoned) return;
        std::shared_ptr<HttpBodyReading> reading = job.reader ? job.reader(result.body) : nullptr;
        // Only plain data crosses threads: the request itself stays on the game thread.
        Director::instance().runOnGameThread(
            [this, id = job.id, result = std::move(result), reading = std::move(reading)]() mutable {
                deliver(id, std::move(result), std::move(reading));
            });
        {
            // Lowered after the response is queued, so that awaitTransfers() does not count a
            // transfer as done while its response has yet to reach the game thread's queue.
            std::lock_guard<std::mutex> lock(mutex_);
            --inFlight_;
        }
        idle_.notify_all();
    }
}

bool HttpClient::awaitTransfers(double maxSeconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return inFlight_ == 0; });
}

void HttpClient::deliver(uint64_t id, TransferResult result, std::shared_ptr<HttpBodyReading> reading) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return; // abandoned
    // Taken out of the map before the handler runs, since the handler may change pending_ by
    // calling send(); this local reference keeps the request alive until it returns.
    RefPtr<HttpRequest> request = std::move(it->second);
    pending_.erase(it);
    Trace::instance().emit("http: response " + std::to_string(result.responseCode) + " " +
                           std::to_string(result.body.size()) + " " + traceUrl(request->getUrl()));
    HttpResponse response{request.get(),          result.succeed,          result.responseCode,
                          std::move(result.body), std::move(result.error), std::move(reading)};
    request->deliver(this, &response);
}

void HttpClient::stopWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        inFlight_ = 0;
        for (auto& worker : workers_)
            worker->transfer.abandon();
    }
    wake_.notify_all();
    // Joined without holding mutex_, because a worker that has just finished a transfer locks it
    // before it can exit.
    for (auto& worker : workers_)
        worker->thread.join();
    workers_.clear();
}

void HttpClient::reset() {
    stopWorkers();
    pending_.clear();
    connectMs_ = CONNECT_TIMEOUT_MS;
    transferMs_ = TRANSFER_TIMEOUT_MS;
}

namespace {

const ResetOnRestart resetHttpClient(engineResets(), ResetStage::Requests, "HttpClient", [] {
    // Pending requests are abandoned, not waited for; their targets go with the scenes.
    HttpClient::instance().reset();
});

} // namespace

} // namespace tb
