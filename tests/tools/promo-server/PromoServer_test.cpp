// ctest labels: timed threads
// The promotion server: the apps file read and checked (errors name the record; only a regular file
// of at most 1 MiB is read), the reply of the app-list request, icons served from their folder and
// nothing outside it (read once, never past the cap), request heads capped, slow and idle clients
// kept from the others' workers, ranges answered with the whole file, request targets logged
// encoded, the configurations it refuses, and the program's help and clean stop on SIGTERM.
#include "CappedFile.h"
#include "PromoServer.h"

#include "desktop/driver/TempDir.h"
#include "engine/io/Json.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The whole message is compared, so a reworded error fails here. Records are numbered from zero:
// in the row with two records the first is valid and the second lacks its posid, which gives
// "[1].posid".
TEST(AppsFile, ErrorsNameTheRecordAndField) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c :
         {Case{"nope", "not JSON"}, Case{"{}", "the root is not an array"}, Case{"[3]", "[0]: not an object"},
          Case{
              R"([{"posid": 1, "packagename": "a", "iconurl": "/i"}, {"packagename": "b", "iconurl": "/i"}])",
              "[1].posid: not an integer"},
          Case{R"([{"posid": 1.5, "packagename": "a", "iconurl": "/i"}])", "[0].posid: not an integer"},
          Case{R"([{"posid": "1", "packagename": "a", "iconurl": "/i"}])", "[0].posid: not an integer"},
          // Beyond an int, however the number is read: none wraps into range.
          Case{R"([{"posid": 2147483648, "packagename": "a", "iconurl": "/i"}])", "[0].posid: out of range"},
          Case{R"([{"posid": -2147483649, "packagename": "a", "iconurl": "/i"}])", "[0].posid: out of range"},
          Case{R"([{"posid": 9223372036854775808, "packagename": "a", "iconurl": "/i"}])",
               "[0].posid: out of range"},
          Case{R"([{"posid": 18446744073709551615, "packagename": "a", "iconurl": "/i"}])",
               "[0].posid: out of range"},
          Case{R"([{"posid": 18446744073709551616, "packagename": "a", "iconurl": "/i"}])",
               "[0].posid: out of range"},
          Case{R"([{"posid": -1e30, "packagename": "a", "iconurl": "/i"}])", "[0].posid: out of range"},
          Case{R"([{"posid": 1, "packagename": 7, "iconurl": "/i"}])",
               "[0].packagename: not a non-empty string"},
          Case{R"([{"posid": 1, "packagename": "a"}])", "[0].iconurl: not a non-empty string"}}) {
        SCOPED_TRACE(c.text);
        // Declared inside the loop, so a message left by one row cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(promo::parseApps(c.text, &error));
        EXPECT_EQ(error, c.error);
    }
}

// The accepting side of the range check: 2147483647 and -2147483648 pass, while the rows above
// show one step beyond either end refused.
TEST(AppsFile, ThePosidRangeEndsAreKept) {
    std::string error;
    auto apps = promo::parseApps(R"([{"posid": 2147483647, "packagename": "a", "iconurl": "/i"},
                                     {"posid": -2147483648, "packagename": "b", "iconurl": "/i"}])",
                                 &error);
    // Fatal on failure, because the lines below dereference apps, which must hold a value for
    // that.
    ASSERT_TRUE(apps) << error;
    EXPECT_EQ((*apps)[0].posid, 2147483647);
    // The literal 2147483648 does not fit a 32-bit int, so the lowest value is written as a
    // subtraction that stays an int throughout.
    EXPECT_EQ((*apps)[1].posid, -2147483647 - 1);
}

// Only a regular file is read, and its size is checked before: a device, a FIFO or a sparse file of
// 2 GiB are refused at once, without waiting or reading.
TEST(AppsFile, OnlyASmallRegularFileIsRead) {
    auto dir = TempDir::create("promo-apps-");
    ASSERT_TRUE(dir);
    const std::string fifo = dir->path() + "/fifo", sparse = dir->path() + "/sparse.json",
                      edge = dir->path() + "/edge.json";
    // Nothing opens this FIFO for writing. A plain open for reading would block on it, so a loader
    // that opened the path before checking its type would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(sparse).close();
    // Growing an empty file sets its size without writing data. The cast comes before the shift
    // because 2 << 30 is 2147483648, one more than a 32-bit int holds.
    fs::resize_file(sparse, uintmax_t(2) << 30);
    // Two brackets around MAX_FILE_BYTES - 2 spaces make a file of exactly the limit. The
    // temporary stream is destroyed at the end of the statement, so the file is flushed and closed
    // before it is loaded.
    std::ofstream(edge) << "[" << std::string(promo::MAX_FILE_BYTES - 2, ' ') << "]";
    const struct {
        std::string path, error;
    } cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file"},
        {fifo, fifo + ": not a regular file"},
        {dir->path(), dir->path() + ": not a regular file"},
        {sparse, sparse + ": larger than 1048576 bytes"},
        {dir->path() + "/missing", "cannot read " + dir->path() + "/missing: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(promo::loadApps(c.path, &error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The limit is inclusive: a file of exactly that size is read. An array without records is a
    // valid list, so the result is present but empty.
    auto apps = promo::loadApps(edge, &error);
    ASSERT_TRUE(apps) << error;
    EXPECT_TRUE(apps->empty());
}

// A path such as /icons/a1.png gets the base put in front, while a URL with its own scheme passes
// unchanged. The reply is compared as text, so the order of the keys and the lack of spaces are
// part of what is checked.
TEST(AppsFile, TheReplyMakesIconPathsUrlsOnTheServerAndKeepsFullUrls) {
    std::string error;
    auto apps = promo::parseApps(R"([{"posid": 25, "packagename": "a.b", "iconurl": "/icons/a1.png"},
                                     {"posid": 3, "packagename": "c.d", "iconurl": "https://cdn.example/x.png"}])",
                                 &error);
    ASSERT_TRUE(apps) << error;
    EXPECT_EQ(promo::appListReply(*apps, "http://127.0.0.1:9"),
              R"([{"posid":25,"packagename":"a.b","iconurl":"http://127.0.0.1:9/icons/a1.png"},)"
              R"({"posid":3,"packagename":"c.d","iconurl":"https://cdn.example/x.png"}])");
}

class PromoServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = TempDir::create("promo-test-");
        ASSERT_TRUE(dir_);
        root_ = fs::canonical(dir_->path());
        fs::create_directories(root_ / "icons");
        std::ofstream(root_ / "icons" / "a1.png") << "icon bytes";
        std::ofstream(root_ / "secret.txt") << "outside";
        fs::create_symlink(root_ / "secret.txt", root_ / "icons" / "link.png");
        std::ofstream(root_ / "apps.json")
            << R"([{"posid": 0, "packagename": "a.b", "iconurl": "/icons/a1.png"}])";
    }
    void serve(promo::RequestLimits limits = {}, size_t maxIconBytes = promo::ServerConfig{}.maxIconBytes) {
        server_ = std::make_unique<promo::PromoServer>(limits);
        promo::ServerConfig config;
        config.port = 0;
        config.maxIconBytes = maxIconBytes;
        config.appsFile = (root_ / "apps.json").string();
        config.iconsDir = (root_ / "icons").string();
        server_->setLog([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(line);
        });
        std::string error;
        ASSERT_TRUE(server_->open(config, &error)) << error;
        thread_ = std::thread([this] { server_->run(); });
        for (int i = 0; i < 500 && !server_->running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_->running());
    }
    void TearDown() override {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
        // Its own threads may log until it is gone, and the log is a later member.
        server_.reset();
    }
    httplib::Client client() { return httplib::Client("127.0.0.1", server_->port()); }
    bool logged(const std::string& part) {
        std::lock_guard<std::mutex> lock(logMutex_);
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // Declared before the server, so it is destroyed after it and the folder object outlives its
    // user.
    std::optional<TempDir> dir_;
    fs::path root_;
    std::unique_ptr<promo::PromoServer> server_;
    std::thread thread_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

TEST_F(PromoServerTest, AnswersTheAppListRequestOnLoopbackAndLogsIt) {
    serve();
    EXPECT_EQ(server_->base(), "http://127.0.0.1:" + std::to_string(server_->port()));
    auto reply = client().Get("/mogame_do.jsp?Action=getMore&ArgLen=2&Arg2=0&Arg1=0");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    const std::optional<tb::Json> json = tb::Json::parse(reply->body);
    ASSERT_TRUE(json && json->size() == 1u) << reply->body;
    ASSERT_TRUE((*json)[0].find("iconurl"));
    EXPECT_EQ((*json)[0].find("iconurl")->string(), server_->base() + "/icons/a1.png");
    EXPECT_EQ(client().Get("/mogame_do.jsp?Action=other")->status, 400);
    // The server logs a request once its reply is written.
    auto logged = [this] {
        std::lock_guard<std::mutex> lock(logMutex_);
        return std::any_of(log_.begin(), log_.end(), [](const std::string& line) {
            return line.starts_with("promo-server: 127.0.0.1 GET /mogame_do.jsp?Action=getMore") &&
                   line.find(" 200 ") != std::string::npos;
        });
    };
    for (int i = 0; i < 500 && !logged(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(logged());
}

TEST_F(PromoServerTest, ServesIconsOfItsFolderAndNothingOutsideIt) {
    serve();
    EXPECT_EQ(client().Get("/icons/a1.png")->body, "icon bytes");
    // An encoded slash, a plain dot-dot, a link leading out, a dot file, a missing name, and two
    // files that exist one level above the icons.
    for (const char* path : {"/icons/..%2Fsecret.txt", "/icons/../secret.txt", "/icons/link.png",
                             "/icons/.hidden", "/icons/missing.png", "/secret.txt", "/apps.json"}) {
        SCOPED_TRACE(path);
        auto reply = client().Get(path);
        ASSERT_TRUE(reply);
        // Refused and missing names get the same status, so a client cannot tell from it whether a
        // file exists.
        EXPECT_EQ(reply->status, 404);
        EXPECT_EQ(reply->body.find("outside"), std::string::npos);
    }
    // Asked directly as well, so the result does not rest on how the HTTP library treats such
    // paths before the handler sees them. An empty string means no file.
    EXPECT_EQ(promo::iconFile((root_ / "icons").string(), "link.png"), "");
    EXPECT_EQ(promo::iconFile((root_ / "icons").string(), ".."), "");
}

TEST_F(PromoServerTest, RefusesOversizedRequests) {
    serve();
    auto reply = client().Get("/icons/" + std::string(20000, 'a') + ".png");
    // No reply at all is accepted too: the server may close the connection while the client is
    // still sending.
    EXPECT_TRUE(!reply || reply->status >= 400);
    auto post = client().Post("/mogame_do.jsp", std::string(64 * 1024, 'x'), "text/plain");
    EXPECT_TRUE(!post || post->status >= 400);
}

TEST_F(PromoServerTest, TheProgramStopsCleanlyOnSigterm) {
    const std::string program = std::string(TAMBRE_TEST_BINARY_DIR) + "/tools/promo-server/promo-server";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        const std::string apps = (root_ / "apps.json").string(), icons = (root_ / "icons").string();
        execl(program.c_str(), program.c_str(), "--port", "0", "--apps", apps.c_str(), "--icons",
              icons.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit skips the exit handlers and stream buffers copied
        // from the test process, which would otherwise run or be written twice.
        _exit(127);
    }
    // While the parent held this end open, the read below would never see the end of the pipe, and
    // a program that died early would hang the test.
    close(out[1]);
    // The first line says where it listens.
    std::string line;
    char c = 0;
    // Waiting for the whole line makes sure the signal is sent to a program that already listens,
    // not to one still starting.
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    EXPECT_EQ(line.rfind("promo-server: listening on http://127.0.0.1:", 0), 0u) << line;
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Closed only after the program has ended: a write to a pipe without a reader raises SIGPIPE,
    // which could kill it during its stop.
    close(out[0]);
    // False when a signal ended the process, so the default action of SIGTERM does not pass for a
    // clean stop.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A connection to the server that sends what it is given, as a slow or hostile client would.
class RawClient {
  public:
    explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawClient() { close(fd_); }
    bool connected() const { return connected_; }
    bool send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // What comes until the server closes the connection, or until the seconds are spent.
    std::string reply(double seconds) {
        std::string bytes;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            pollfd fd{fd_, POLLIN, 0};
            if (poll(&fd, 1, 50) <= 0) continue;
            char chunk[4096];
            const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            bytes.append(chunk, size_t(n));
        }
        return bytes;
    }
    // Whether the connection is still open: no end and no reset has come.
    bool open() {
        char byte = 0;
        const ssize_t n = recv(fd_, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    // Whether the server closed the connection within the seconds.
    bool closedWithin(double seconds) {
        pollfd fd{fd_, POLLIN, 0};
        char byte = 0;
        return poll(&fd, 1, int(seconds * 1000)) == 1 && recv(fd_, &byte, 1, MSG_DONTWAIT) <= 0;
    }

  private:
    int fd_;
    bool connected_ = false;
};

// The Host line counts as one of `count`, so the loop starts at 1: headers(100) is Host plus X-1
// to X-99. The request line is not counted.
std::string headers(size_t count, size_t valueBytes = 8) {
    std::string text = "GET /mogame_do.jsp?Action=getMore HTTP/1.1\r\nHost: x\r\n";
    // Appended piece by piece: GCC 12 warns falsely on a chain of operator+ at -O3.
    for (size_t i = 1; i < count; ++i)
        text.append("X-").append(std::to_string(i)).append(": ").append(valueBytes, 'v').append("\r\n");
    return text.append("\r\n");
}

TEST_F(PromoServerTest, RequestHeadsOverTheCapsAre431) {
    serve();
    const promo::RequestLimits limits;
    // The first two rows stay below 2 KB, so the line count alone decides them. In the fourth,
    // three values of 16384 / 3 = 5461 bytes make 16383, and the names and the request line take
    // it over the cap. The last has no line end, so the refusal must come before the head is
    // complete.
    const struct {
        const char* name;
        std::string request;
        const char* status;
    } cases[] = {
        {"header lines at the cap", headers(limits.maxHeaderLines), "HTTP/1.1 200 "},
        {"one header line over", headers(limits.maxHeaderLines + 1), "HTTP/1.1 431 "},
        {"a thousand header lines", headers(1000), "HTTP/1.1 431 "},
        {"bytes over the cap in few lines", headers(4, limits.maxHeadBytes / 3), "HTTP/1.1 431 "},
        {"a head that never ends", std::string(64 * 1024, 'x'), "HTTP/1.1 431 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient raw(server_->port());
        ASSERT_TRUE(raw.connected());
        // The result is ignored, since the server may answer and close before it has taken all the
        // bytes.
        raw.send(c.request);
        EXPECT_TRUE(raw.reply(5).starts_with(c.status));
    }
    // The numbers are written out here, while the rows above follow RequestLimits; a changed
    // default needs this text changed too.
    EXPECT_TRUE(logged("request head over 100 header lines or 16384 bytes: 431"));
}

// Slow clients hold a worker each for the request time at most, and there are workers to spare for
// everyone else; once their time is up they are cut off, and a stop does not wait for them.
TEST_F(PromoServerTest, SlowClientsDoNotStallTheOthers) {
    promo::RequestLimits limits;
    // Short enough for the test to wait until the slow clients are cut off.
    limits.requestSeconds = 2;
    serve(limits);
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawClient>(server_->port()));
        ASSERT_TRUE(slow.back()->connected());
        // The last header line is left without its end, so the head stays incomplete and the
        // server has to keep waiting.
        slow.back()->send("GET /mogame_do.jsp?Action=getMore HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    }
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        auto reply = client().Get("/mogame_do.jsp?Action=getMore");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        // The bound lies below the request time of 2 s, so a reply that had to wait for a slow
        // client's worker to be freed would generally miss it.
        EXPECT_LT(seconds, 1.0) << "request " << i;
    }
    // Past the request time, the server has closed the slow connections.
    EXPECT_TRUE(slow.front()->closedWithin(5));
    // The connection may be gone already, so the result of the send does not matter. A reset
    // counts as closed, because closedWithin accepts an error from recv.
    slow.back()->send("a");
    EXPECT_TRUE(slow.back()->closedWithin(5));
    slow.clear();
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<RawClient>(server_->port()));
        slow.back()->send("GET / HTTP/1.1\r\n");
    }
    // Gives the server time to take up the new connections, so that the stop meets requests in
    // progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    server_->stop();
    thread_.join();
    // About 1.9 s of the clients' 2 s are left when the stop begins, so a stop that waited for
    // them would go over 1.5 s.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.5);
}

TEST(PromoServerConfig, RefusesWhatNoClientCouldUse) {
    // An address that stands for all interfaces is none a client can connect to, so it needs a
    // public base. In the UTF-8 rows, 0xff and 0xfe occur in no valid text and 0xc3 needs a
    // continuation byte, which "/" is not; 0xc3 0xa9 is a complete character.
    const struct {
        std::string bind, publicBase;
        const char* problem; // empty: none
    } cases[] = {
        {"127.0.0.1", "", ""},
        {"0.0.0.0", "http://192.168.1.20:8088", ""},
        {"0.0.0.0", "", "--bind 0.0.0.0 listens on every address"},
        {"::", "", "--bind :: listens on every address"},
        {"0.0.0.0", "", "pass --public-base"},
        {"127.0.0.1", "http://h\xff\xfe/", "--public-base is not valid UTF-8"},
        {"127.0.0.1", "http://h\xc3/", "--public-base is not valid UTF-8"},
        {"127.0.0.1", "http://h\xc3\xa9t\xc3\xa9/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bind + " " + c.publicBase);
        promo::ServerConfig config;
        config.bind = c.bind;
        config.publicBase = c.publicBase;
        const auto problem = promo::configProblem(config);
        if (std::string(c.problem).empty()) {
            // The message part is evaluated only when the check fails, that is, when problem holds
            // a value.
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

// Opens a server of its own on ::1 and never runs it, since base() and port() are already set by
// open(). The brackets keep the colons of the address apart from the one before the port.
TEST_F(PromoServerTest, AnIpv6BindGivesABracketedBase) {
    promo::PromoServer server;
    promo::ServerConfig config;
    config.bind = "::1";
    config.port = 0;
    config.appsFile = (root_ / "apps.json").string();
    config.iconsDir = (root_ / "icons").string();
    std::string error;
    if (!server.open(config, &error)) GTEST_SKIP() << "no IPv6 loopback here: " << error;
    EXPECT_EQ(server.base(), "http://[::1]:" + std::to_string(server.port()));
}

// The status also stays -1 when another signal ended the program or when no pipe could be made.
struct ProgramRun {
    int status = -1; // -1: killed after the time limit
    std::string out;
};

// Runs the program with the arguments for at most the seconds; standard output and error together.
ProgramRun runProgram(const std::vector<std::string>& args, double seconds) {
    const std::string program = std::string(TAMBRE_TEST_BINARY_DIR) + "/tools/promo-server/promo-server";
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        // execv takes pointers to non-const char, hence the casts. The strings belong to the
        // caller and to `program`, and stay alive until the call replaces the process.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    ProgramRun run;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        pollfd fd{out[0], POLLIN, 0};
        // Checked before each wait, so a program that keeps writing is stopped at the limit as
        // well as a silent one.
        if (std::chrono::steady_clock::now() >= until) {
            kill(pid, SIGKILL);
            break;
        }
        if (poll(&fd, 1, 50) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n <= 0) break;
        run.out.append(chunk, size_t(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // After the SIGKILL above this is false, and the status keeps its -1.
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// The statuses fall into three groups: 0 for help, 2 for arguments that cannot be parsed, 1 for
// arguments that parse but whose values or files are refused.
TEST_F(PromoServerTest, TheProgramsHelpAndRefusals) {
    const std::string fifo = (root_ / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> says;
    } cases[] = {
        {{"--help"},
         0,
         {"usage: promo-server", "--bind ADDR", "--port N", "--apps FILE", "--icons DIR",
          "--public-base URL"}},
        {{"--port"}, 2, {"--port needs a value", "usage: promo-server", "--public-base"}},
        {{"--colour", "red"}, 2, {"unknown option --colour"}},
        {{"--port", "http"}, 2, {"--port needs a number from 0 to 65535, got http"}},
        {{"--bind", "0.0.0.0", "--port", "0"}, 1, {"pass --public-base"}},
        {{"--public-base", "http://\xff/", "--port", "0"}, 1, {"--public-base is not valid UTF-8"}},
        {{"--apps", "/dev/zero", "--port", "0"}, 1, {"/dev/zero: not a regular file"}},
        {{"--apps", fifo, "--port", "0"}, 1, {fifo + ": not a regular file"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        // A program that started serving instead of refusing would be killed after 10 s and show
        // up as status -1.
        const ProgramRun run = runProgram(c.args, 10);
        EXPECT_EQ(run.status, c.status) << run.out;
        for (const std::string& part : c.says)
            EXPECT_NE(run.out.find(part), std::string::npos) << part << " in " << run.out;
    }
}

// The body of a raw HTTP reply (after its head), and its status line.
std::pair<std::string, std::string> statusAndBody(const std::string& reply) {
    const size_t head = reply.find("\r\n\r\n");
    if (head == std::string::npos) return {reply.substr(0, reply.find("\r\n")), ""};
    return {reply.substr(0, reply.find("\r\n")), reply.substr(head + 4)};
}

// Whatever ranges a request asks for, an icon is sent whole and once: a reply of many ranges would be
// built in memory, a thousand times the file.
TEST_F(PromoServerTest, RangeRequestsGetTheWholeFileOnce) {
    std::string icon(64 * 1024, 'i');
    for (size_t i = 0; i < icon.size(); i += 97)
        icon[i] = char('a' + i % 26);
    std::ofstream(root_ / "icons" / "big.png") << icon;
    serve();
    std::string thousand = "bytes=0-";
    for (int i = 1; i < 1000; ++i)
        thousand += ",0-";
    const struct {
        const char* name;
        std::string headers;
    } cases[] = {
        {"one range", "Range: bytes=0-9\r\n"},
        {"a thousand ranges", "Range: " + thousand + "\r\n"},
        {"lower case, after other headers", "Accept: */*\r\nrange: bytes=0-,0-,0-\r\n"},
        {"spaces before the colon", "RANGE \t: bytes=5-6\r\n"},
        {"continued on the next line", "Range: bytes=0-,\r\n 0-,0-\r\nAccept: */*\r\n"},
        {"with If-Range", "If-Range: x\r\nRange: bytes=-5\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient raw(server_->port());
        ASSERT_TRUE(raw.connected());
        raw.send("GET /icons/big.png HTTP/1.1\r\nHost: x\r\n" + c.headers + "\r\n");
        const auto [status, body] = statusAndBody(raw.reply(5));
        EXPECT_EQ(status, "HTTP/1.1 200 OK");
        EXPECT_EQ(body.size(), icon.size());
        EXPECT_TRUE(body == icon);
    }
}

// Connections that send nothing wait on one thread, not on the workers: with two workers and
// eight idle connections, a normal request is answered while all of them still wait.
TEST_F(PromoServerTest, IdleConnectionsHoldNoWorker) {
    promo::RequestLimits limits;
    limits.workers = 2;
    limits.requestSeconds = 5;
    serve(limits);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<RawClient>(server_->port()));
        ASSERT_TRUE(idle.back()->connected());
    }
    auto normal = client();
    normal.set_read_timeout(20);
    auto reply = normal.Get("/mogame_do.jsp?Action=getMore");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    for (size_t i = 0; i < idle.size(); ++i)
        EXPECT_TRUE(idle[i]->open()) << "idle connection " << i
                                     << " was closed before the normal request's reply";
    // Their time is up all the same.
    EXPECT_TRUE(idle.back()->closedWithin(8));
}

// Past the cap of connections waiting for their head, the longest waiting one makes room.
TEST_F(PromoServerTest, TheOldestWaitingConnectionsMakeRoom) {
    promo::RequestLimits limits;
    limits.maxWaitingHeads = 4;
    serve(limits);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 6; ++i) {
        idle.push_back(std::make_unique<RawClient>(server_->port()));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    auto reply = client().Get("/mogame_do.jsp?Action=getMore");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_TRUE(idle[0]->closedWithin(2));
    EXPECT_TRUE(idle[2]->closedWithin(2)); // the sixth and the normal request took two more places
    EXPECT_TRUE(idle[5]->open());
}

// An icon swapped between a small and a large file while it is served: the size is taken from the
// file that is read, so no reply is ever over the cap.
TEST_F(PromoServerTest, AnIconSwappedWhileServedNeverPassesTheCap) {
    constexpr size_t CAP = 64 * 1024;
    const fs::path icons = root_ / "icons";
    std::ofstream(root_ / "small") << std::string(1024, 's');
    std::ofstream(root_ / "large") << std::string(16 * CAP, 'L');
    fs::copy_file(root_ / "small", icons / "swap.png");
    serve({}, CAP);
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        for (int i = 0; !done; ++i) {
            const fs::path from = root_ / (i % 2 ? "small" : "large"), next = root_ / "next";
            std::error_code ec;
            fs::create_hard_link(from, next, ec);
            fs::rename(next, icons / "swap.png", ec);
        }
    });
    size_t served = 0, refused = 0, largest = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    auto http = client();
    while (std::chrono::steady_clock::now() < until && served + refused < 400) {
        auto reply = http.Get("/icons/swap.png");
        if (!reply) continue;
        (reply->status == 200 ? served : refused) += 1;
        if (reply->status == 200) largest = std::max(largest, reply->body.size());
    }
    done = true;
    swapper.join();
    EXPECT_GT(served, 0u);
    EXPECT_GT(refused, 0u);
    EXPECT_EQ(largest, 1024u);
}

TEST(CappedFile, ReadsNoMoreThanTheCapWhateverTheSizeSaid) {
    // A file of the proc file system says it is empty and holds more.
    std::string error;
    EXPECT_FALSE(promo::readCapped("/proc/self/status", {64}, &error));
    EXPECT_EQ(error, "/proc/self/status: larger than 64 bytes");
    const auto whole = promo::readCapped("/proc/self/status", {1 << 20}, &error);
    ASSERT_TRUE(whole) << error;
    EXPECT_NE(whole->find("Name:"), std::string::npos);
}

// Request targets reach the log percent-encoded: no escape sequence, backspace or line break of a
// client's gets to a terminal or forges a line.
TEST_F(PromoServerTest, RequestTargetsAreLoggedEncoded) {
    serve();
    RawClient raw(server_->port());
    ASSERT_TRUE(raw.connected());
    raw.send("GET /icons/\x1b[2J\b\bok%41\xe2\x80\xa8 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(raw.reply(5).starts_with("HTTP/1.1 404 "));
    for (int i = 0; i < 500 && !logged("GET /icons/"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(logged("GET /icons/%1B[2J%08%08ok%2541%E2%80%A8 404"));
    std::lock_guard<std::mutex> lock(logMutex_);
    for (const std::string& line : log_)
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return (unsigned char)c < 0x20; }))
            << line;
}

} // namespace
