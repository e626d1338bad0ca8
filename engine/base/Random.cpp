#include "engine/base/Random.h"

#include "engine/base/ResetRegistry.h"

#include <random>

namespace tb {

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
} // namespace

double random01() {
    // The top 53 bits scaled by 2^-53: every value is a double strictly below 1.
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

void seedRandom(uint64_t seed) {
    engine().seed(seed);
}

namespace {

const ResetOnRestart resetRandom(engineResets(), ResetStage::Services, "Random",
                                 [] { seedRandom(std::random_device{}()); });

} // namespace

} // namespace tb
