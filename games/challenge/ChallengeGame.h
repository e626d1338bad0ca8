#pragma once
#include "games/challenge/ChallengeLayout.h"
#include "games/challenge/GameTopLayer.h"
#include "screen/GameDescriptor.h"

// A countdown and 100 s of clock, then the result popup.
inline constexpr GameDescriptor CHALLENGE_GAME{"challenge",
                                               10,
                                               {"Find it", 0xec407a},
                                               [] { return GameTopLayer::createScene(0); },
                                               ChallengeLayout::contract,
                                               {"jm_tiaozhan/bg", 140, "jm_tiaozhan/btn_replay"}};
