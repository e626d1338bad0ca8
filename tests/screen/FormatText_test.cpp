/*
 * Checks that formatText fills printf-like patterns with numbers and text, for an empty pattern as
 * well as for a result of 305 characters.
 */
#include "screen/FormatText.h"

#include <gtest/gtest.h>

TEST(FormatText, FillsThePatternWhateverItsLength) {
    EXPECT_EQ(formatText("plist/%i.kvrnt", 10), "plist/10.kvrnt");
    EXPECT_EQ(formatText("%s%i.png", "tropical_fish", 2), "tropical_fish2.png");
    EXPECT_EQ(formatText("tupian/game_level_%i_%i.kvrnt", 39, 1), "tupian/game_level_39_1.kvrnt");
    const std::string stem(300, 'a');
    EXPECT_EQ(formatText("%s%i.png", stem.c_str(), 1), stem + "1.png");
    EXPECT_EQ(formatText(""), "");
}
