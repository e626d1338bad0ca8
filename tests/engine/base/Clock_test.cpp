/*
 * Checks the clock in its two modes: fixed to a given local time and moved by hand, or following
 * the system time.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

using namespace tb;

namespace {
class ClockTest : public ::testing::Test {
  protected:
    // The clock is one shared instance, so a time left fixed would leak into later tests.
    void TearDown() override { clock.unfix(); }
    Clock& clock = Clock::instance();
};

TEST_F(ClockTest, FixedLocalTimeIsReportedAndAdvances) {
    ASSERT_TRUE(clock.fixFromString("2017-01-09T08:30:00"));
    std::tm t = clock.localTime();
    // std::tm counts years from 1900 and months from 0, so 2017 is 117 and January is 0.
    EXPECT_EQ(t.tm_year, 117);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 9);
    EXPECT_EQ(t.tm_hour, 8);
    EXPECT_EQ(t.tm_min, 30);
    EXPECT_EQ(clock.formatLocal("%Y%m%d"), "20170109");
    int64_t start = clock.nowSeconds();
    clock.advance(86400.5);
    EXPECT_EQ(clock.nowSeconds(), start + 86400);
    // The half second shows up only in milliseconds; nowSeconds() drops it.
    EXPECT_EQ(clock.nowMilliseconds(), (start + 86400) * 1000 + 500);
    EXPECT_EQ(clock.formatLocal("%d %H:%M"), "10 08:30");
}

TEST_F(ClockTest, MalformedDatesAreRejectedAndLeaveTheClockAsItWas) {
    // A leap day in 2020 is valid; the same day in 2019 is refused below.
    ASSERT_TRUE(clock.fixFromString("2020-02-29T23:59:59"));
    int64_t fixed = clock.nowSeconds();
    for (const char* bad : {"", "2017-01-09", "2017-01-09 08:30:00", "2017-13-01T00:00:00",
                            "2019-02-29T00:00:00", "2017-01-09T24:00:00", "2017-01-09T08:60:00",
                            "2017-01-09T08:30:00Z", "abcd-ef-ghTij:kl:mn", "2017-1-09T08:30:000"}) {
        EXPECT_FALSE(clock.fixFromString(bad)) << bad;
    }
    EXPECT_EQ(clock.nowSeconds(), fixed);
}

TEST_F(ClockTest, UnfixedClockFollowsTheWallClock) {
    int64_t before = std::time(nullptr);
    int64_t now = clock.nowSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 2);
}

} // namespace
