#pragma once
// The games' random numbers: d = trunc(u x 10111) from the engine's uniform real u in [0, 1), taken
// modulo n.
#include "engine/base/Random.h"

namespace GameRandom {

inline int draw(int n) {
    return int(tb::random01() * 10111) % n;
}

} // namespace GameRandom
