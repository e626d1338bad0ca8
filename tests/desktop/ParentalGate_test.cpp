// The player's parental gate: two factors of 6 to 9, and only their product, typed as digits, opens.
#include "desktop/player/ParentalGate.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ParentalGate, QuestionsMultiplyTwoFactorsFromSixToNine) {
    std::mt19937 random(7);
    std::set<int> factors;
    for (int i = 0; i < 200; ++i) {
        const GateQuestion q = makeGateQuestion(random);
        factors.insert(q.a);
        factors.insert(q.b);
    }
    EXPECT_EQ(factors, (std::set<int>{6, 7, 8, 9}));
}

TEST(ParentalGate, OnlyTheProductTypedAsDigitsPasses) {
    const GateQuestion q{7, 8};
    EXPECT_EQ(q.text(), "What is 7 x 8?");
    EXPECT_TRUE(q.accepts("56"));
    for (const char* typed : {"", "5", "65", "056x", "-56", "56 ", "0056", "15"})
        EXPECT_FALSE(q.accepts(typed)) << typed;
}

} // namespace
