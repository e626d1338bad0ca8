#pragma once
// One HTTP GET: the URL, a tag for the trace, the largest body the caller accepts, and the handler
// that gets the response on the game thread. The request keeps the handler's target alive until the
// handler has run (or the request is abandoned).
#include "engine/base/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tb {

class HttpClient;
class HttpRequest;

// What a request's body reader made of the body on the worker thread; the handler casts it back.
struct HttpBodyReading {
    virtual ~HttpBodyReading() = default;
};

struct HttpResponse {
    HttpRequest* request = nullptr;
    // The transfer finished with a 2xx status and a body within the cap.
    bool succeed = false;
    long responseCode = 0; // 0 when no HTTP answer came
    std::vector<char> data;
    std::string errorBuffer; // why the request failed; empty on success
    // The body reader's result; null without a reader.
    std::shared_ptr<HttpBodyReading> reading;
};

class HttpRequest : public Ref {
  public:
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;
    // Runs on the worker thread with the body (empty when the request failed), so costly reading
    // (a long reply's parse) stays off the game thread. It must touch nothing the game thread owns.
    using BodyReader = std::function<std::shared_ptr<HttpBodyReading>(const std::vector<char>& body)>;
    static constexpr size_t DEFAULT_MAX_BODY_BYTES = size_t(8) * 1024 * 1024;

    static HttpRequest* create(); // autoreleased

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    // A longer body fails the request and is dropped.
    void setMaxBodyBytes(size_t bytes) { maxBody_ = bytes; }
    size_t getMaxBodyBytes() const { return maxBody_; }
    void setBodyReader(BodyReader reader) { reader_ = std::move(reader); }
    const BodyReader& getBodyReader() const { return reader_; }
    // The target (may be null) is retained until the handler has run.
    void setResponseCallback(Ref* target, Callback callback);
    // Runs the handler once, then lets the target go.
    void deliver(HttpClient* client, HttpResponse* response);

  private:
    HttpRequest() = default;
    std::string url_, tag_;
    size_t maxBody_ = DEFAULT_MAX_BODY_BYTES;
    RefPtr<Ref> target_;
    Callback callback_;
    BodyReader reader_;
};

} // namespace tb
