/*
 * Takes accepted connections from httplib, collects their request heads on one polling thread and
 * lets pool workers answer. process_and_close_socket puts a socket into arrivals_ under mutex_ and
 * wakes readHeads through a pipe; readHeads moves it to its own waiting list, and advance feeds
 * the HeadScanner until the head is complete or too large. Then answer or refuse runs on a worker
 * over a GuardedStream. A socket has one holder at a time, and the holder closes it or passes it
 * on. The start time travels with it, so time spent waiting counts towards the later deadlines.
 */
#include "GuardedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <stdexcept>

namespace promo {

namespace {

using Clock = std::chrono::steady_clock;

// Waits are cut into slices so that a stopping server is noticed soon.
constexpr int SLICE_MS = 100;

// An address of another family gives an empty string and leaves *port as it was.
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
        // The time left is worked out anew each round: with 250 ms to go it polls for 100, 100 and
        // about 50 ms, then gives up. A signal (EINTR) just starts another round.
        for (;;) {
            if (stopping_()) return false;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd fd{sock_, events, 0};
            const int ready = ::poll(&fd, 1, int(std::min<long long>(left, SLICE_MS)));
            // Errors and hang-ups also count as ready; the recv or send that follows reports them.
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
        }
    }

    // Bytes already buffered are readable even after the deadline or a stop.
    bool is_readable() const override { return offset_ < buffered_.size() || wait(POLLIN, readUntil_); }
    bool is_writable() const override { return wait(POLLOUT, writeUntil_); }

    ssize_t read(char* ptr, size_t size) override {
        // One call never mixes the two sources: with 300 bytes buffered and a size of 200, it
        // returns 200, then 100, and only then turns to the socket.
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
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        // MSG_NOSIGNAL makes a write to a closed connection fail with an error instead of raising
        // SIGPIPE, which would by default end the process.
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

// Reads and drops what the client still sends for a moment, so that it gets the reply before the
// connection closes instead of a reset.
void drain(GuardedStream& stream, Clock::time_point until) {
    char chunk[4096];
    size_t dropped = 0;
    // Bounded in bytes as well as time, so a client that keeps sending cannot hold the worker
    // beyond about 1 MiB.
    while (dropped < 1024 * 1024 && stream.wait(POLLIN, until)) {
        const ssize_t n = ::recv(stream.socket(), chunk, sizeof chunk, 0);
        if (n <= 0) return;
        dropped += size_t(n);
    }
}

void closeSocket(int sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

// Runs each task at once on the thread that hands it over.
class InlineQueue : public httplib::TaskQueue {
  public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

} // namespace

GuardedServer::GuardedServer(RequestLimits limits, std::function<void(const std::string&)> log)
    : limits_(limits), log_(std::move(log)), workers_(limits_.workers) {
    // Accepting only hands the connection over, so it needs no thread of its own.
    new_task_queue = [] { return new InlineQueue; };
    // Waiting connections must leave descriptors for the workers' files and new connections.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        // With a descriptor limit of 1024 and 128 workers, spare is 320 and at most 704 heads may
        // wait. A very low limit still leaves 16.
        const size_t spare = limits_.workers * 2 + 64;
        limits_.maxWaitingHeads =
            std::min(limits_.maxWaitingHeads,
                     size_t(files.rlim_cur) > spare + 16 ? size_t(files.rlim_cur) - spare : 16);
    }
    // Non-blocking at both ends: the reader can empty the pipe without hanging, and a writer that
    // finds it full need not wait, since the bytes in it already wake the reader.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("promo-server: no pipe");
    // Started last, because readHeads uses limits_ and wake_ without a lock.
    reader_ = std::thread([this] { readHeads(); });
}

// The order matters: the reader is joined first so that nothing more is queued, then the workers
// end, and the pipe closes last. arrivals_ is read here without mutex_, so the accepting thread
// must have finished before.
GuardedServer::~GuardedServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    [[maybe_unused]] ssize_t n = ::write(wake_[1], "q", 1);
    reader_.join();
    workers_.shutdown();
    for (const Arrival& arrival : arrivals_)
        closeSocket(arrival.sock);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

bool GuardedServer::widenBacklog() {
    // Calling listen again on a listening socket replaces its backlog. False when no socket is
    // bound.
    return svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, limits_.backlog) == 0;
}

// Despite the name, the socket stays open here. The arrival is stored before the wake byte is
// written, so a reader woken by that byte finds it.
bool GuardedServer::process_and_close_socket(socket_t sock) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        arrivals_.push_back({sock, Clock::now()});
    }
    [[maybe_unused]] ssize_t n = ::write(wake_[1], "a", 1);
    return true;
}

// Each round takes in new arrivals, trims the list, polls, then advances every connection once.
// waiting belongs to this thread alone and needs no lock.
void GuardedServer::readHeads() {
    std::deque<Waiting> waiting;
    std::vector<pollfd> fds;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (quit_) break;
            for (const Arrival& arrival : arrivals_)
                waiting.push_back(
                    {arrival.sock, arrival.start, HeadScanner(limits_.maxHeaderLines, limits_.maxHeadBytes)});
            arrivals_.clear();
        }
        // Over the cap, the connections that waited longest make room.
        while (waiting.size() > limits_.maxWaitingHeads) {
            closeSocket(waiting.front().sock);
            waiting.pop_front();
        }
        // The loop goes on after this, since stopping() also holds before the server is bound;
        // only quit_ or a failed poll ends it.
        if (stopping()) {
            for (const Waiting& w : waiting)
                closeSocket(w.sock);
            waiting.clear();
        }
        const Clock::time_point now = Clock::now();
        const auto deadline = std::chrono::seconds(limits_.requestSeconds);
        long long timeout = SLICE_MS;
        fds.assign(1, pollfd{wake_[0], POLLIN, 0});
        for (const Waiting& w : waiting) {
            fds.push_back({w.sock, POLLIN, 0});
            // Sleeps until the nearest deadline, at most one slice: with a limit of 5 s, a
            // connection 4.97 s old cuts the wait to 30 ms, and an overdue one to 0.
            timeout = std::min<long long>(
                timeout,
                std::max<long long>(
                    0,
                    std::chrono::duration_cast<std::chrono::milliseconds>(w.start + deadline - now).count()));
        }
        if (::poll(fds.data(), fds.size(), int(timeout)) < 0 && errno != EINTR) break;
        char chunk[4096];
        // Several arrivals may share one wake-up. One whose byte is swallowed here is already in
        // arrivals_ and is picked up next round.
        while (::read(wake_[0], chunk, sizeof chunk) > 0) {
        }
        // fds[i + 1] is waiting[i]: nothing was added or removed since the poll.
        std::deque<Waiting> kept;
        const Clock::time_point after = Clock::now();
        for (size_t i = 0; i < waiting.size(); ++i) {
            // kept preserves the order, so the front of the list stays the oldest, which the
            // trimming above relies on.
            if (advance(waiting[i], fds[i + 1].revents != 0, after)) kept.push_back(std::move(waiting[i]));
        }
        waiting.swap(kept);
    }
    for (const Waiting& w : waiting)
        closeSocket(w.sock);
}

bool GuardedServer::advance(Waiting& w, bool readable, Clock::time_point now) {
    if (readable) {
        char chunk[4096];
        // One read of at most 4096 bytes a round, so a busy client cannot keep the others waiting.
        const ssize_t got = ::recv(w.sock, chunk, sizeof chunk, MSG_DONTWAIT);
        // Zero means the client closed before its head was whole. The excepted errors only mean
        // nothing came yet.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            closeSocket(w.sock);
            return false;
        }
        if (got > 0) w.head.add(std::string_view(chunk, size_t(got)));
    }
    // Looked at before the deadline, so a head that completes just in time is still answered.
    switch (w.head.state()) {
    case HeadScanner::State::Complete:
        workers_.enqueue([this, sock = w.sock, start = w.start, request = w.head.take()]() mutable {
            answer(sock, start, std::move(request));
        });
        return false;
    case HeadScanner::State::TooLarge:
        workers_.enqueue([this, sock = w.sock, start = w.start] { refuse(sock, start); });
        return false;
    case HeadScanner::State::Unfinished:
        break;
    }
    // An overdue connection is closed without a reply.
    if (now >= w.start + std::chrono::seconds(limits_.requestSeconds)) {
        closeSocket(w.sock);
        return false;
    }
    return true;
}

void GuardedServer::answer(int sock, Clock::time_point start, std::string request) {
    const auto stop = [this] { return stopping(); };
    GuardedStream stream(sock, withoutRanges(request), start + std::chrono::seconds(limits_.requestSeconds),
                         start + std::chrono::seconds(limits_.replySeconds), stop);
    bool closed = false;
    // The true asks httplib to close after this request. closed is not looked at, because the
    // socket is closed here in any case.
    process_request(stream, true, closed, nullptr);
    closeSocket(sock);
}

// Runs on a worker because writing and draining may wait, which would stall the head reader.
void GuardedServer::refuse(int sock, Clock::time_point start) {
    const auto stop = [this] { return stopping(); };
    GuardedStream stream(sock, "", start + std::chrono::seconds(limits_.requestSeconds),
                         start + std::chrono::seconds(limits_.replySeconds), stop);
    std::string ip;
    int port = 0;
    stream.get_remote_ip_and_port(ip, port);
    // httplib never sees this request, so its logger does not run and the line is written here.
    log_("promo-server: " + ip + " request head over " + std::to_string(limits_.maxHeaderLines) +
         " header lines or " + std::to_string(limits_.maxHeadBytes) + " bytes: 431");
    stream.write("HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\n"
                 "Connection: close\r\n\r\n");
    ::shutdown(sock, SHUT_WR);
    // Only the sending side is shut so far; closing with unread input could reset the connection
    // and lose the reply.
    drain(stream, Clock::now() + std::chrono::seconds(1));
    closeSocket(sock);
}

} // namespace promo
