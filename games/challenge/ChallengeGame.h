#pragma once
#include "games/challenge/ChallengeLayout.h"
#include "games/challenge/GameTopLayer.h"
#include "screen/GameDescriptor.h"

inline constexpr GameDescriptor CHALLENGE_GAME{
    .name = "challenge",
    .menuTag = 10,
    .button = {"Find it", 0xec407a},
    .makeScene = [] { return GameTopLayer::createScene(0); },
    .contract = ChallengeLayout::contract,
    // A countdown and 100 s of clock, then the result popup.
    .autoplay = {"jm_tiaozhan/bg", 140, "jm_tiaozhan/btn_replay"},
};
