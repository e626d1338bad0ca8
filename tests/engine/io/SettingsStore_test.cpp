/*
 * Checks that the settings store keeps typed values in an XML file through reloads, damage and
 * sudden death of the process. Tests write through the store or plant a file in the sandbox, call
 * reload() to drop what is in memory, and then look at values, log lines and the files left in the
 * writable folder. A write outside a batch reaches the file at once, and one inside waits for the
 * outermost batch to end. A damaged file is moved aside under a numbered name, never overwritten.
 */
#include "engine/base/Log.h"
#include "engine/io/LocalFile.h"
#include "engine/io/SettingsStore.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using tb::SettingsFile;
using tb::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
  protected:
    iostate::Sandbox box;
    SettingsStore& store = SettingsStore::instance();

    // Looks for the fragment in any line captured since the last clear(), so tests that plant
    // several files clear the log before each reload.
    bool logged(const std::string& fragment) const {
        for (const auto& line : tb::LogCapture::instance().lines())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Counts every entry of the folder, so damaged copies and temporary files show up as well as
    // the settings file.
    size_t filesInWritable() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(box.writable()))
            ++n;
        return n;
    }
};

TEST_F(SettingsStoreTest, EntriesSurviveAReloadWithTheirTypes) {
    EXPECT_EQ(store.filePath(), box.settingsFile());
    // A default is handed back without being stored, which the check for a missing file below
    // confirms.
    EXPECT_EQ(store.getIntegerForKey("n", 7), 7);
    EXPECT_TRUE(store.getBoolForKey("b", true));
    EXPECT_EQ(store.getStringForKey("s", "dflt"), "dflt");
    EXPECT_FALSE(box.exists("writable/UserDefault.xml")); // reading alone writes nothing

    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    store.setIntegerForKey("n", -2147483647 - 1);
    store.setBoolForKey("b", false);
    store.setStringForKey("s", "");
    store.setStringForKey("n2", "12");
    // From here on the values come from the file and not from memory.
    store.reload();

    EXPECT_TRUE(store.hasKey("s"));
    EXPECT_FALSE(store.hasKey("absent"));
    EXPECT_EQ(store.getIntegerForKey("n", 7), -2147483647 - 1);
    EXPECT_FALSE(store.getBoolForKey("b", true));
    // An empty string is a stored value, so the default must not take its place.
    EXPECT_EQ(store.getStringForKey("s", "dflt"), "");
    // Reads across types behave like a text store.
    EXPECT_EQ(store.getIntegerForKey("n2"), 12);
    // The key exists, so the default 5 is not used; its text "false" does not start with a number
    // and reads as 0.
    EXPECT_EQ(store.getIntegerForKey("b", 5), 0);
    EXPECT_EQ(store.getStringForKey("b"), "false");
    EXPECT_EQ(store.getStringForKey("n"), "-2147483648");
}

TEST_F(SettingsStoreTest, StringsRoundTripEveryByte) {
    // Covers the zero byte and control characters, which XML text cannot hold even when escaped,
    // so the store needs another way to write them.
    std::string allBytes;
    for (int c = 0; c < 256; ++c)
        allBytes += static_cast<char>(c);
    // Each of these would be altered by plain XML attributes: markup needs escaping, and parsers
    // turn line breaks and tabs into spaces. The last row puts a newline in the key, which must
    // survive as well.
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
    // The write above was outside a batch, so the file already holds a = 1 and any later change to
    // it can be noticed.
    const std::string before = box.read("writable/UserDefault.xml");
    {
        SettingsStore::Batch outer(store);
        store.setIntegerForKey("a", 2);
        {
            // The inner batch ends before the file is compared, which shows that only the
            // outermost end writes.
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
    // Must do no harm on a store that has neither values nor a file.
    store.sync(); // nothing loaded or written yet
    store.setBoolForKey("k", true);
    store.sync();
    EXPECT_TRUE(box.exists("writable/UserDefault.xml"));

    iostate::Sandbox other; // points the loader at a new writable directory and reloads
    // The new folder has no settings file, so the key saved in the first one must not linger in
    // memory.
    EXPECT_FALSE(store.hasKey("k"));
    store.setBoolForKey("k2", true);
    EXPECT_TRUE(other.exists("writable/UserDefault.xml"));
}

// A file that cannot be read or parsed at all: logged with the reason, moved aside untouched, and the
// store starts empty and works on in a fresh file.
TEST_F(SettingsStoreTest, UnparseableFileIsMovedAsideAndNeverOverwritten) {
    // Well formed apart from its size: the value alone fills the limit and the markup takes it
    // over. The expected message spells the limit out as 262144, so it has to change together with
    // the constant.
    const std::string tooLarge = "<userDefaultRoot><entry key=\"a\" type=\"string\" value=\"" +
                                 std::string(SettingsFile::MAX_FILE_BYTES, 'x') + "\"/></userDefaultRoot>";
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"<userDefaultRoot><entry key=\"a\" type=\"int\" value=\"1\"/>",
         "not a settings document"}, // cut short
        {"", "not a settings document"},
        {"not xml at all", "not a settings document"},
        {"<otherRoot><entry key=\"a\" type=\"int\" value=\"1\"/></otherRoot>", "not a settings document"},
        {tooLarge, "larger than 262144 bytes"},
    };
    // The rounds share one folder, so the number of the moved file grows with each: the first goes
    // to .damaged-1, the fifth to .damaged-5.
    for (size_t i = 0; i < damaged.size(); ++i) {
        const auto& [contents, reason] = damaged[i];
        SCOPED_TRACE(reason);
        box.write("writable/UserDefault.xml", contents);
        tb::LogCapture::instance().clear();
        store.reload();
        EXPECT_FALSE(store.hasKey("a"));
        const std::string aside = "UserDefault.xml.damaged-" + std::to_string(i + 1);
        EXPECT_TRUE(logged("is damaged or unreadable (" + reason + "); starting with empty settings"));
        EXPECT_TRUE(logged(aside));
        // Loading creates no replacement; the fresh file appears with the first write, and the
        // next round then plants its damaged contents over it.
        EXPECT_FALSE(box.exists("writable/UserDefault.xml"));
        store.setIntegerForKey("b", 1); // the store works on, in a fresh file
        EXPECT_TRUE(box.exists("writable/UserDefault.xml"));
    }
    // Compared after the last round, so a later copy that took the place of an earlier one would
    // be noticed.
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(box.read("writable/UserDefault.xml.damaged-" + std::to_string(i + 1)), damaged[i].first);
}

// A FIFO or a folder in place of the file is never opened (a FIFO would block for ever).
TEST_F(SettingsStoreTest, EntryThatIsNotARegularFileIsMovedAside) {
    ASSERT_EQ(mkfifo(box.settingsFile().c_str(), 0600), 0);
    store.reload();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_TRUE(logged("(not a regular file); starting with empty settings"));
    // Still a FIFO under its new name, which shows that the entry was renamed and its contents
    // never read.
    EXPECT_TRUE(std::filesystem::is_fifo(box.writable() + "/UserDefault.xml.damaged-1"));
    // With the name free again, an ordinary file takes its place and can be loaded.
    store.setIntegerForKey("a", 1);
    store.sync();
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
}

// One bad entry costs only itself: the well-formed ones stay, the dropped ones are named, the damaged
// copy goes aside and the kept entries are written to a sound file at once.
TEST_F(SettingsStoreTest, DamagedFileKeepsEveryWellFormedEntry) {
    // Both values differ from what a lost entry would give: level would read 0, and music is asked
    // for with the default true.
    const std::string good = "<entry key=\"level\" type=\"int\" value=\"7\"/>"
                             "<entry key=\"music\" type=\"bool\" value=\"false\"/>";
    // Each row pairs an entry with the reason logged for dropping it. 99999999999 is a number but
    // too large for an int, one hex digit is only half a byte, and a key given both plainly and in
    // hex is ambiguous. For the repeated level the first value, 7, stays and the 8 is dropped.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"<entry key=\"a\" type=\"int\" value=\"x1\"/>", "entry 2 (key \"a\": not a valid int value)"},
        {"<entry key=\"a\" type=\"int\" value=\"99999999999\"/>",
         "entry 2 (key \"a\": not a valid int value)"},
        {"<entry key=\"a\" type=\"bool\" value=\"yes\"/>", "entry 2 (key \"a\": not a valid bool value)"},
        {"<entry key=\"a\" type=\"float\" value=\"1\"/>", "entry 2 (key \"a\": unknown type)"},
        {"<entry key=\"a\" value=\"1\"/>", "entry 2 (key \"a\": no type)"},
        {"<entry key=\"a\" type=\"int\"/>", "entry 2 (key \"a\": no value)"},
        {"<entry key=\"a\" type=\"string\" valuehex=\"4\"/>",
         "entry 2 (key \"a\": not a valid string value)"},
        {"<entry type=\"int\" value=\"1\"/>", "entry 2 (no valid key)"},
        {"<entry key=\"a\" keyhex=\"61\" type=\"int\" value=\"1\"/>", "entry 2 (no valid key)"},
        {"<setting key=\"a\" type=\"int\" value=\"1\"/>", "entry 2 (unknown element <setting>)"},
        {"<entry key=\"level\" type=\"int\" value=\"8\"/>", "entry 2 (key \"level\": a duplicate)"},
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        // The bad entry goes in the middle, so it is entry 2 in each message, and the good one
        // after it proves that reading went on.
        const auto& [entry, dropped] = bad[i];
        SCOPED_TRACE(entry);
        // The bad entry sits between the two good ones.
        const std::string contents = "<userDefaultRoot>" + good.substr(0, good.find("<entry key=\"music")) +
                                     entry + good.substr(good.find("<entry key=\"music")) +
                                     "</userDefaultRoot>";
        box.write("writable/UserDefault.xml", contents);
        tb::LogCapture::instance().clear();
        store.reload();
        EXPECT_EQ(store.getIntegerForKey("level"), 7);
        EXPECT_FALSE(store.getBoolForKey("music", true));
        EXPECT_FALSE(store.hasKey("a"));
        // Exactly one entry is lost whatever is wrong with it; a count of 2 dropped would mean the
        // fault had spread to a neighbour.
        EXPECT_TRUE(logged("is damaged; kept 2 entries, dropped 1"));
        EXPECT_TRUE(logged("SettingsStore: dropped " + dropped))
            << testing::PrintToString(tb::LogCapture::instance().lines());
        // The copy set aside keeps the bad entry as it was, so nothing the user had is thrown
        // away.
        EXPECT_EQ(box.read("writable/UserDefault.xml.damaged-" + std::to_string(i + 1)), contents);

        // A second load without a word about damage shows that the file was rewritten already,
        // with no write by the caller in between.
        tb::LogCapture::instance().clear();
        store.reload();
        EXPECT_EQ(store.getIntegerForKey("level"), 7);
        EXPECT_FALSE(logged("damaged")) << "the kept entries were written to a sound file";
    }
}

// Many bad entries are summed up rather than listed one by one.
TEST_F(SettingsStoreTest, ManyDroppedEntriesAreLoggedInShort) {
    // One good entry and 100 bad ones: 20 are named one by one and the other 80 fall into the
    // closing line.
    std::string contents = "<userDefaultRoot><entry key=\"level\" type=\"int\" value=\"3\"/>";
    for (int i = 0; i < 100; ++i)
        contents += "<entry key=\"k" + std::to_string(i) + "\" type=\"int\" value=\"no\"/>";
    box.write("writable/UserDefault.xml", contents + "</userDefaultRoot>");
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("level"), 3);
    EXPECT_TRUE(logged("kept 1 entries, dropped 100"));
    EXPECT_TRUE(logged("SettingsStore: and 80 more dropped"));
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFilesAreRemovedOnLoad) {
    // Puts a real settings file beside the leftovers, to show that the cleaning does not touch it.
    store.setIntegerForKey("a", 1);
    // Asks the file code for its prefix instead of repeating the pattern here. The folder /x is
    // cut off again, and the ending makes the name unlike any that a running write would be using.
    auto temporary = [](const std::string& name) {
        return "writable/" +
               std::filesystem::path(tb::LocalFile::temporaryPrefix("/x/" + name)).filename().string() +
               "123-4";
    };
    // Only leftovers of the settings file may go. The two belonging to other files have the same
    // shape and must stay, since their owner may still be writing them.
    const struct {
        std::string name;
        bool ours;
    } leftovers[] = {
        {temporary("UserDefault.xml"), true},
        {"writable/UserDefault.xml.tmp-123-456", true}, // as earlier versions named them
        {temporary("other"), false},
        {"writable/other.tmp-1-1", false},
    };
    for (const auto& file : leftovers)
        box.write(file.name, "partial");
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    for (const auto& file : leftovers)
        EXPECT_EQ(box.exists(file.name), !file.ours) << file.name;
}

// A child writes batches that set every key to the same counter until it is SIGKILLed at a random
// instant after its first batch; each time the file must load undamaged, hold one whole snapshot and
// keep at least that first batch.
TEST_F(SettingsStoreTest, SurvivesSigkillAtAnyInstant) {
    const std::vector<std::string> keys = {"k0", "k1", "k2", "k3", "k4", "k5"};
    // The fixed seed repeats the same delays in each run, though the instant the kill lands still
    // depends on scheduling.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 2000);
    const int rounds = 300;
    // Carried from round to round, because each child goes on from the file the last one left.
    int previous = 0;
    for (int round = 0; round < rounds; ++round) {
        // The pipe tells the parent when the child's first batch is complete, so the random delay
        // does not count the child's start.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The child shares the parent's stderr, so its log lines would otherwise mix with the
            // test output.
            tb::LogCapture::instance().setEchoToStderr(false);
            store.reload();
            // Picks up the stored count: if the last kill left 40, the first batch here writes 41.
            // That is what makes a lost batch visible as a value that did not grow.
            int counter = store.getIntegerForKey("k0");
            // Never leaves the loop, so the child cannot return into the test framework; only a
            // signal ends it.
            for (bool first = true;; first = false) {
                ++counter;
                {
                    // The inner block ends the batch, and so writes the file, before the parent is
                    // told.
                    SettingsStore::Batch batch(store);
                    for (const auto& k : keys)
                        store.setIntegerForKey(k, counter);
                    // The length changes with the counter, so the file's size changes too, and a
                    // mix of old and new contents is easier to spot.
                    store.setStringForKey("text", std::string(static_cast<size_t>(counter % 500), 'x'));
                }
                char go = 1;
                if (first) (void)!::write(ready[1], &go, 1); // a whole batch is on disk; the delay starts
            }
        }
        ::close(ready[1]);
        char go = 0;
        // Waits for that first batch. The parent has closed its own writing end, so a child that
        // dies early makes this read return 0 and fail instead of blocking for ever.
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Collects the child before the file is looked at, so nothing can still be writing during
        // the reload.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that ended by itself would not have been interrupted, and the round would prove
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        tb::LogCapture::instance().clear();
        store.reload();
        const int value = store.getIntegerForKey("k0");
        ASSERT_FALSE(logged("damaged")) << "round " << round;
        // All keys were set to one counter in one batch, so two different values would mean a
        // batch was written in part.
        for (const auto& k : keys)
            ASSERT_EQ(store.getIntegerForKey(k), value) << k << " round " << round;
        if (value > 0) {
            // The text must come from the same batch as the keys: with the counter at 1203 it has
            // 203 characters, and at 500 it is empty.
            ASSERT_EQ(store.getStringForKey("text").size(), static_cast<size_t>(value % 500));
        }
        // The first batch had ended before the kill, so the count must have risen by at least one.
        ASSERT_GT(value, previous) << "a completed write was lost, round " << round;
        previous = value;
        // Only the settings file itself may be there.
        ASSERT_LE(filesInWritable(), 1u); // leftovers of the killed write are gone after the load
    }
}

} // namespace
