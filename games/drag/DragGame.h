/*
 * Describes the drag game to the program; its scene starts on set index 3, the fourth of 18, whose
 * picture names begin with 4.
 */
#pragma once
#include "games/drag/DragLayout.h"
#include "games/drag/GameTuoLayer.h"
#include "screen/GameDescriptor.h"

inline constexpr GameDescriptor DRAG_GAME{"drag",
                                          8,
                                          {"Cars", 0x42a5f5},
                                          [] { return GameTuoLayer::scene(3); },
                                          DragLayout::contract,
                                          {"res/images/puzzlebg", 150}};
