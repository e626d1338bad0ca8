/*
 * Checks the scrambling that EncrytionUtil applies to text and integers: the form of its key, what
 * happens to single bytes, and that integers survive storing and reading back.
 */
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

TEST(EncrytionUtil, KeyIsEightLowerCaseLetters) {
    ASSERT_NE(EncrytionUtil::key, nullptr);
    ASSERT_EQ(std::strlen(EncrytionUtil::key), 8u);
    for (const char* p = EncrytionUtil::key; *p; ++p)
        EXPECT_TRUE(*p >= 'a' && *p <= 'z') << *p;
}

TEST(EncrytionUtil, EncrytXorsWithTheRepeatingKeyAndNeverWritesZero) {
    struct Case {
        std::string text;
        const char* key;
        std::string out;
    };
    // The key starts over when it runs out. In aXa with the key ab, both a's meet the letter a and
    // would become zero, so they stay, while X meets b and changes.
    for (const Case& c : std::vector<Case>{
             {"", "abc", ""},
             {"abc", nullptr, ""},
             {"1", "p", std::string(1, '1' ^ 'p')},
             {"aXa", "ab", std::string{'a', 'X' ^ 'b', 'a'}}, // a byte equal to its key letter stays
             {"\x01\x02\x03\x04", "ab", std::string{'\x01' ^ 'a', '\x02' ^ 'b', '\x03' ^ 'a', '\x04' ^ 'b'}},
         }) {
        EXPECT_EQ(EncrytionUtil::encryt(c.text, c.key), c.out) << c.text;
    }
}

TEST(EncrytionUtil, IntegersRoundTrip) {
    // INT_MIN and INT_MAX cover the ends of the range, and -1 a text with a sign.
    for (int v : {0, 7, 100, -1, 123456789, INT_MAX, INT_MIN}) {
        std::string stored = EncrytionUtil::encrytInt(v);
        EXPECT_EQ(stored.size(), std::to_string(v).size()) << v;
        EXPECT_EQ(stored.find('\0'), std::string::npos) << v;
        EXPECT_NE(stored, std::to_string(v)) << v;
        EXPECT_EQ(EncrytionUtil::decrytInt(stored), v) << v;
        EXPECT_EQ(EncrytionUtil::encrytString(std::to_string(v)), stored) << v;
    }
    EXPECT_EQ(EncrytionUtil::decrytInt(""), 0);
}

} // namespace
