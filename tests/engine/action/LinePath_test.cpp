#include "engine/action/LinePath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace tb;

namespace {
// The path chooses std::lerp's formula once; every point must be the very float std::lerp gives.
TEST(LinePath, GivesStdLerpsFloatsForEveryCaseOfTheEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    const float ends[] = {0.0f, -0.0f, 1e-30f, 3.3f, -7.1f, 101.7f, -250.25f, 1e30f, -1e30f, inf, -inf};
    const float times[] = {0.0f, 1e-7f, 0.1f, 1.0f / 3, 0.5f, 0.9999999f, 1.0f, 1.0000001f, 1.5f, -0.25f};
    for (float a : ends)
        for (float b : ends) {
            LinePath path({a, -b}, {b, a});
            for (float t : times) {
                Vec2 p = path.at(t);
                float x = std::lerp(a, b, t), y = std::lerp(-b, a, t);
                SCOPED_TRACE(testing::Message() << "a=" << a << " b=" << b << " t=" << t);
                // Bit patterns, so that NaN matches NaN and -0 is told from +0.
                EXPECT_EQ(std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(x));
                EXPECT_EQ(std::bit_cast<uint32_t>(p.y), std::bit_cast<uint32_t>(y));
            }
        }
}
} // namespace
