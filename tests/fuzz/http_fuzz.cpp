// An HTTP response, as raw bytes from a server on loopback, through the engine's client up to the
// request's handler: the handler runs once, a success is a 2xx status with a body within the cap, a
// failure says why. Every connection (redirects too, whatever host they name) goes to the loopback
// server, which curl is given as its proxy.
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "tests/fuzz/FuzzSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

constexpr size_t CAP = 4096;

// Answers every connection with the current input, then closes it.
class RawServer {
  public:
    RawServer() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
            std::abort();
        port_ = ntohs(addr.sin_port);
        std::thread([this] { serve(); }).detach();
    }
    int port() const { return port_; }
    void setReply(std::string reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        reply_ = std::move(reply);
    }

  private:
    void serve() {
        for (;;) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            readRequest(client);
            std::string reply;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                reply = reply_;
            }
            for (size_t sent = 0; sent < reply.size();) {
                const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += size_t(n);
            }
            shutdown(client, SHUT_WR);
            readRequest(client); // until the client closes, so it reads the reply before a reset
            close(client);
        }
    }
    static void readRequest(int client) {
        char chunk[4096];
        std::string head;
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            pollfd fd{client, POLLIN, 0};
            if (poll(&fd, 1, 500) <= 0) return;
            const ssize_t n = recv(client, chunk, sizeof chunk, 0);
            if (n <= 0) return;
            head.append(chunk, size_t(n));
        }
    }

    int listener_ = -1, port_ = 0;
    std::mutex mutex_;
    std::string reply_;
};

RawServer& server() {
    static RawServer* instance = [] {
        auto* s = new RawServer;
        const std::string proxy = "http://127.0.0.1:" + std::to_string(s->port());
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            setenv(name, proxy.c_str(), 1);
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
        return s;
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int setUp = fuzz::quiet();
    (void)setUp;
    RawServer& raw = server();
    raw.setReply(fuzz::text(data, size));
    tb::HttpClient& client = tb::HttpClient::instance();
    client.setTimeouts(2000, 3000);
    int calls = 0;
    tb::HttpRequest* request = tb::HttpRequest::create();
    request->setUrl("http://127.0.0.1:" + std::to_string(raw.port()) + "/mogame_do.jsp?Action=getMore");
    request->setTag("fuzz");
    request->setMaxBodyBytes(CAP);
    request->setResponseCallback(nullptr, [&calls](tb::HttpClient*, tb::HttpResponse* response) {
        ++calls;
        if (response->succeed && (response->responseCode < 200 || response->responseCode > 299 ||
                                  response->data.size() > CAP || !response->errorBuffer.empty()))
            std::abort();
        if (!response->succeed && response->errorBuffer.empty()) std::abort();
    });
    client.send(request);
    if (!client.awaitTransfers(8)) std::abort();
    tb::Director::instance().step(1.0 / 60);
    if (calls != 1) std::abort();
    fuzz::settle();
    return 0;
}
