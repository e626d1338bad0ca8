/*
 * Serves one request per connection for httplib, with limits on the size of the head, its number
 * of lines and the time taken. process_and_close_socket first reads the head through one
 * GuardedStream; only a complete head within the limits goes on to process_request, through a
 * second stream that replays those bytes before it turns to the socket. An oversized head is
 * answered with 431, an unfinished one is closed without a reply. Both streams count their
 * deadlines from the same start, and their waits end early when the server stops.
 */
#include "GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace promo {

namespace {

using Clock = std::chrono::steady_clock;

// Waits are cut into slices so that a stopping server is noticed soon.
constexpr int SLICE_MS = 100;

// For another address family the text is empty and the port keeps the caller's value.
std::string address(const sockaddr_storage& addr, int* port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(addr);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        *port = ntohs(in.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(addr);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        *port = ntohs(in6.sin6_port);
    }
    return text;
}

// The connection as httplib reads and writes it: first the bytes read with the head, then the
// socket, every wait bounded by the connection's deadlines.
class GuardedStream : public httplib::Stream {
  public:
    GuardedStream(int sock, std::string buffered, Clock::time_point readUntil, Clock::time_point writeUntil,
                  std::function<bool()> stopping)
        : sock_(sock), buffered_(std::move(buffered)), readUntil_(readUntil), writeUntil_(writeUntil),
          stopping_(std::move(stopping)) {}

    // Whether events came on the socket before the deadline (false once the server stops).
    bool wait(short events, Clock::time_point until) const {
        for (;;) {
            if (stopping_()) return false;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd fd{sock_, events, 0};
            // With 250 ms left this polls for 100, 100 and then about 50 ms, looking at stopping_
            // before each slice. A slice that runs out returns 0 and goes round again, as does an
            // interrupted one.
            const int ready = ::poll(&fd, 1, int(std::min<long long>(left, SLICE_MS)));
            // A hang-up or socket error also counts as ready; the recv or send that follows then
            // reports it.
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
        }
    }

    bool is_readable() const override { return offset_ < buffered_.size() || wait(POLLIN, readUntil_); }
    bool is_writable() const override { return wait(POLLOUT, writeUntil_); }

    // Buffered bytes are handed out first and never mixed with socket bytes in one call, so a
    // short result is normal. A missed deadline gives -1, a connection closed by the peer 0.
    ssize_t read(char* ptr, size_t size) override {
        if (offset_ < buffered_.size()) {
            const size_t n = std::min(size, buffered_.size() - offset_);
            std::copy_n(buffered_.data() + offset_, n, ptr);
            offset_ += n;
            return ssize_t(n);
        }
        if (!wait(POLLIN, readUntil_)) return -1;
        return ::recv(sock_, ptr, size, 0);
    }

    using httplib::Stream::write;
    // MSG_NOSIGNAL makes a write to a closed connection fail with an error instead of raising
    // SIGPIPE, which would by default end the process. Fewer bytes than size may be sent.
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t length = sizeof addr;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) ip = address(addr, &port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t length = sizeof addr;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) ip = address(addr, &port);
    }

    socket_t socket() const override { return sock_; }

  private:
    int sock_;
    std::string buffered_;
    size_t offset_ = 0;
    Clock::time_point readUntil_, writeUntil_;
    std::function<bool()> stopping_;
};

enum class Head { Complete, TooLarge, Unfinished };

// Reads until the blank line that ends the head, within the limits; the bytes read are in *bytes.
Head readHead(GuardedStream& stream, const RequestLimits& limits, std::string* bytes) {
    char chunk[4096];
    size_t lines = 0;
    while (bytes->size() <= limits.maxHeadBytes) {
        const ssize_t n = stream.read(chunk, sizeof chunk);
        if (n <= 0) return Head::Unfinished;
        const size_t from = bytes->size();
        bytes->append(chunk, size_t(n));
        // Only the new bytes are scanned, but the test for a blank line looks back into earlier
        // ones, so a line ending split between two reads is still found.
        for (size_t i = from; i < bytes->size(); ++i) {
            if ((*bytes)[i] != '\n') continue;
            const bool blank = (i >= 1 && (*bytes)[i - 1] == '\n') ||
                               (i >= 2 && (*bytes)[i - 1] == '\r' && (*bytes)[i - 2] == '\n');
            // The limit applies to the head alone. Bytes behind the blank line, such as the start
            // of a body, may exceed it and stay in *bytes for the next stream.
            if (blank) return i + 1 <= limits.maxHeadBytes ? Head::Complete : Head::TooLarge;
            // The request line and the header lines.
            if (++lines > limits.maxHeaderLines + 1) return Head::TooLarge;
        }
    }
    return Head::TooLarge;
}

// Reads and drops what the client still sends for a moment, so that it gets the reply before the
// connection closes instead of a reset.
void drain(GuardedStream& stream, Clock::time_point until) {
    char chunk[4096];
    size_t dropped = 0;
    // Both bounds are needed: the deadline stops a slow sender, the byte count a fast one.
    while (dropped < 1024 * 1024 && stream.wait(POLLIN, until)) {
        const ssize_t n = ::recv(stream.socket(), chunk, sizeof chunk, 0);
        if (n <= 0) return;
        dropped += size_t(n);
    }
}

} // namespace

GuardedServer::GuardedServer(RequestLimits limits, std::function<void(const std::string&)> log)
    : limits_(limits), log_(std::move(log)) {
    // httplib calls this when it starts listening and takes ownership of the pool.
    new_task_queue = [this] { return new httplib::ThreadPool(limits_.workers); };
}

// Calls listen again on the server's socket to replace the backlog httplib chose. Before the
// socket exists it returns false.
bool GuardedServer::widenBacklog() {
    return svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, limits_.backlog) == 0;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    const Clock::time_point start = Clock::now();
    const auto stopping = [this] { return this->stopping(); };
    bool answered = false;
    {
        GuardedStream reader(sock, "", start + std::chrono::seconds(limits_.requestSeconds),
                             start + std::chrono::seconds(limits_.replySeconds), stopping);
        std::string head;
        const Head state = readHead(reader, limits_, &head);
        if (state == Head::TooLarge) {
            std::string ip;
            int port = 0;
            reader.get_remote_ip_and_port(ip, port);
            log_("promo-server: " + ip + " request head over " + std::to_string(limits_.maxHeaderLines) +
                 " header lines or " + std::to_string(limits_.maxHeadBytes) + " bytes: 431");
            // The reply goes out before the drain, and shutting down only the sending side tells
            // the client that it is complete while its remaining bytes can still be read.
            reader.write("HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\n"
                         "Connection: close\r\n\r\n");
            ::shutdown(sock, SHUT_WR);
            drain(reader, Clock::now() + std::chrono::seconds(1));
        } else if (state == Head::Complete) {
            // Takes over the head and any body bytes read with it. The deadlines are the reader's,
            // so time spent on the head is not given back.
            GuardedStream stream(sock, std::move(head), start + std::chrono::seconds(limits_.requestSeconds),
                                 start + std::chrono::seconds(limits_.replySeconds), stopping);
            bool closed = false;
            // The true asks httplib to close after this reply, so no second request is read from
            // the connection.
            answered = process_request(stream, true, closed, nullptr);
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return answered;
}

} // namespace promo
