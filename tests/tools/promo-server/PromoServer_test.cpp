// The promotion server: the apps file read and checked (errors name the record), the reply of the
// app-list request, icons served from their folder and nothing outside it, and the program's clean
// stop on SIGTERM.
#include "PromoServer.h"

#include "desktop/driver/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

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
          Case{R"([{"posid": 1, "packagename": 7, "iconurl": "/i"}])",
               "[0].packagename: not a non-empty string"},
          Case{R"([{"posid": 1, "packagename": "a"}])", "[0].iconurl: not a non-empty string"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(promo::parseApps(c.text, &error));
        EXPECT_EQ(error, c.error);
    }
}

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
    void serve() {
        promo::ServerConfig config;
        config.port = 0;
        config.appsFile = (root_ / "apps.json").string();
        config.iconsDir = (root_ / "icons").string();
        server_.setLog([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(line);
        });
        std::string error;
        ASSERT_TRUE(server_.open(config, &error)) << error;
        thread_ = std::thread([this] { server_.run(); });
        for (int i = 0; i < 500 && !server_.running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_.running());
    }
    void TearDown() override {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    httplib::Client client() { return httplib::Client("127.0.0.1", server_.port()); }

    std::optional<TempDir> dir_;
    fs::path root_;
    promo::PromoServer server_;
    std::thread thread_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

TEST_F(PromoServerTest, AnswersTheAppListRequestOnLoopbackAndLogsIt) {
    serve();
    EXPECT_EQ(server_.base(), "http://127.0.0.1:" + std::to_string(server_.port()));
    auto reply = client().Get("/mogame_do.jsp?Action=getMore&ArgLen=2&Arg2=0&Arg1=0");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    const auto json = nlohmann::json::parse(reply->body);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["iconurl"], server_.base() + "/icons/a1.png");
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
    for (const char* path : {"/icons/..%2Fsecret.txt", "/icons/../secret.txt", "/icons/link.png",
                             "/icons/.hidden", "/icons/missing.png", "/secret.txt", "/apps.json"}) {
        SCOPED_TRACE(path);
        auto reply = client().Get(path);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 404);
        EXPECT_EQ(reply->body.find("outside"), std::string::npos);
    }
    EXPECT_EQ(promo::iconFile((root_ / "icons").string(), "link.png"), "");
    EXPECT_EQ(promo::iconFile((root_ / "icons").string(), ".."), "");
}

TEST_F(PromoServerTest, RefusesOversizedRequests) {
    serve();
    auto reply = client().Get("/icons/" + std::string(20000, 'a') + ".png");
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
        _exit(127);
    }
    close(out[1]);
    // The first line says where it listens.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    EXPECT_EQ(line.rfind("promo-server: listening on http://127.0.0.1:", 0), 0u) << line;
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(out[0]);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
