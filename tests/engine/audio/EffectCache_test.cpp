// The decoded effects kept within their bound: the one used longest ago leaves first, a sound that
// cannot be loaded is not kept, and a sound larger than the bound still plays.
#include "engine/audio/EffectCache.h"

#include "tests/support/ToneSounds.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(EffectCacheTest, KeepsWithinItsBoundTheOnesUsedLast) {
    std::map<std::string, int> loads;
    // Each sound 1000 frames of stereo: 4000 bytes; room for three.
    tb::EffectCache cache(
        [&loads](const std::string& file) -> std::shared_ptr<const tb::DecodedSound> {
            ++loads[file];
            if (file == "missing") return nullptr;
            return toneSound(44100, file == "big" ? 5000 : 1000, 1, 1);
        },
        12000);
    for (const char* file : {"a", "b", "c", "a", "d", "a", "b"})
        EXPECT_NE(cache.get(file), nullptr) << file;
    // a stayed in use; b was used longest ago when d came and is loaded again, which pushes c out.
    EXPECT_EQ(loads["a"], 1);
    EXPECT_EQ(loads["b"], 2);
    EXPECT_LE(cache.bytes(), 12000u);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_FALSE(cache.holds("c"));

    EXPECT_EQ(cache.get("missing"), nullptr);
    EXPECT_EQ(cache.get("missing"), nullptr);
    EXPECT_EQ(loads["missing"], 2) << "a failure is tried again, not kept";

    std::shared_ptr<const tb::DecodedSound> big = cache.get("big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(cache.size(), 1u) << "the newest stays alone even over the bound";
    EXPECT_TRUE(cache.holds("big"));
}

} // namespace
