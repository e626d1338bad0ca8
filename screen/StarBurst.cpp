/*
 * Sets up the burst before the parent receives it; it removes itself when done, so callers should
 * not keep the pointer.
 */
#include "screen/StarBurst.h"

#include "engine/gfx/ParticleSystem.h"

namespace StarBurst {

tb::ParticleSystem* add(tb::Node* parent, const char* texture, tb::Vec2 point, int z) {
    auto* burst = tb::ParticleSystem::createFlower();
    burst->setTextureFile(texture);
    burst->setDuration(SECONDS);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(point);
    parent->addChild(burst, z);
    return burst;
}

} // namespace StarBurst
