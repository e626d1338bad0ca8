// The generator's contract: path checks, scrambling by name, the manifest, incremental runs and
// failing recipes.
#include "Generator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;
using assetgen::Bytes;
using assetgen::Registry;

namespace {

// Added to each byte of a scrambled file; the expected bytes below are worked out from it.
constexpr unsigned char kOffset = 61;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A file that cannot be opened reads as no bytes, so a comparison with real content fails instead
// of throwing.
Bytes readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string readText(const fs::path& file) {
    const Bytes bytes = readFile(file);
    return std::string(bytes.begin(), bytes.end());
}

// Gives each test its own output folder, counted recipes and the log of the last successful run.
// runs_ belongs to the fixture, not to a registry, so counts add up over all runs within one test.
class GeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own: runs of the suite in other build trees go on at the same time.
        std::string pattern = (fs::temp_directory_path() / "assetgen_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Only the parent exists at this point; the generator has to create "out" itself.
        out_ = fs::path(pattern) / "out";
    }
    void TearDown() override {
        std::error_code ignored;
        // out_ stays empty if mkdtemp failed, and then there is nothing to remove. Otherwise the
        // parent goes, and "out" with it.
        if (!out_.empty()) fs::remove_all(out_.parent_path(), ignored);
    }

    // Counts how often each recipe ran (recipes run on the generator's worker threads).
    void add(Registry& registry, const std::string& path, const std::string& version,
             const std::string& content) {
        // Path and content are captured by value, because the recipe runs later, inside run(),
        // when add()'s arguments may be gone.
        registry.add(path, version, [this, path, content] {
            std::lock_guard lock(runsMutex_);
            ++runs_[path];
            return bytesOf(content);
        });
    }

    assetgen::GeneratorResult run(const Registry& registry, bool force = false,
                                  unsigned char offset = kOffset) {
        std::ostringstream log;
        const auto result = assetgen::generate(registry, {out_, 2, force, offset}, log);
        // Reached only if generate returns; a run that throws leaves log_ as it was.
        log_ = log.str();
        return result;
    }

    fs::path out_;
    std::mutex runsMutex_;
    std::map<std::string, int> runs_;
    std::string log_;
};

TEST(RecipePathsTest, RefusesPathsOutsideTheFolderReservedNamesAndDuplicates) {
    // Each row is checked as one whole list, which is how the last row's second "a.png" is caught.
    // "a/../../b.png" goes one folder down and two up, so it ends outside although it starts
    // inside.
    const struct {
        std::vector<std::string> paths;
        bool ok;
    } cases[] = {
        {{"a.png", "dir/b.kvrnt", "snd/sound 184.mp3"}, true},
        {{""}, false},
        {{"/etc/passwd"}, false},
        {{"../outside.png"}, false},
        {{"a/../../b.png"}, false},
        {{"dir\\file.png"}, false},
        {{"manifest.txt"}, false},
        {{".lock"}, false},
        {{".stamps/a.png"}, false},
        {{"a.png", "b.png", "a.png"}, false},
    };
    for (const auto& c : cases) {
        std::vector<assetgen::Recipe> recipes;
        for (const auto& path : c.paths)
            recipes.push_back({path, "1", [] { return Bytes{1}; }});
        if (c.ok) {
            EXPECT_NO_THROW(assetgen::checkRecipePaths(recipes)) << c.paths.back();
        } else {
            EXPECT_THROW(assetgen::checkRecipePaths(recipes), std::invalid_argument) << c.paths.back();
        }
    }
}

TEST_F(GeneratorTest, ScramblesByNameAndListsEveryFileInTheManifest) {
    Registry registry;
    add(registry, "plain.png", "1", "ABC");
    add(registry, "dir/picture.kvrnt", "1", "ABC");
    add(registry, "dir/photo.kvjpg", "1", "\xf0\xff");
    // Only the last extension counts: this name contains .kvrnt but ends in .png, so it stays
    // plain.
    add(registry, "near.kvrnt.png", "1", "ABC");
    const auto result = run(registry);

    EXPECT_EQ(result.files, 4u);
    EXPECT_EQ(result.made, 4u);
    EXPECT_EQ(readText(out_ / "plain.png"), "ABC");
    EXPECT_EQ(readText(out_ / "near.kvrnt.png"), "ABC");
    // 'A' is 65, so it is stored as 126.
    EXPECT_EQ(readFile(out_ / "dir/picture.kvrnt"), (Bytes{'A' + kOffset, 'B' + kOffset, 'C' + kOffset}));
    // Sums wrap at 256: 240 + 61 = 301 is stored as 45, and 255 + 61 = 316 as 60. Subtracting 256
    // here keeps the constants within a byte, as the braces allow no narrowing.
    EXPECT_EQ(readFile(out_ / "dir/photo.kvjpg"), (Bytes{0xf0 + kOffset - 256, 0xff + kOffset - 256}));
    EXPECT_EQ(assetgen::readPlain(out_ / "dir/photo.kvjpg", kOffset), bytesOf("\xf0\xff"));
    // Lines are sorted by path, not by order of registration, and give each file's size, which
    // scrambling does not change.
    EXPECT_EQ(readText(out_ / "manifest.txt"),
              "dir/photo.kvjpg\t2\ndir/picture.kvrnt\t3\nnear.kvrnt.png\t3\nplain.png\t3\n");
    EXPECT_NE(log_.find("assetgen: [4/4] "), std::string::npos) << log_;
}

TEST_F(GeneratorTest, RemakesOnlyWhatChanged) {
    Registry first;
    add(first, "a.png", "1", "a");
    add(first, "b.kvrnt", "1", "b");
    add(first, "c.png", "1", "c");
    add(first, "gone.png", "1", "x");
    run(first);

    // Against the first registry, a and b are the same, c has a new version and gone.png is
    // dropped: one made, two up to date, one removed.
    Registry second;
    add(second, "a.png", "1", "a");
    add(second, "b.kvrnt", "1", "b");
    add(second, "c.png", "2", "cc");
    const auto again = run(second);
    EXPECT_EQ(again.made, 1u);
    EXPECT_EQ(again.upToDate, 2u);
    EXPECT_EQ(again.removed, 1u);
    // Counts cover both runs, so 1 means the second run did not call the recipe again.
    EXPECT_EQ(runs_["a.png"], 1);
    EXPECT_EQ(runs_["c.png"], 2);
    EXPECT_EQ(readText(out_ / "c.png"), "cc");
    EXPECT_FALSE(fs::exists(out_ / "gone.png"));
    EXPECT_EQ(readText(out_ / "manifest.txt").find("gone.png"), std::string::npos);

    // A file that went missing or was cut short is made again; so is everything under --force or a
    // new scramble offset.
    fs::remove(out_ / "a.png");
    // The file still exists but is empty, so checking for existence alone would miss it.
    std::ofstream(out_ / "b.kvrnt", std::ios::trunc) << "";
    // The removed a.png and the emptied b.kvrnt; c.png is left alone.
    EXPECT_EQ(run(second).made, 2u);
    EXPECT_EQ(run(second, true).made, 3u);
    // A new offset remakes all three, including the .png files that are not scrambled.
    EXPECT_EQ(run(second, false, 7).made, 3u);
    EXPECT_EQ(readFile(out_ / "b.kvrnt"), (Bytes{'b' + 7}));
    // The same offset again makes nothing, so the generator must remember the offset of the last
    // run.
    EXPECT_EQ(run(second, false, 7).made, 0u);
}

TEST_F(GeneratorTest, AFailingRecipeFailsTheRunWithItsPath) {
    Registry registry;
    add(registry, "good.png", "1", "g");
    // A recipe that returns no bytes counts as failed, just like one that throws.
    registry.add("empty.png", "1", [] { return Bytes{}; });
    // The return type is spelled out because a body that only throws would be deduced as void.
    registry.add("broken.png", "1", []() -> Bytes { throw std::runtime_error("no paint"); });
    try {
        run(registry);
        // FAIL() records the failure and returns from the test; it does not throw into the catch
        // below.
        FAIL() << "the run succeeded";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // Both failures must appear in one message, so the run may not stop at the first.
        EXPECT_NE(message.find("broken.png: no paint"), std::string::npos) << message;
        EXPECT_NE(message.find("empty.png: the recipe made no bytes"), std::string::npos) << message;
    }
    // A failed run writes no manifest and no file for the broken recipes, yet keeps what the good
    // recipe made.
    EXPECT_FALSE(fs::exists(out_ / "manifest.txt"));
    EXPECT_FALSE(fs::exists(out_ / "broken.png"));
    EXPECT_FALSE(fs::exists(out_ / "empty.png"));
    EXPECT_EQ(readText(out_ / "good.png"), "g");
}

} // namespace
