#pragma once
// The applause a game plays when a picture is complete: one of four sounds, drawn with the games'
// random numbers.
#include <string>
#include <vector>

namespace Applause {

inline constexpr const char* SOUND = "snd/applause%i.mp3";
inline constexpr int COUNT = 4;

void play();
// Every applause sound, for a game's contract.
std::vector<std::string> paths();

} // namespace Applause
