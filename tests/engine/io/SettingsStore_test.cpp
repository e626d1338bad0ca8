#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using tb::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
  protected:
    iostate::Sandbox box;
    SettingsStore& store = SettingsStore::instance();

    bool logged(const std::string& fragment) const {
        for (const auto& line : tb::LogCapture::instance().lines())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    size_t filesInWritable() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(box.writable()))
            ++n;
        return n;
    }
};

TEST_F(SettingsStoreTest, EntriesSurviveAReloadWithTheirTypes) {
    EXPECT_EQ(store.filePath(), box.settingsFile());
    EXPECT_EQ(store.getIntegerForKey("n", 7), 7);
    EXPECT_TRUE(store.getBoolForKey("b", true));
    EXPECT_EQ(store.getStringForKey("s", "dflt"), "dflt");
    EXPECT_FALSE(box.exists("writable/UserDefault.xml")); // reading alone writes nothing

    store.setIntegerForKey("n", -2147483647 - 1);
    store.setBoolForKey("b", false);
    store.setStringForKey("s", "");
    store.setStringForKey("n2", "12");
    store.reload();

    EXPECT_TRUE(store.hasKey("s"));
    EXPECT_FALSE(store.hasKey("absent"));
    EXPECT_EQ(store.getIntegerForKey("n", 7), -2147483647 - 1);
    EXPECT_FALSE(store.getBoolForKey("b", true));
    EXPECT_EQ(store.getStringForKey("s", "dflt"), "");
    // Reads across types behave like a text store.
    EXPECT_EQ(store.getIntegerForKey("n2"), 12);
    EXPECT_EQ(store.getIntegerForKey("b", 5), 0);
    EXPECT_EQ(store.getStringForKey("b"), "false");
    EXPECT_EQ(store.getStringForKey("n"), "-2147483648");
}

TEST_F(SettingsStoreTest, StringsRoundTripEveryByte) {
    std::string allBytes;
    for (int c = 0; c < 256; ++c)
        allBytes += static_cast<char>(c);
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"all", allBytes},
        {"markup", "<a href=\"x\">&amp; 'q'</a>"},
        {"spaces", "  lead and trail  "},
        {"lines", "one\ntwo\r\n\tthree"},
        {"utf8", "caf\xc3\xa9"},
        {"key with\nnewline", "v"},
    };
    for (const auto& [key, value] : entries)
        store.setStringForKey(key, value);
    store.reload();
    for (const auto& [key, value] : entries)
        EXPECT_EQ(store.getStringForKey(key), value) << key;
}

TEST_F(SettingsStoreTest, BatchReplacesTheFileOnceAtTheOutermostEnd) {
    store.setIntegerForKey("a", 1);
    const std::string before = box.read("writable/UserDefault.xml");
    {
        SettingsStore::Batch outer(store);
        store.setIntegerForKey("a", 2);
        {
            SettingsStore::Batch inner(store);
            store.setIntegerForKey("b", 3);
        }
        EXPECT_EQ(store.getIntegerForKey("a"), 2); // the store itself sees writes at once
        EXPECT_EQ(box.read("writable/UserDefault.xml"), before);
    }
    EXPECT_NE(box.read("writable/UserDefault.xml"), before);
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("a"), 2);
    EXPECT_EQ(store.getIntegerForKey("b"), 3);
}

TEST_F(SettingsStoreTest, SyncAndReloadFollowTheWritableDirectory) {
    store.sync(); // nothing loaded or written yet
    store.setBoolForKey("k", true);
    store.sync();
    EXPECT_TRUE(box.exists("writable/UserDefault.xml"));

    iostate::Sandbox other; // points the loader at a new writable directory and reloads
    EXPECT_FALSE(store.hasKey("k"));
    store.setBoolForKey("k2", true);
    EXPECT_TRUE(other.exists("writable/UserDefault.xml"));
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndNeverOverwritten) {
    const std::vector<std::string> damaged = {
        "<userDefaultRoot><entry key=\"a\" type=\"int\" value=\"1\"/>", // cut short
        "",
        "not xml at all",
        "<otherRoot/>",
        "<userDefaultRoot><entry key=\"a\" type=\"int\" value=\"x1\"/></userDefaultRoot>",
        "<userDefaultRoot><entry key=\"a\" type=\"float\" value=\"1\"/></userDefaultRoot>",
        "<userDefaultRoot><entry key=\"a\" type=\"string\" valuehex=\"4\"/></userDefaultRoot>",
        "<userDefaultRoot><entry key=\"a\" type=\"int\" value=\"1\"/>"
        "<entry key=\"a\" type=\"int\" value=\"2\"/></userDefaultRoot>",
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        box.write("writable/UserDefault.xml", damaged[i]);
        store.reload();
        tb::LogCapture::instance().clear();
        EXPECT_FALSE(store.hasKey("a")) << i;
        const std::string aside = "UserDefault.xml.damaged-" + std::to_string(i + 1);
        EXPECT_TRUE(logged("damaged")) << i;
        EXPECT_TRUE(logged(aside)) << i;
        EXPECT_FALSE(box.exists("writable/UserDefault.xml")) << i;
        store.setIntegerForKey("b", 1); // the store works on, in a fresh file
        EXPECT_TRUE(box.exists("writable/UserDefault.xml"));
    }
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(box.read("writable/UserDefault.xml.damaged-" + std::to_string(i + 1)), damaged[i]);
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFilesAreRemovedOnLoad) {
    store.setIntegerForKey("a", 1);
    box.write("writable/UserDefault.xml.tmp-123-456", "partial");
    box.write("writable/other.tmp-1-1", "not ours");
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    EXPECT_FALSE(box.exists("writable/UserDefault.xml.tmp-123-456"));
    EXPECT_TRUE(box.exists("writable/other.tmp-1-1"));
}

// A child writes batches that set every key to the same counter until it is SIGKILLed at a random
// instant after its first batch; each time the file must load undamaged, hold one whole snapshot and
// keep at least that first batch.
TEST_F(SettingsStoreTest, SurvivesSigkillAtAnyInstant) {
    const std::vector<std::string> keys = {"k0", "k1", "k2", "k3", "k4", "k5"};
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 2000);
    const int rounds = 300;
    int previous = 0;
    for (int round = 0; round < rounds; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            tb::LogCapture::instance().setEchoToStderr(false);
            store.reload();
            int counter = store.getIntegerForKey("k0");
            for (bool first = true;; first = false) {
                ++counter;
                {
                    SettingsStore::Batch batch(store);
                    for (const auto& k : keys)
                        store.setIntegerForKey(k, counter);
                    store.setStringForKey("text", std::string(static_cast<size_t>(counter % 500), 'x'));
                }
                char go = 1;
                if (first) (void)!::write(ready[1], &go, 1); // a whole batch is on disk; the delay starts
            }
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        tb::LogCapture::instance().clear();
        store.reload();
        const int value = store.getIntegerForKey("k0");
        ASSERT_FALSE(logged("damaged")) << "round " << round;
        for (const auto& k : keys)
            ASSERT_EQ(store.getIntegerForKey(k), value) << k << " round " << round;
        if (value > 0) {
            ASSERT_EQ(store.getStringForKey("text").size(), static_cast<size_t>(value % 500));
        }
        ASSERT_GT(value, previous) << "a completed write was lost, round " << round;
        previous = value;
        ASSERT_LE(filesInWritable(), 1u); // leftovers of the killed write are gone after the load
    }
}

} // namespace
