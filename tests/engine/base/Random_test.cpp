/*
 * Checks that equal seeds replay the same numbers in [0, 1) and that seed 43 starts differently
 * from 42.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace tb;

namespace {
TEST(RandomTest, SeededSequencesRepeatAndStayInTheUnitInterval) {
    seedRandom(42);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(random01());
    seedRandom(42);
    std::set<double> distinct;
    for (int i = 0; i < 1000; ++i) {
        double u = random01();
        EXPECT_EQ(u, first[i]);
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        distinct.insert(u);
    }
    // Guards against a generator that repeats itself, with room for a few collisions.
    EXPECT_GT(distinct.size(), 990u);
    seedRandom(43);
    EXPECT_NE(random01(), first[0]);
}

} // namespace
