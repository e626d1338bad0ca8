// The games' random numbers.
#include "engine/base/Random.h"
#include "screen/GameRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(GameRandom, GameNumbersAreTheUniformRealTimes10111ModuloN) {
    tb::seedRandom(11);
    std::vector<int> expected;
    for (int k = 0; k < 50; ++k)
        expected.push_back(int(tb::random01() * 10111) % 7);
    // The same seed restarts the sequence, so draw matches expected only if it takes one number
    // per call, in order.
    tb::seedRandom(11);
    std::set<int> seen;
    for (int k = 0; k < 50; ++k) {
        int d = GameRandom::draw(7);
        EXPECT_EQ(d, expected[k]) << k;
        seen.insert(d);
    }
    // Fifty draws must reach all seven remainders.
    EXPECT_EQ(seen.size(), 7u);
}

} // namespace
