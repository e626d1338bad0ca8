#pragma once
// The engine's uniform random real in [0, 1), seedable for repeatable runs.
#include <cstdint>

namespace tb {

double random01();
void seedRandom(uint64_t seed);

} // namespace tb
