// ctest labels: threads
// The HTTP client against a loopback server: handlers on the game thread inside step, the target kept
// until its handler ran, the safe defaults (body cap, redirects, protocols, time-outs) and pending
// requests abandoned at once.
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace tb;

namespace {

// Reports its own lifetime through a flag owned by the test, so the test can ask whether the
// object is gone without touching it. The flag must outlive the object, whose destructor writes to
// it.
struct Target : Ref {
    explicit Target(bool* alive) : alive_(alive) { *alive_ = true; }
    ~Target() override { *alive_ = false; }
    bool* alive_;
};

// A copy of what the handler was given, so a test can check it after the response itself is gone.
// Tests hold it in an optional: empty means that no handler has run.
struct Outcome {
    bool succeed = false;
    long code = -1;
    std::string body, error;
    std::thread::id thread;
};

// The client, the director and the trace are single instances shared by all tests, so they are
// reset around each one. Each test has its own loopback server.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::instance().reset();
        HttpClient::instance().reset();
        Trace::instance().clear();
        auto& r = server_.routes();
        r.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        // 20 MiB is over both caps used below, 1 MiB and the default of 8388608 bytes.
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(20 * 1024 * 1024, 'x'), "application/octet-stream");
        });
        r.Get("/chunked-big", [](const httplib::Request&, httplib::Response& res) {
            // No length up front: the cap must hold while the body streams in.
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t sent, httplib::DataSink& sink) {
                                                 // The body ends after 4 MiB, sent as 64 blocks of 64
                                                 // KiB, so a client that ignored its cap would get a
                                                 // complete response and the test would see a
                                                 // success.
                                                 if (sent >= 4 * 1024 * 1024) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string block(64 * 1024, 'y');
                                                 // A failed write returns false, which ends the
                                                 // stream once the client has hung up.
                                                 return sink.write(block.data(), block.size());
                                             });
        });
        // The number is how many redirects are still to come: /hop/3 leads through 2 and 1 to 0,
        // which answers, so it takes exactly three redirects.
        r.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("landed", "text/plain");
                return;
            }
            res.set_redirect("/hop/" + std::to_string(left - 1));
        });
        r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        r.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            server_.stall(20);
            res.set_content("late", "text/plain");
        });
        // The routes are registered before the server starts, so no request can arrive while they
        // are being added.
        ASSERT_TRUE(server_.start());
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the client gives up its
        // transfers while the server still exists.
        HttpClient::instance().reset();
        Director::instance().reset();
    }

    // Sends a GET and keeps what its handler saw.
    void get(const std::string& url, std::optional<Outcome>& out,
             size_t cap = HttpRequest::DEFAULT_MAX_BODY_BYTES, Ref* target = nullptr) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag("t");
        request->setMaxBodyBytes(cap);
        // The handler writes through a reference to the caller's optional, which must stay alive
        // until the handler ran or the client was reset. The body is copied out of the response
        // here.
        request->setResponseCallback(target, [&out](HttpClient*, HttpResponse* response) {
            out = Outcome{response->succeed, response->responseCode,
                          std::string(response->data.begin(), response->data.end()), response->errorBuffer,
                          std::this_thread::get_id()};
        });
        HttpClient::instance().send(request);
    }
    // Lets the transfers finish, then one frame delivers their handlers.
    void settle() {
        // A fatal assertion in a helper leaves only the helper, without running the frame. The
        // tests therefore check their outcome again before they read it.
        ASSERT_TRUE(HttpClient::instance().awaitTransfers(10));
        Director::instance().step(1.0 / 60);
    }

    LoopbackServer server_;
};

TEST_F(HttpClientTest, HandlerRunsOnTheGameThreadInsideStepAndTheTraceShowsBothEnds) {
    std::optional<Outcome> out;
    get(server_.base() + "/hello", out);
    ASSERT_TRUE(HttpClient::instance().awaitTransfers(10));
    // The transfer is complete by now, so an empty outcome shows that finishing it does not call
    // the handler; the frame does.
    EXPECT_FALSE(out) << "delivered before the frame";
    Director::instance().step(1.0 / 60);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->succeed);
    EXPECT_EQ(out->code, 200);
    EXPECT_EQ(out->body, "hello");
    EXPECT_EQ(out->thread, std::this_thread::get_id());
    // The response line holds the status, the body's length and the URL: "200 5" is status 200 and
    // the five bytes of "hello".
    const auto& lines = Trace::instance().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "http: GET " + server_.base() + "/hello tag=t"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "http: response 200 5 " + server_.base() + "/hello"),
              lines.end());
    // A request counts as pending until its handler ran, so delivery brings the count back to
    // zero.
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
}

// A URL from outside cannot give the trace line fields of its own: spaces, controls and bytes beyond
// ASCII are percent-encoded in both lines.
TEST_F(HttpClientTest, TheTraceLinesEncodeWhatWouldForgeAField) {
    std::optional<Outcome> out;
    get(server_.base() + "/a b tag=forged\xe2\x80\xa8http: GET\x1b[2J", out);
    settle();
    ASSERT_TRUE(out);
    // Each space becomes %20, the three bytes of \xe2\x80\xa8 are encoded one by one, and the
    // escape byte becomes %1B. Printable characters such as "=", ":" and "[" stay as they are;
    // without a raw space before it, "tag=" cannot pass for a field.
    const std::string shown = server_.base() + "/a%20b%20tag=forged%E2%80%A8http:%20GET%1B[2J";
    const auto& lines = Trace::instance().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "http: GET " + shown + " tag=t"), lines.end());
    // The server has no route for this path, so the line is matched by its start and its end and
    // the status between them is left open.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) {
                                return line.starts_with("http: response ") && line.ends_with(" " + shown);
                            }),
              1);
}

TEST_F(HttpClientTest, TheRequestKeepsItsTargetUntilTheHandlerRan) {
    bool alive = false;
    std::optional<Outcome> out;
    {
        auto* target = new Target(&alive);
        get(server_.base() + "/hello", out, HttpRequest::DEFAULT_MAX_BODY_BYTES, target);
        target->release(); // only the request holds it now
    }
    // The creator's reference is already given up, so the object lives only because the request
    // holds it.
    EXPECT_TRUE(alive);
    settle();
    EXPECT_TRUE(out);
    // The frame that ran the handler also let the request go, and the target with it.
    EXPECT_FALSE(alive);
}

TEST_F(HttpClientTest, FailuresAreReportedWithTheirReason) {
    // An empty error means that some reason must be given but its wording is left open.
    struct Case {
        std::string url;
        size_t cap;
        long code;
        std::string error, body;
    };
    const std::string base = server_.base();
    // The code is the last status received, even where the transfer then failed: 200 for a body
    // over its cap, 302 for a redirect that was not followed, 0 where no HTTP answer came. The 404
    // keeps its body "nope", while a body over the cap is dropped whole, not cut to 1048576 bytes.
    const Case cases[] = {
        {base + "/missing", HttpRequest::DEFAULT_MAX_BODY_BYTES, 404, "HTTP status 404", "nope"},
        {base + "/big", 1024 * 1024, 200, "body over 1048576 bytes", ""},
        {base + "/big", HttpRequest::DEFAULT_MAX_BODY_BYTES, 200, "body over 8388608 bytes", ""},
        {base + "/chunked-big", 1024 * 1024, 200, "body over 1048576 bytes", ""},
        {base + "/hop/4", HttpRequest::DEFAULT_MAX_BODY_BYTES, 302, "", ""},
        {base + "/to-file", HttpRequest::DEFAULT_MAX_BODY_BYTES, 302, "", ""},
        {"file:///etc/passwd", HttpRequest::DEFAULT_MAX_BODY_BYTES, 0, "", ""},
        {"ftp://127.0.0.1/x", HttpRequest::DEFAULT_MAX_BODY_BYTES, 0, "", ""},
        {"http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/",
         HttpRequest::DEFAULT_MAX_BODY_BYTES, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<Outcome> out;
        get(c.url, out, c.cap);
        settle();
        ASSERT_TRUE(out);
        EXPECT_FALSE(out->succeed);
        EXPECT_EQ(out->code, c.code);
        EXPECT_FALSE(out->error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(out->error, c.error);
        }
        EXPECT_EQ(out->body, c.body);
    }
}

// The upper edge of what is allowed: three redirects succeed here, and /hop/4 among the failures
// above shows that a fourth is refused.
TEST_F(HttpClientTest, ThreeRedirectsAreFollowed) {
    std::optional<Outcome> out;
    get(server_.base() + "/hop/3", out);
    settle();
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->succeed);
    EXPECT_EQ(out->body, "landed");
}

TEST_F(HttpClientTest, AStalledTransferEndsAtItsTimeOut) {
    // These limits must run out before the wait in settle does, or the transfer would still be
    // open and no frame would deliver its failure.
    HttpClient::instance().setTimeouts(500, 300);
    std::optional<Outcome> out;
    get(server_.base() + "/stall", out);
    settle();
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->succeed);
    EXPECT_EQ(out->code, 0);
}

TEST_F(HttpClientTest, ResetAbandonsPendingRequestsAtOnceAndLetsTheirTargetsGo) {
    bool alive = false;
    std::optional<Outcome> out;
    auto* target = new Target(&alive);
    get(server_.base() + "/stall", out, HttpRequest::DEFAULT_MAX_BODY_BYTES, target);
    target->release();
    // A frame during the stall has nothing to deliver and must not wait for the transfer.
    Director::instance().step(1.0 / 60);
    EXPECT_FALSE(HttpClient::instance().awaitTransfers(0.2)); // still stalled, the game thread went on
    EXPECT_EQ(HttpClient::instance().pendingCount(), 1u);
    const auto before = std::chrono::steady_clock::now();
    HttpClient::instance().reset();
    // Far below the 30 s time-out: nothing waited for the stalled transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    // No frame has run since the reset, so the reset itself released the request and its target.
    EXPECT_FALSE(alive);
    // A frame after the reset would bring out a response left in a queue; the outcome must stay
    // empty.
    Director::instance().step(1.0 / 60);
    EXPECT_FALSE(out);
    // The client still works afterwards.
    get(server_.base() + "/hello", out);
    settle();
    EXPECT_TRUE(out && out->succeed);
}

} // namespace
