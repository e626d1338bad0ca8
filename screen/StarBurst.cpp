/*
 * Adds short particle bursts to a node and clears its particle effects, telling them from other
 * children by their type.
 */
#include "screen/StarBurst.h"

#include "engine/gfx/ParticleSystem.h"

#include <vector>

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

void removeAll(tb::Node* parent) {
    // The effects are collected first, because removing a child inside the first loop would change
    // the list being walked.
    std::vector<tb::Node*> effects;
    for (tb::Node* child : parent->getChildren())
        if (dynamic_cast<tb::ParticleSystem*>(child)) effects.push_back(child);
    for (tb::Node* effect : effects)
        parent->removeChild(effect);
}

} // namespace StarBurst
