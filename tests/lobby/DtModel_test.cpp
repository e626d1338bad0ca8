// ctest labels: threads
// The icon sprite and its cache: cache names, the 5000-byte rule, download and store under the URL
// each response answers, and no second fetch of a cached URL.
#include "engine/io/FileLoader.h"
#include "engine/io/LocalFile.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "lobby/DtModel.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/LoopbackServer.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

constexpr const char* ICON = "gmore/dt/x1.kvjpg";

// A real picture of the given size in bytes: a small packaged PNG padded with trailing bytes that
// decoders ignore.
std::string pngOfSize(size_t bytes) {
    // Read once, on the first call, from the folder named by TAMBRE_ASSETS, which must be set by
    // then. A static local is initialised under a lock, so the server's handler threads may ask at
    // the same time.
    static const std::string png = [] {
        std::ifstream in(std::string(std::getenv("TAMBRE_ASSETS")) + "/gmore/pr0.png", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    std::string out = png;
    // Taking the larger size means the picture is not cut short: asking for fewer bytes than it
    // has returns it whole. The 4999 and 5000 byte tests therefore need a packaged picture no
    // larger than that.
    out.resize(std::max(bytes, png.size()), '\0');
    return out;
}

// Runs the game against a loopback server whose routes build pictures to order. A test makes
// sprites with icon(), points them at a route with initNetPic, lets time pass with run, then
// compares what a sprite shows with the packaged picture or the path of its cache file.
class IconSprite : public DriverFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(start());
        auto& r = server_.routes();
        r.Get(R"(/(\d+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            ++fetches_;
            res.set_content(pngOfSize(std::stoul(req.matches[1])), "image/png");
        });
        // Both extensions look up the same map by the bare name, so the extension matters to the
        // client's cache name and not to what is served. An unknown name gets 404 but still counts
        // as a fetch.
        r.Get(R"(/hostile/(\w+)\.(png|jpg))", [this](const httplib::Request& req, httplib::Response& res) {
            ++fetches_;
            auto it = hostile_.find(req.matches[1]);
            if (it == hostile_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "image/png");
        });
        r.Get("/stall.png", [this](const httplib::Request&, httplib::Response& res) {
            server_.stall(20);
            res.status = 500;
        });
        ASSERT_TRUE(server_.start());
    }
    // Adds a sprite beside those of earlier calls, which stay in the scene. A test that looks its
    // sprite up in the dump therefore takes the last DtModel.
    DtModel* icon() {
        DtModel* sprite = DtModel::create(ICON);
        sprite->localPic = ICON;
        tb::Director::instance().getRunningScene()->addChild(sprite);
        return sprite;
    }
    std::string url(int bytes) const { return server_.base() + "/" + std::to_string(bytes) + ".png"; }
    std::string shown(DtModel* sprite) const { return *sprite->dumpTexture(); }
    // The packaged picture, as create named it or as the texture cache keys it.
    bool showsPackaged(DtModel* sprite) const { return shown(sprite).ends_with(ICON); }

    LoopbackServer server_;
    // Atomic because the server's handler threads count while the test thread reads.
    std::atomic<int> fetches_{0};
    // Pictures of /hostile/NAME.png or .jpg, set before the server is asked for them.
    std::map<std::string, std::string> hostile_;
};

// Padded past the 5000 bytes a cached picture needs to be shown; decoders ignore what follows.
std::string padded(std::string bytes) {
    bytes.resize(std::max<size_t>(bytes.size(), 6000), '\0');
    return bytes;
}

TEST_F(IconSprite, HostilePicturesAreRefusedOrFittedOffTheGameThread) {
    hostile_ = {{"huge", padded(hostile::largePng(4096, 4096))},
                {"scans", padded(hostile::progressiveJpeg(64, 64, 0).bytes)},
                {"wide", padded(hostile::largePng(600, 300))},
                {"tall", padded(hostile::largePng(100, 1000))}};
    struct Case {
        const char* url;
        const char* size; // shown size; empty: the packaged picture stays
        const char* log;  // the end of the refusal line
    } cases[] = {
        {"/hostile/huge.png", "", "is 4096 x 4096, larger than 1024 x 1024; refused"},
        {"/hostile/scans.jpg", "", "is a JPEG of 190 scans, more than 32; refused"},
        {"/hostile/wide.png", "120x60", nullptr},
        {"/hostile/tall.png", "12x120", nullptr},
    };
    // The first visit downloads, the second finds the files on disk. A refused picture stays in
    // the cache as a file, so the second visit must refuse it again without fetching it.
    for (int visit = 0; visit < 2; ++visit) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.url) + (visit ? " from the cache" : " downloaded"));
            DtModel* sprite = icon();
            const std::string url = server_.base() + c.url;
            // The trace covers both visits, so the second one starts with one refusal already
            // logged and has to add exactly one more.
            const int refusals =
                c.log ? count("log: Texture: " + sprite->getImagePath(url) + " " + c.log) : 0;
            sprite->initNetPic(url);
            // Nothing is decoded on the game thread; a shown picture stays in the texture cache.
            EXPECT_EQ(showsPackaged(sprite), visit == 0 || c.log);
            run("wait 0.05");
            if (!c.log) {
                EXPECT_EQ(shown(sprite), sprite->getImagePath(url));
                EXPECT_EQ(findClass(parseDump(driver().dumpLines()), "DtModel").back().field("size"), c.size);
                continue;
            }
            EXPECT_TRUE(showsPackaged(sprite));
            EXPECT_EQ(count("log: Texture: " + sprite->getImagePath(url) + " " + c.log), refusals + 1);
        }
    }
    EXPECT_EQ(fetches_, 4) << "each is fetched once and cached";
}

TEST_F(IconSprite, UrlsThatCannotNameACacheFileFetchNothingAndSaySo) {
    const std::string prefix = server_.base() + "/hostile/";
    const std::string strippedPrefix = "http127001" + server_.base().substr(17) + "hostile";
    // The URL whose cache name (the stripped URL and ".png") has the given length.
    auto urlOfName = [&](size_t length) {
        return prefix + std::string(length - strippedPrefix.size() - 7, 'n') + ".png";
    };
    // Every name the file system takes is cached: the temporary file of the write has a short name.
    const size_t longest = 255;
    hostile_[std::string(longest - strippedPrefix.size() - 7, 'n')] = pngOfSize(6000);
    struct Case {
        std::string url;
        bool stored;
        std::string log;
    } cases[] = {
        {urlOfName(longest), true, ""},
        {urlOfName(longest + 1), false,
         "log: getImagePath: the cache name of " + urlOfName(longest + 1) + " is too long"},
        {urlOfName(300), false, "log: getImagePath: the cache name of " + urlOfName(300) + " is too long"},
        {prefix + std::string("a\0b.png", 7), false,
         "log: getImagePath: the icon URL " + prefix + "a holds a NUL character; refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.size());
        DtModel* sprite = icon();
        const size_t gets = tracedWith("http: GET ").size();
        sprite->initNetPic(c.url);
        run("wait 0.05");
        EXPECT_EQ(tracedWith("http: GET ").size(), gets + (c.stored ? 1 : 0));
        if (!c.log.empty()) {
            EXPECT_TRUE(traced(c.log));
        }
        EXPECT_EQ(showsPackaged(sprite), !c.stored);
    }
}

TEST_F(IconSprite, CacheNamesStripSeparatorsAndTakeTheExtensionFromTheUrl) {
    const std::string dir = tb::FileLoader::instance().getWritablePath();
    struct Case {
        const char* url;
        const char* name;
    };
    DtModel* sprite = icon();
    for (Case c : {Case{"x://a/b.png", "xabpng.png"}, Case{"x:/ab/.png", "xabpng.png"},
                   Case{"x://a/b.gif?v=1", "xabgif?v=1.jpg"}, Case{"x://a/b.jpg?f=.png", "xabjpg?f=png.png"},
                   Case{"x://a/b.PNG", "xabPNG.jpg"}, Case{"x:\\\\a\\b.png", "xabpng.png"}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(sprite->getImagePath(c.url), dir + c.name);
    }
    // A writable directory given with extra slashes still gives one "/" before the name.
    tb::FileLoader::instance().setWritablePath(dir + "/");
    EXPECT_EQ(sprite->getImagePath("x://a/b.png"), dir + "xabpng.png");
}

// replace_all turns aaa into aa and then into a, because it looks again at its own result;
// replace_all_distinct goes on behind the inserted a and ends with aa. Replacing a by aa, which
// contains the searched text, still ends after one step in both, and an empty search text changes
// nothing.
TEST_F(IconSprite, ReplaceAllSearchesFromTheStartAgainButDistinctNeverSearchesWhatItInserted) {
    struct Case {
        const char *text, *from, *to, *all, *distinct;
    };
    for (Case c : {Case{"aaa", "aa", "a", "a", "aa"}, Case{"a//b///c", "//", "/", "a/b/c", "a/b//c"},
                   Case{"abc", "b", "", "ac", "ac"}, Case{"ab", "a", "aa", "aab", "aab"},
                   Case{"abc", "", "x", "abc", "abc"}}) {
        SCOPED_TRACE(c.text);
        std::string all = c.text, distinct = c.text;
        EXPECT_EQ(DtModel::replace_all(all, c.from, c.to), c.all);
        EXPECT_EQ(DtModel::replace_all_distinct(distinct, c.from, c.to), c.distinct);
    }
}

TEST_F(IconSprite, ADownloadReplacesThePackagedPictureAndTheNextSpriteShowsItFromTheCache) {
    DtModel* first = icon();
    EXPECT_TRUE(first->initNetPic(url(6000)));
    EXPECT_TRUE(showsPackaged(first));
    run("wait 0.05");
    const std::string file = first->getImagePath(url(6000));
    EXPECT_EQ(shown(first), file);
    EXPECT_EQ(std::filesystem::file_size(file), 6000u);
    EXPECT_TRUE(traced("log: onDownloadCompleted.size=6000"));

    DtModel* second = icon();
    EXPECT_TRUE(second->initNetPic(url(6000)));
    // Checked before any time passes: the first sprite still shows the picture, so its texture is
    // in memory and the second sprite takes it at once.
    EXPECT_EQ(shown(second), file);
    EXPECT_TRUE(traced("log: exit.size=6000"));
    run("wait 0.05");
    EXPECT_EQ(fetches_, 1);
    EXPECT_EQ(count("http: GET " + url(6000) + " tag="), 1);
}

// The limit is inclusive: 5000 bytes are shown, 4999 are stored but not shown. The stored file
// still answers later sprites, which log exit.size and keep the packaged picture, so two visits
// log it twice and the server sees two requests, one for each URL.
TEST_F(IconSprite, OnlyFilesOfAtLeast5000BytesAreShownAndASmallCachedFileIsNeverFetchedAgain) {
    DtModel* exact = icon();
    DtModel* small = icon();
    exact->initNetPic(url(5000));
    small->initNetPic(url(4999));
    run("wait 0.05");
    EXPECT_EQ(shown(exact), exact->getImagePath(url(5000)));
    EXPECT_TRUE(showsPackaged(small));
    EXPECT_TRUE(std::filesystem::exists(small->getImagePath(url(4999))));

    for (int visit = 0; visit < 2; ++visit) {
        DtModel* again = icon();
        EXPECT_TRUE(again->initNetPic(url(4999)));
        run("wait 0.05");
        EXPECT_TRUE(showsPackaged(again));
    }
    EXPECT_EQ(count("log: exit.size=4999"), 2);
    EXPECT_EQ(fetches_, 2);
}

TEST_F(IconSprite, EachResponseIsStoredUnderItsOwnUrlAndTheLastUsableOneShows) {
    DtModel* sprite = icon();
    sprite->initNetPic(url(7000));
    sprite->initNetPic(url(8000));
    // netPic keeps the URL asked for last, so it cannot tell which response has arrived; the file
    // name has to come from the response.
    EXPECT_EQ(sprite->netPic, url(8000));
    run("wait 0.05");
    EXPECT_EQ(std::filesystem::file_size(sprite->getImagePath(url(7000))), 7000u);
    EXPECT_EQ(std::filesystem::file_size(sprite->getImagePath(url(8000))), 8000u);
    // Both came in one frame, in the order they were sent or not: the last handled one shows.
    const auto responses = tracedWith("http: response 200 ");
    ASSERT_EQ(responses.size(), 2u);
    const std::string last = responses.back().ends_with(url(7000)) ? url(7000) : url(8000);
    EXPECT_EQ(shown(sprite), sprite->getImagePath(last));
}

TEST_F(IconSprite, APendingDownloadKeepsASpriteThatLeftTheScene) {
    DtModel* sprite = icon();
    sprite->initNetPic(url(6000));
    sprite->removeFromParent();
    run("wait 0.05");
    EXPECT_TRUE(traced("log: onDownloadCompleted.size=6000"));
    // The cache path is put together by hand because the sprite has left the scene and may be gone
    // once its download has ended.
    const std::string port = server_.base().substr(std::string("http://127.0.0.1:").size());
    EXPECT_TRUE(std::filesystem::exists(tb::FileLoader::instance().getWritablePath() + "http127001" + port +
                                        "6000png.png"));
}

TEST_F(IconSprite, AFailedOrImpossibleDownloadChangesNothing) {
    tb::HttpClient::instance().setTimeouts(500, 300);
    DtModel* sprite = icon();
    sprite->initNetPic(server_.base() + "/stall.png");
    run("wait 0.05");
    EXPECT_TRUE(traced("log: response failed"));
    EXPECT_FALSE(std::filesystem::exists(sprite->getImagePath(server_.base() + "/stall.png")));
    EXPECT_TRUE(showsPackaged(sprite));

    // A URL of three characters starts nothing; one whose cache name is too long neither.
    const std::string tooLong = server_.base() + "/" + std::string(300, 'n') + ".png";
    sprite->initNetPic("a/b");
    sprite->initNetPic(tooLong);
    EXPECT_EQ(sprite->getImagePath(tooLong), "");
    run("wait 0.05");
    EXPECT_EQ(tracedWith("http: GET ").size(), 1u);
    EXPECT_TRUE(showsPackaged(sprite));
}

// Twenty slots naming one URL fetch it once, and every one of them shows it.
TEST_F(IconSprite, OneUrlIsFetchedOnceHoweverManySpritesAskForIt) {
    std::vector<DtModel*> sprites;
    for (int i = 0; i < 20; ++i) {
        sprites.push_back(icon());
        sprites.back()->initNetPic(url(9000));
    }
    run("wait 0.05");
    EXPECT_EQ(fetches_, 1);
    EXPECT_EQ(count("http: GET " + url(9000) + " tag="), 1);
    for (DtModel* sprite : sprites)
        EXPECT_EQ(shown(sprite), sprite->getImagePath(url(9000)));
    // Once it is done, a later sprite shows the cached file and a failed URL may be asked again.
    sprites.front()->initNetPic(server_.base() + "/hostile/none.png");
    sprites.back()->initNetPic(server_.base() + "/hostile/none.png");
    run("wait 0.05");
    icon()->initNetPic(server_.base() + "/hostile/none.png");
    run("wait 0.05");
    EXPECT_EQ(count("http: GET " + server_.base() + "/hostile/none.png tag="), 2);
}

// The body is written to disk by the HTTP worker: before the game thread handles the response the
// whole body already lies beside its cache file, which the handler only renames into place. A
// failed response leaves nothing behind.
TEST_F(IconSprite, TheBodyIsWrittenOffTheGameThread) {
    const std::string dir = tb::FileLoader::instance().getWritablePath();
    auto files = [&] {
        std::map<std::string, uintmax_t> sizes;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.is_regular_file()) sizes[entry.path().filename().string()] = entry.file_size();
        return sizes;
    };
    const auto before = files();
    DtModel* sprite = icon();
    sprite->initNetPic(url(7000));
    ASSERT_TRUE(tb::HttpClient::instance().awaitTransfers(5));
    std::vector<std::string> staged;
    for (const auto& [name, size] : files())
        if (!before.count(name)) staged.push_back(name + " " + std::to_string(size));
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_TRUE(staged[0].starts_with(".tmp-") && staged[0].ends_with(" 7000")) << staged[0];
    run("wait 0.05");
    std::vector<std::string> after;
    for (const auto& [name, size] : files())
        if (!before.count(name)) after.push_back(name);
    EXPECT_EQ(after,
              std::vector<std::string>{std::filesystem::path(sprite->getImagePath(url(7000))).filename()});
    EXPECT_EQ(shown(sprite), sprite->getImagePath(url(7000)));

    sprite->initNetPic(server_.base() + "/hostile/none.png");
    run("wait 0.05");
    EXPECT_TRUE(traced("log: response failed"));
    EXPECT_EQ(files().size(), before.size() + 1);
}

} // namespace
