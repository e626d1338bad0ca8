#include "engine/sdl/SdlMemory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// SDL's blocks, large and small, behave as the C library's on both sides of the switch.
TEST(SdlMemory, SdlBlocksKeepTheirContentsAcrossTheSwitch) {
    constexpr size_t LARGE = size_t(3) * 1024 * 1024 + 123, SMALL = 100;
    auto* before = static_cast<unsigned char*>(SDL_malloc(SMALL));
    ASSERT_NE(before, nullptr);
    std::memset(before, 7, SMALL);
    tb::useSdlMemory();
    tb::useSdlMemory(); // once is enough; again changes nothing

    auto* zeroed = static_cast<unsigned char*>(SDL_calloc(LARGE, 1));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(zeroed[0], 0);
    EXPECT_EQ(zeroed[LARGE / 2], 0);
    EXPECT_EQ(zeroed[LARGE - 1], 0);
    std::memset(zeroed, 9, LARGE);
    auto* grown = static_cast<unsigned char*>(SDL_realloc(zeroed, 2 * LARGE));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[LARGE - 1], 9);
    SDL_free(grown);

    auto* moved = static_cast<unsigned char*>(SDL_realloc(before, LARGE)); // taken before the switch
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved[SMALL - 1], 7);
    SDL_free(moved);
}

} // namespace
