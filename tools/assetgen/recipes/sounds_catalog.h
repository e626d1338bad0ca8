#pragma once
// Every synthesised sound of the games, before encoding.
#include "sounds_synth.h"

#include <string_view>

namespace assetgen::sound {

// Effects of the challenge, memory, jigsaw, drag and fish games.
Wave countdown();
Wave right(int variant); // 0, 1
Wave wrong(int variant); // 0, 1
Wave result();
Wave spring(int number); // 1..8
Wave dropped();
Wave applause(int variant); // 0 = the memory game's, 1..4
Wave uhOh();
Wave waterSpray();

// Engine sound `number` (1-based) of a drag-game vehicle name; names without their own sound hum.
Wave engine(std::string_view name, int number);

// Seamless music loops.
Wave menuMusic();
Wave gameMusic();
Wave fishMusic();

} // namespace assetgen::sound
