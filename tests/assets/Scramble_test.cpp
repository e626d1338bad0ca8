/*
 * Checks the byte shift behind scrambled assets and the name test that picks those assets out.
 * scrambleInPlace adds a key to each byte modulo 256 and unscrambleInPlace subtracts it, so with
 * the same key the two must cancel out. isScrambledName is tried separately on a table of paths.
 */
#include "assets/Scramble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Scramble, BothDirectionsOverEveryLengthAndAlignment) {
    for (unsigned k : {0u, 1u, 61u, 200u, 255u}) {
        // Sizes fall just below, on and just above 32 and 64, so code that works in blocks would
        // meet a full block as well as a leftover byte.
        for (size_t size : {0, 1, 31, 32, 33, 63, 64, 65, 127, 1000}) {
            for (size_t misalign : {0, 1, 7}) {
                // The front gets misalign guard bytes and the back gets one; with size 0, data
                // points straight at the back guard.
                std::vector<unsigned char> buffer(size + misalign + 1, 0xAA);
                unsigned char* data = buffer.data() + misalign;
                for (size_t i = 0; i < size; ++i)
                    data[i] = static_cast<unsigned char>(i * 7 + 3);

                scrambleInPlace(data, size, static_cast<unsigned char>(k));
                for (size_t i = 0; i < size; ++i)
                    ASSERT_EQ(data[i], static_cast<unsigned char>(i * 7 + 3 + k))
                        << k << "/" << size << "@" << i;
                unscrambleInPlace(data, size, static_cast<unsigned char>(k));
                for (size_t i = 0; i < size; ++i)
                    ASSERT_EQ(data[i], static_cast<unsigned char>(i * 7 + 3)) << k << "/" << size << "@" << i;
                // Bytes around the range are untouched.
                for (size_t i = 0; i < misalign; ++i)
                    ASSERT_EQ(buffer[i], 0xAA);
                ASSERT_EQ(buffer[misalign + size], 0xAA);
            }
        }
    }
}

TEST(Scramble, WrapsAroundModulo256) {
    unsigned char bytes[] = {0, 60, 61, 255};
    unscrambleInPlace(bytes, sizeof bytes, 61);
    EXPECT_EQ(bytes[0], 195);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 194);
}

TEST(Scramble, RecognisesTheLastSixCharactersExactly) {
    struct Case {
        const char* path;
        bool scrambled;
    };
    // The name .kvrnt is exactly six characters long and matches, while kvrnt has five and must be
    // refused without looking before its start.
    for (const Case& c : std::vector<Case>{{"assets/comm/musicOn.kvrnt", true},
                                           {"/data/files/bg.kvjpg", true},
                                           {".kvrnt", true},
                                           {"a.KVRNT", false},
                                           {"a.Kvjpg", false},
                                           {"x.kvjpg.png", false},
                                           {"a.kvrnt ", false},
                                           {"kvrnt", false},
                                           {"vrnt", false},
                                           {"", false},
                                           {"a.png", false}}) {
        EXPECT_EQ(isScrambledName(c.path), c.scrambled) << c.path;
    }
}

} // namespace
