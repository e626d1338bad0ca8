// The more-apps lobby as the child meets it, against the real promotion server and a loopback
// server that misbehaves: built-in names until a usable reply, the reply kept for the process,
// positions and slots, taps, tabs, the icon cache across launches and the back key.
#include "PromoServer.h"
#include "engine/net/HttpClient.h"
#include "host/InProcessHost.h"
#include "lobby/UIDating.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/LoopbackServer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The wait gives the request and its reply time to be handled, so that the next step already meets
// a filled lobby.
constexpr const char* OPEN_LOBBY = "tap 900 270\nwait 0.1";
// The prefix ends with a space, so cutting its length off a trace line leaves just the argument
// handed to the host.
constexpr const char* SHOW_APP = "host: com/pp/sdk/KestPPUtil.showApp (Ljava/lang/String;)V ";
// Searched for as a part of the trace line, so it matches behind any server address, with or
// without a path such as "/garbage".
constexpr const char* REQUEST = "/mogame_do.jsp?Action=getMore&ArgLen=2&Arg2=0&Arg1=0";

// The real promotion server on a free loopback port, with an apps file of the test's choosing and the
// example icons of the build.
class RunningPromoServer {
  public:
    // Returns true only once the server reports that it runs. A failed open is recorded as a test
    // failure with its reason, and no thread is started then.
    bool start(const std::string& dir, const std::string& apps) {
        const std::string file = dir + "/apps.json";
        // The unnamed stream closes at the end of the statement, so the apps are on disk before
        // the server opens the file.
        std::ofstream(file) << apps;
        promo::ServerConfig config;
        // Port 0 lets the system choose a free port, and base() then gives the address to pass to
        // the driver.
        config.port = 0;
        config.appsFile = file;
        config.iconsDir = std::string(TAMBRE_TEST_BINARY_DIR) + "/promo/icons";
        std::string error;
        server_.setLog([](const std::string&) {});
        if (!server_.open(config, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        thread_ = std::thread([this] { server_.run(); });
        // Waits at most 500 * 2 ms, about one second, for the thread to reach its serving loop.
        for (int i = 0; i < 500 && !server_.running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server_.running();
    }
    ~RunningPromoServer() {
        // Without a successful open there is no thread, and so nothing to stop or join.
        if (!thread_.joinable()) return;
        // The stop has to come before the join, which waits for run() to return. Destroying a
        // thread that is still joinable would end the whole test program.
        server_.stop();
        thread_.join();
    }
    const std::string& base() const { return server_.base(); }

  private:
    promo::PromoServer server_;
    std::thread thread_;
};

// Helpers that drive a lobby through script commands and judge it by the trace and the dump.
// Counts taken from the trace cover the current launch, since each start or restart begins at zero
// again.
class Lobby : public DriverFixture {
  protected:
    // A kiosk host: the back key on the menu is only logged, so the run goes on.
    Driver* startOn(const std::string& server, const std::string& writable = "") {
        const std::string config = writableDir() + "/host.json";
        std::ofstream(config) << R"({"backButton": "log"})";
        RunOptions options;
        options.server = server;
        options.hostConfig = config;
        options.writable = writable;
        options_ = options;
        return start(options);
    }
    // Counts the list requests by their query, so icon downloads, which are GET lines too, are
    // left out. A request to a closed port counts as well, because it is traced although no server
    // answers.
    int appListRequests() const {
        int n = 0;
        for (const std::string& line : tracedWith("http: GET "))
            n += line.find(REQUEST) != std::string::npos;
        return n;
    }
    // The package name a tap on the slot of the open lobby hands to the host.
    std::string tapSlot(int slot) {
        // Slots 0 to 9 carry the tags 21 to 30. Counting the calls before and after the tap ties
        // the result to this tap and not to an earlier one.
        const auto before = tracedWith(SHOW_APP).size();
        run("tap-tag " + std::to_string(21 + slot) + "\nwait 0.05");
        const auto calls = tracedWith(SHOW_APP);
        // "(no call)" differs from an empty result: the empty string means that the host was
        // called, but with an empty name.
        if (calls.size() != before + 1) return "(no call)";
        return calls.back().substr(std::string(SHOW_APP).size());
    }
    // The lobby's part of the dump (the menu below has tags of its own).
    std::vector<DumpNode> lobbyNodes() {
        // Takes the nodes from the lobby to the end of the dump, which relies on the lobby being
        // dumped after the menu. Without an open lobby the result is empty.
        auto nodes = parseDump(driver().dumpLines());
        auto lobby =
            std::find_if(nodes.begin(), nodes.end(), [](const DumpNode& n) { return n.cls == "UIDating"; });
        return {lobby, nodes.end()};
    }
    // Gives "(none)" for a tag that is not there, so a missing node can't pass for one with an
    // empty field.
    std::string dumpField(int tag, const std::string& field) {
        auto node = findTag(lobbyNodes(), tag);
        return node ? node->field(field) : "(none)";
    }

    RunOptions options_;
};

// Reply bodies the lobby cannot use, by route of the misbehaving server.
void addUnusableReplies(LoopbackServer& bad) {
    // The handler keeps its own copy of the body, because it runs long after this function has
    // returned.
    auto reply = [&bad](const std::string& name, std::string body) {
        bad.routes().Get("/" + name + "/mogame_do.jsp",
                         [body](const httplib::Request&, httplib::Response& res) {
                             res.set_content(body, "application/json");
                         });
    };
    reply("garbage", "<html>not json at all</html>");
    reply("emptyarray", "[]");
    reply("emptyobject", "{}");
    reply("spacedarray", " [ ] ");
    // Well-formed JSON, but with 20 * 1024 * 1024 = 20971520 spaces between the brackets and no
    // record among them.
    reply("huge", "[" + std::string(20 * 1024 * 1024, ' ') + "]");
    // The body is held back by the stall, so here the client's timeout decides the outcome and not
    // the reply.
    bad.routes().Get("/stall/mogame_do.jsp", [&bad](const httplib::Request&, httplib::Response& res) {
        bad.stall(20);
        res.set_content("[]", "application/json");
    });
}

// Seven ways to get no list: a refused connection, a reply that comes too late and five bodies
// without a usable record. Nothing may be kept after any of them, so each new lobby has to ask
// again.
TEST_F(Lobby, WithoutAUsableReplyTheBuiltInNamesStayAndTheNextLobbyAsksAgain) {
    LoopbackServer bad;
    addUnusableReplies(bad);
    ASSERT_TRUE(bad.start());
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort());
    for (const std::string& server :
         {refused, bad.base() + "/stall", bad.base() + "/garbage", bad.base() + "/emptyarray",
          bad.base() + "/emptyobject", bad.base() + "/spacedarray", bad.base() + "/huge"}) {
        SCOPED_TRACE(server);
        ASSERT_TRUE(startOn(server));
        // Set after the start and before the lobby opens, because opening it sends the request.
        // Short timeouts keep the stalled case from holding up the test.
        tb::HttpClient::instance().setTimeouts(500, 300);
        run(OPEN_LOBBY);
        EXPECT_EQ(appListRequests(), 1);
        EXPECT_EQ(tapSlot(0), "com.korvanti.farmpuzzle");
        EXPECT_EQ(tapSlot(5), "com.korvanti.sortshop");
        // The other page is a new lobby: it asks again and shows its own built-in names.
        run("tap-tag 12\nwait 0.1");
        EXPECT_EQ(appListRequests(), 2);
        EXPECT_EQ(tapSlot(0), "com.korvanti.bakery");
        EXPECT_EQ(tapSlot(9), "com.korvanti.drumband");
        // Tag 13 is the lobby's close button, so the lobby opened next is the third one of this
        // launch.
        run("tap-tag 13\nwait 0.1");
        run(OPEN_LOBBY);
        EXPECT_EQ(appListRequests(), 3);
        // Three requests in all, and the three list requests account for them.
        EXPECT_EQ(tracedWith("http: GET ").size(), 3u) << "no icon was fetched";
        EXPECT_EQ(tracedWith("log: DtModel::initNetPic=").size(), 0u);
    }
}

// A position is split by 20: 5 is slot 5 of the first page, 25 is slot 5 of the second, and 41
// leaves 1 and shows in slot 1 of the second. 15 leaves 15, beyond the ten slots, and -3 addresses
// none. Such records still count in the list.
TEST_F(Lobby, AUsableReplyFillsTheListOnceAndLaterLobbiesBindItWithoutARequest) {
    RunningPromoServer promo;
    ASSERT_TRUE(promo.start(writableDir(), R"([
        {"posid": 5, "packagename": "app.five", "iconurl": "/icons/a5.png"},
        {"posid": 25, "packagename": "app.twentyfive", "iconurl": "/icons/a6.png"},
        {"posid": 26, "packagename": "app.twentysix", "iconurl": "/icons/a7.png"},
        {"posid": 15, "packagename": "app.fifteen", "iconurl": "/icons/a8.png"},
        {"posid": -3, "packagename": "app.minusthree", "iconurl": "/icons/a9.png"},
        {"posid": 41, "packagename": "app.fortyone", "iconurl": "/icons/a10.png"}])"));
    ASSERT_TRUE(startOn(promo.base()));
    run(OPEN_LOBBY);
    // The size counts the records of the reply, also those that no slot shows.
    EXPECT_TRUE(traced("log: UIDating oba->size:6"));
    EXPECT_EQ(tapSlot(5), "app.five");
    // Slots that no record addresses keep their built-in names next to the ones from the server.
    EXPECT_EQ(tapSlot(0), "com.korvanti.farmpuzzle");
    EXPECT_EQ(tapSlot(1), "com.korvanti.abctrain");
    EXPECT_EQ(tapSlot(4), "com.korvanti.tinypiano");
    run("tap-tag 12\nwait 0.1");
    EXPECT_EQ(tapSlot(5), "app.twentyfive");
    EXPECT_EQ(tapSlot(1), "app.fortyone");
    // Slot 6 is hidden, so its record shows no change on screen.
    EXPECT_EQ(dumpField(27, "visible"), "0");
    run("tap-tag 13\nwait 0.1");
    run(OPEN_LOBBY);
    EXPECT_EQ(tapSlot(5), "app.five");
    // Three lobbies were opened in this launch, but only the first one asked.
    EXPECT_EQ(appListRequests(), 1);
    EXPECT_TRUE(traced("log: loadNetApp.totalsize:6"));
}

// With an object as the root, its values are the records and their keys play no part. Records "a",
// "c" and "d" all fall to slot 0, and the last of them, "d", is the one shown.
TEST_F(Lobby, RecordsAreReadInFieldOrderFromAnArrayOrAnObjectSkippingWhatIsMistyped) {
    LoopbackServer server;
    server.routes().Get("/object/mogame_do.jsp", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"a": {"packagename": "app.noposid", "iconurl": ""},
                            "b": {"posid": 1, "packagename": "app.one", "iconurl": 7},
                            "c": 3,
                            "d": {"posid": "2", "packagename": "app.stringpos"},
                            "e": {"posid": 3, "packagename": "app.first", "packagename": "app.later"}})",
                        "application/json");
    });
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(startOn(server.base() + "/object"));
    run(OPEN_LOBBY);
    EXPECT_TRUE(traced("log: UIDating oba->size:5"));
    // Without "posid" (or with one of the wrong type) a record lands in slot 0 of page 0.
    EXPECT_EQ(tapSlot(0), "app.stringpos");
    // The mistyped icon URL costs the record only its icon; position and name still count.
    EXPECT_EQ(tapSlot(1), "app.one");
    // When a key is given twice in one record, the later value replaces the earlier one.
    EXPECT_EQ(tapSlot(3), "app.later");
    EXPECT_EQ(tracedWith("http: GET ").size(), 1u) << "empty or mistyped icon URLs fetch nothing";
}

TEST_F(Lobby, AChildThatIsNoObjectIsARecordOfDefaults) {
    LoopbackServer server;
    server.routes().Get("/five/mogame_do.jsp", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[5]", "application/json");
    });
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(startOn(server.base() + "/five"));
    run(OPEN_LOBBY);
    EXPECT_TRUE(traced("log: UIDating oba->size:1"));
    // Position 0, no package name, no icon: slot 0 of page 0 opens nothing and fetches nothing.
    EXPECT_EQ(tapSlot(0), "");
    EXPECT_TRUE(traced(std::string("log: ") + InProcessHost::NO_APP));
    // The icon step runs for this record too, with an empty URL, and the single GET below is the
    // list request.
    EXPECT_TRUE(traced("log: DtModel::initNetPic="));
    EXPECT_EQ(tracedWith("http: GET ").size(), 1u);
    // The list holds its one record: the next lobby asks no more.
    run("tap-tag 13\nwait 0.1");
    run(OPEN_LOBBY);
    EXPECT_TRUE(traced("log: loadNetApp.totalsize:1"));
    EXPECT_EQ(appListRequests(), 1);
}

// The big positions are chosen for what a narrowing conversion would make of them: 4294967296 is
// 2^32 and 18446744073709551616 is 2^64, both of which would wrap to 0, while 9223372036854775828
// is 2^63 + 20. -20 and -40 are multiples of 20 and would give slot 0 by remainder alone. In each
// case slot 0 has to keep its built-in app.
TEST_F(Lobby, HostileRecordsAddressNoSlotOrBindWhatTheyHold) {
    struct Row {
        const char* record;
        int page, slot;
        const char* opens;
    } rows[] = {
        // Negative, wrapping or out-of-range positions address no slot (slot 0 keeps its app).
        {R"({"posid": -20, "packagename": "app.minus20"})", 0, 0, "com.korvanti.farmpuzzle"},
        {R"({"posid": -40, "packagename": "app.minus40"})", 0, 0, "com.korvanti.farmpuzzle"},
        {R"({"posid": -1.5, "packagename": "app.minus1"})", 0, 0, "com.korvanti.farmpuzzle"},
        {R"({"posid": 4294967296, "packagename": "app.two32"})", 0, 0, "com.korvanti.farmpuzzle"},
        {R"({"posid": 9223372036854775828, "packagename": "app.two63"})", 0, 0, "com.korvanti.farmpuzzle"},
        {R"({"posid": 18446744073709551616, "packagename": "app.two64"})", 0, 0, "com.korvanti.farmpuzzle"},
        {R"({"posid": 1e300, "packagename": "app.huge"})", 0, 0, "com.korvanti.farmpuzzle"},
        // A decimal number takes its integer value.
        {R"({"posid": 3.7, "packagename": "app.three"})", 0, 3, "app.three"},
        {R"({"posid": 25.0, "packagename": "app.twentyfive"})", 1, 5, "app.twentyfive"},
        {R"({"posid": 20.9, "packagename": "app.twenty"})", 1, 0, "app.twenty"},
        // Without a usable package name a record is bound like any other: its icon is fetched and a
        // tap hands the host the empty name, which opens nothing.
        {R"({"posid": 4, "iconurl": "/icons/a4.png"})", 0, 4, ""},
        {R"({"posid": 8, "packagename": 42})", 0, 8, ""},
        {R"({"posid": 9, "packagename": ""})", 0, 9, ""},
        {R"({"posid": 2, "packagename": "app.nul\u0000tail"})", 0, 2, ""},
        // Control characters reach the host as they are, but every trace line escapes them.
        {R"({"posid": 1, "packagename": "app.one\nscene: end"})", 0, 1, "app.one\\nscene: end"},
    };
    std::string reply = "[\n";
    // The reply starts as "[" and a newline, two characters, so the comma is left out before the
    // first record only.
    for (const Row& row : rows)
        reply += std::string(reply.size() > 2 ? ",\n" : "") + row.record;
    reply += "\n]";
    LoopbackServer server;
    server.routes().Get("/hostile/mogame_do.jsp", [reply](const httplib::Request&, httplib::Response& res) {
        res.set_content(reply, "application/json");
    });
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(startOn(server.base() + "/hostile"));
    run(OPEN_LOBBY);
    // All records come in one reply, so they must not disturb each other. The rows are checked
    // page by page, since a tap reaches only the slots of the open page.
    for (int page : {0, 1}) {
        if (page == 1) run("tap-tag 12\nwait 0.1");
        for (const Row& row : rows) {
            if (row.page != page) continue;
            SCOPED_TRACE(row.record);
            EXPECT_EQ(tapSlot(row.slot), row.opens);
        }
    }
    EXPECT_EQ(
        count("log: UIDating: \"posid\" 18446744073709551616 is out of range, the record addresses no slot"),
        0)
        << "the reader holds 2^64 as a decimal number";
    EXPECT_TRUE(traced(
        "log: UIDating: \"posid\" 1.8446744073709552e+19 is out of range, the record addresses no slot"));
    EXPECT_TRUE(traced("log: UIDating: \"packagename\" holds a NUL character, skipped"));
    EXPECT_TRUE(traced("log: DtModel::initNetPic=/icons/a4.png"));
    EXPECT_EQ(tracedWith("http: GET /icons/a4.png").size(), 1u);
    // One for each tap that handed over an empty name: slots 4, 8, 9 and 2.
    EXPECT_EQ(count(std::string("log: ") + InProcessHost::NO_APP), 4);
    // The reply is logged whole on one line, its newlines escaped.
    std::string logged = reply;
    for (size_t at = logged.find('\n'); at != std::string::npos; at = logged.find('\n', at))
        logged.replace(at, 1, "\\n");
    EXPECT_TRUE(traced("log: return ret = " + logged));
    // A name that broke its trace line in two could forge "scene: end", the line by which other
    // tests recognise the end of a run.
    for (const std::string& line : driver().trace()) {
        EXPECT_NE(line, "scene: end");
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// The reply has 3003 records: two without names put in front, 3000 for slot 0, and one at position
// 40, which belongs to the other page and so can't replace the last of the pile.
TEST_F(Lobby, ManyRecordsOnOneSlotStartOneDownloadAndTheLastOneWins) {
    std::string reply = "[";
    for (int i = 0; i < 3000; ++i)
        reply += R"({"posid": 0, "packagename": "app.n)" + std::to_string(i) +
                 R"(", "iconurl": "/pile/icon)" + std::to_string(i) + R"(.png"},)";
    reply += std::string(R"({"posid": 40, "packagename": 7}])");
    // Inserted right behind the opening bracket, so these two come first in the reply and in the
    // log.
    reply.insert(1, R"({}, {"posid": 0}, )");
    LoopbackServer server;
    server.routes().Get("/pile/mogame_do.jsp", [reply](const httplib::Request&, httplib::Response& res) {
        res.set_content(reply, "application/json");
    });
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(startOn(server.base() + "/pile"));
    run(OPEN_LOBBY);
    const auto icons = tracedWith("http: GET /pile/icon");
    // The icon is fetched for the record that ends up in the slot, not for the 2999 named ones it
    // replaced.
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_TRUE(icons[0].starts_with("http: GET /pile/icon2999.png"));
    EXPECT_EQ(tapSlot(0), "app.n2999");
    EXPECT_EQ(tracedWith("log: DtModel::initNetPic=").size(), 1u);
    // A long reply logs its beginning and the fields of its first records only.
    EXPECT_TRUE(traced("log: return ret = " + reply.substr(0, UIDating::MAX_LOGGED_REPLY_BYTES) + "... (" +
                       std::to_string(reply.size()) + " bytes)"));
    // The fields of the first 50 records are logged: 50 - 2 without a name = 48, and 3003 - 50 =
    // 2953 are left for the line below.
    EXPECT_EQ(tracedWith("log: packagename:").size(), 48u); // the first two records have none
    EXPECT_TRUE(traced("log: UIDating: the fields of 2953 more records are not logged"));
}

// The texts in brackets come from the JSON library, so a change in its wording shows up here.
// 1E400 doesn't fit a double and makes the whole reply unusable, unlike 1e300, which parses and
// merely addresses no slot.
TEST_F(Lobby, AnUnusableReplySaysWhy) {
    struct Case {
        const char* name;
        const char* body;
        const char* why;
    } cases[] = {
        {"overflow",
         R"([{"posid": 1E400, "packagename": "app.big"}, {"posid": 1, "packagename": "app.one"}])",
         "[json.exception.out_of_range.406] number overflow parsing '1E400'"},
        {"html", "<html>",
         "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while "
         "parsing value - invalid literal; last read: '<'"},
        {"empty", "[ ]", "its root holds no records"},
        {"number", "123", "its root holds no records"},
    };
    LoopbackServer server;
    for (const Case& c : cases) {
        server.routes().Get(std::string("/").append(c.name).append("/mogame_do.jsp"),
                            [body = std::string(c.body)](const httplib::Request&, httplib::Response& res) {
                                res.set_content(body, "application/json");
                            });
    }
    ASSERT_TRUE(server.start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startOn(server.base() + "/" + c.name));
        run(OPEN_LOBBY);
        EXPECT_TRUE(traced("log: UIDating: the reply is not usable: " + std::string(c.why)));
        // Slot 1 is the one the valid second record of the overflow case would have filled; its
        // built-in name shows that no part of the reply was used.
        EXPECT_EQ(tapSlot(1), "com.korvanti.abctrain");
    }
}

TEST_F(Lobby, IconsAreCachedAndTheNextLaunchShowsThemWithoutFetching) {
    RunningPromoServer promo;
    ASSERT_TRUE(
        promo.start(writableDir(), R"([{"posid": 5, "packagename": "app.five", "iconurl": "/icons/a5.png"},
        {"posid": 0, "packagename": "app.zero", "iconurl": "/icons/a0.png"}])"));
    const std::string cached5 = writableDir() + "/http127001" + promo.base().substr(17) + "iconsa5png.png";
    ASSERT_TRUE(startOn(promo.base()));
    run(OPEN_LOBBY);
    EXPECT_EQ(tracedWith("http: GET " + promo.base() + "/icons/").size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(cached5));
    auto shownIcon = [this](int slot) {
        // Icons are drawn in z order 100 - slot: slot 9 first.
        auto icons = findClass(parseDump(driver().dumpLines()), "DtModel");
        // Slot 5 is therefore icons[4]. Any count other than ten gives a text that matches no
        // path, so a missing lobby fails the comparison and reads nothing out of range.
        return icons.size() == 10 ? icons[9 - slot].field("tex") : "(no icons)";
    };
    EXPECT_EQ(shownIcon(5), cached5);

    // The new launch keeps the writable folder, and with it the icon files, but not the list.
    restart();
    run(OPEN_LOBBY);
    EXPECT_EQ(appListRequests(), 1) << "a new process asks for the list again";
    EXPECT_EQ(tracedWith("http: GET " + promo.base() + "/icons/").size(), 0u);
    EXPECT_EQ(shownIcon(5), cached5);
    // No record addresses slot 1, so it goes on showing the picture that comes with the game.
    EXPECT_TRUE(shownIcon(1).ends_with("gmore/dt/x2.kvjpg"));
}

TEST_F(Lobby, IconsCachedUnderARelativeWritableFolderAreShownOnTheNextLaunch) {
    RunningPromoServer promo;
    ASSERT_TRUE(promo.start(writableDir(),
                            R"([{"posid": 5, "packagename": "app.five", "iconurl": "/icons/a5.png"}])"));
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process. It is changed before the start so that
    // "relative" is resolved inside the test's own folder.
    std::filesystem::current_path(writableDir());
    ASSERT_TRUE(startOn(promo.base(), "relative"));
    // The driver turns the folder into an absolute path, so paths built from it don't depend on
    // the working folder later.
    EXPECT_EQ(driver().writableDir(), writableDir() + "/relative/");
    run(OPEN_LOBBY);
    EXPECT_EQ(tracedWith("http: GET " + promo.base() + "/icons/").size(), 1u);
    restart();
    run(OPEN_LOBBY);
    // Put back before the dump is read: the icon's path has to hold without the folder it was
    // first resolved against.
    std::filesystem::current_path(before);
    EXPECT_EQ(tracedWith("http: GET " + promo.base() + "/icons/").size(), 0u);
    auto icons = findClass(parseDump(driver().dumpLines()), "DtModel");
    ASSERT_EQ(icons.size(), 10u);
    EXPECT_TRUE(icons[9 - 5].field("tex").starts_with(writableDir() + "/relative/")) << icons[4].field("tex");
}

// Tag 11 is the first page's tab and tag 12 the second's. The picture ending in _2 marks the open
// page and the one ending in _1 the other, so both swap when the page changes.
TEST_F(Lobby, TabsReplaceTheLobbyWithTheOtherPage) {
    ASSERT_TRUE(startOn("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort())));
    run(OPEN_LOBBY);
    EXPECT_EQ(dumpField(11, "tex"), "gmore/dt/button1_2.kvrnt");
    EXPECT_EQ(dumpField(12, "tex"), "gmore/dt/button2_1.kvrnt");
    EXPECT_EQ(dumpField(10, "tex"), "gmore/dt/bg.kvjpg");
    EXPECT_EQ(dumpField(13, "tex"), "gmore/dt/button3.kvrnt");
    EXPECT_EQ(dumpField(21, "opacity"), "1");
    run("tap-tag 11\nwait 0.1");
    EXPECT_EQ(findClass(parseDump(driver().dumpLines()), "UIDating").size(), 1u)
        << "its own tab does nothing";
    // The longer wait catches the new lobby while its first icon is in the middle of a pulse, when
    // the scale differs from 1.
    run("tap-tag 12\nwait 0.45");
    const auto nodes = lobbyNodes();
    EXPECT_EQ(findClass(nodes, "UIDating").size(), 1u);
    EXPECT_EQ(findTag(nodes, 11)->field("tex"), "gmore/dt/button1_1.kvrnt");
    EXPECT_EQ(findTag(nodes, 12)->field("tex"), "gmore/dt/button2_2.kvrnt");
    // The new lobby's first icon pulses, a tapped one pulses once.
    const auto icons = findClass(nodes, "DtModel");
    ASSERT_EQ(icons.size(), 10u);
    // Index 9 is slot 0, the pulsing one, and index 0 is slot 9, which rests.
    EXPECT_NE(icons[9].field("scale"), "1,1");
    EXPECT_EQ(icons[0].field("scale"), "1,1");
    // 1001 is sent once for each lobby that opens, here two, while 1002 belongs to closing.
    // Changing the page sends no 1002.
    EXPECT_EQ(count("host: com/pp/sdk/KestPPUtil.showOrHideAd (I)V 1001"), 2);
    EXPECT_EQ(count("host: com/pp/sdk/KestPPUtil.showOrHideAd (I)V 1002"), 0);
}

TEST_F(Lobby, TheBackKeyClosesTheLobbyAndReachesTheMenuToo) {
    ASSERT_TRUE(startOn("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort())));
    run(OPEN_LOBBY);
    run("key back");
    const auto host = tracedWith("host: ");
    ASSERT_GE(host.size(), 2u);
    // The order matters: the lobby's own call comes first and the menu's back key call is the last
    // one to reach the host.
    EXPECT_EQ(host[host.size() - 2], "host: com/pp/sdk/KestPPUtil.showOrHideAd (I)V 1002");
    EXPECT_EQ(host.back(), "host: com/korvanti/tambre/PellowActivity.backButtonClicked ()V");
}

// The host's side: the quit question of the back key that closed the lobby is skipped, and only that
// one. The default host quits on the menu's back key, so a question asked ends the run.
TEST_F(Lobby, TheMenusHostSkipsOnlyTheQuitQuestionOfTheBackKeyThatClosedTheLobby) {
    const std::string skipped = std::string("log: ") + LobbyBackSkip::SKIPPED;
    struct Case {
        const char* closes;
        bool skips;
    } cases[] = {
        {"key back", true},
        {"tap-tag 12\nwait 0.1\nkey back", true}, // the other page's lobby
        {"tap-tag 13\nwait 0.1", false},          // its own button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closes);
        // Started without the config of startOn, because only a host that really quits can show
        // whether the question was asked.
        RunOptions options;
        options.server = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort());
        ASSERT_TRUE(start(options));
        run(OPEN_LOBBY);
        run(c.closes);
        // Exactly one 1002 however the lobby was closed, also after a change of page.
        EXPECT_EQ(count("host: com/pp/sdk/KestPPUtil.showOrHideAd (I)V 1002"), 1);
        EXPECT_EQ(count(skipped), c.skips ? 1 : 0);
        run("wait 0.1");
        const auto nodes = parseDump(driver().dumpLines());
        EXPECT_TRUE(findClass(nodes, "UIDating").empty());
        EXPECT_EQ(findClass(nodes, "LevelLayer").size(), 1u);
        // Had the question been asked for the key that closed the lobby, this host would have quit
        // by now.
        EXPECT_FALSE(driver().ended());
        // The next back key on the menu asks, and this host quits.
        run("key back");
        // The menu reports each back key to the host, the skipped one included: two when a key
        // closed the lobby, one when its button did.
        EXPECT_EQ(count("host: com/korvanti/tambre/PellowActivity.backButtonClicked ()V"), c.skips ? 2 : 1);
        // The count hasn't grown, so the skip is used up by the key it was meant for, and closing
        // by the button leaves none behind.
        EXPECT_EQ(count(skipped), c.skips ? 1 : 0);
        EXPECT_TRUE(driver().ended());
        EXPECT_TRUE(traced("scene: end"));
        stop();
    }
}

// The list belongs to the process and not to the lobby that asked for it, so a reply that arrives
// after the closing is still stored, but no icon may be bound to the lobby that has gone.
TEST_F(Lobby, AClosedLobbyBindsNothingButKeepsTheList) {
    LoopbackServer server;
    server.routes().Get("/slow/mogame_do.jsp", [&server](const httplib::Request&, httplib::Response& res) {
        server.stall(0.1);
        res.set_content(R"([{"posid": 2, "packagename": "app.two", "iconurl": ""}])", "application/json");
    });
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(startOn(server.base() + "/slow"));
    // The back key closes it within the frame that opened it, before the reply is handled.
    run("tap 900 270\nkey back\nwait 0.2");
    EXPECT_TRUE(traced("log: -------   getNetAppResponse end"));
    EXPECT_EQ(tracedWith("log: DtModel::initNetPic=").size(), 0u);
    run(OPEN_LOBBY);
    // The second lobby takes the stored list, so the request of the closed one remains the only
    // one.
    EXPECT_EQ(appListRequests(), 1);
    EXPECT_EQ(tapSlot(2), "app.two");
}

// The request is the address followed by 52 characters of path and query. 347 + 52 = 399 still
// goes out, while 348 + 52 = 400 is refused.
TEST_F(Lobby, AServerAddressTooLongForTheRequestIsRefused) {
    const std::string base = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/";
    for (size_t length : {347u, 348u}) {
        SCOPED_TRACE(length);
        // The address is filled up with "a" to the exact length, whatever number of digits the
        // port has.
        ASSERT_TRUE(startOn(base + std::string(length - base.size(), 'a')));
        run(OPEN_LOBBY);
        // With 347 the request is traced even though nobody listens on the port, which tells a
        // failed connection from a request never sent.
        EXPECT_EQ(appListRequests(), length == 347 ? 1 : 0);
        EXPECT_EQ(traced("log: loadNetApp: the server address is too long for the request, no request sent"),
                  length == 348);
    }
}

} // namespace
