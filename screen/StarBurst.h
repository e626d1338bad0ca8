#pragma once
// The games' star burst: a one-second flower-type particle effect that removes itself when it is done.
#include "engine/base/Geometry.h"

namespace tb {
class Node;
class ParticleSystem;
} // namespace tb

namespace StarBurst {

inline constexpr float SECONDS = 1.0f;

// Adds the burst with the texture to the parent at the point (in the parent's space) and z-order.
tb::ParticleSystem* add(tb::Node* parent, const char* texture, tb::Vec2 point, int z);

} // namespace StarBurst
