/*
 * Emits, moves and draws short-lived textured squares. Entering the scene schedules update, which
 * emits new particles while the system is active, then ages, moves or removes the ones it holds.
 * Each particle gets its randomised start values and rates of change in emit, and step applies
 * them over time. Positions are kept in the parent's space, so moving the system shifts where new
 * particles appear and leaves the old ones where they are. Once emission has ended and the last
 * particle is gone, the system can remove itself from its parent.
 */
#include "engine/gfx/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tb {

namespace {

const char* const UPDATE_KEY = "ParticleSystem::update";

// Stretches 0..1 to -1..1, so that base + var * random11() spreads evenly on both sides of base.
float random11() {
    return float(random01() * 2 - 1);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varied(Color4F c, Color4F var) {
    return {clamp01(c.r + var.r * random11()), clamp01(c.g + var.g * random11()),
            clamp01(c.b + var.b * random11()), clamp01(c.a + var.a * random11())};
}

// Clamps first, because step lets colours drift past 0..1 and a value out of range would wrap in
// the cast. Rounds to nearest: 0.5 becomes 128.
uint8_t toByte(float v) {
    return uint8_t(std::lround(clamp01(v) * 255));
}

} // namespace

struct ParticleSystem::Particle {
    Vec2 pos, origin, velocity;
    float radialAccel = 0, tangentialAccel = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float timeToLive = 0;
};

int ParticleSystem::particleCount() const {
    return int(particles_.size());
}

// The constructor and destructor are defined here, after Particle, since handling the container of
// particles needs the complete type.
ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::createFlower() {
    auto* ps = new ParticleSystem();
    ps->autorelease();
    ps->totalParticles_ = 250;
    ps->duration_ = 1;
    ps->gravity_ = {0, 0};
    ps->speed_ = 80;
    ps->speedVar_ = 10;
    ps->radialAccel_ = -60;
    ps->tangentialAccel_ = 15;
    ps->angle_ = 90;
    // With a variation of 360 degrees around 90, particles leave in every direction; the negative
    // radial acceleration then pulls them back towards their origin.
    ps->angleVar_ = 360;
    ps->life_ = 4;
    ps->lifeVar_ = 1;
    ps->startSize_ = 30;
    ps->startSizeVar_ = 10;
    ps->endSize_ = START_SIZE_EQUAL_TO_END_SIZE;
    ps->startColor_ = {0.5f, 0.5f, 0.5f, 1};
    ps->startColorVar_ = {0.5f, 0.5f, 0.5f, 0.5f};
    ps->endColor_ = {0, 0, 0, 1};
    ps->endColorVar_ = {0, 0, 0, 0};
    // 250 particles over a mean life of 4 seconds gives 62.5 a second. Both values must be set
    // before this line. Since emission lasts 1 second, the total of 250 is never reached.
    ps->emissionRate_ = float(ps->totalParticles_) / ps->life_;
    ps->blend_ = BlendMode::Additive;
    return ps;
}

ParticleSystem* ParticleSystem::createSnow() {
    auto* ps = new ParticleSystem();
    ps->autorelease();
    const Size visible = Director::instance().getVisibleSize();
    ps->totalParticles_ = 700;
    ps->duration_ = DURATION_INFINITY;
    ps->gravity_ = {0, -1};
    ps->speed_ = 5;
    ps->speedVar_ = 1;
    ps->radialAccelVar_ = 1;
    ps->tangentialAccelVar_ = 1;
    ps->angle_ = -90;
    ps->angleVar_ = 5;
    // Starts 10 units above the middle of the visible top edge; the horizontal variation of half
    // the width then spreads the flakes across all of it.
    ps->setPosition(visible.width / 2, visible.height + 10);
    ps->posVar_ = {visible.width / 2, 0};
    ps->life_ = 45;
    ps->lifeVar_ = 15;
    ps->startSize_ = 10;
    ps->startSizeVar_ = 5;
    ps->endSize_ = START_SIZE_EQUAL_TO_END_SIZE;
    ps->startColor_ = {1, 1, 1, 1};
    ps->startColorVar_ = {0, 0, 0, 0.2f};
    ps->endColor_ = {1, 1, 1, 0};
    ps->endColorVar_ = {0, 0, 0, 0};
    // 700 / 45 is about 15.6 a second, so the population levels off near the total when the mean
    // life has passed.
    ps->emissionRate_ = float(ps->totalParticles_) / ps->life_;
    ps->blend_ = BlendMode::Alpha;
    return ps;
}

Texture* ParticleSystem::getTexture() const {
    return texture_.get();
}

bool ParticleSystem::setTextureFile(const std::string& file) {
    Texture* t = TextureCache::instance().addImage(file);
    // On failure the earlier texture and its name both stay, so the two keep matching.
    if (!t) {
        log("ParticleSystem: cannot load the texture %s", file.c_str());
        return false;
    }
    texture_ = t;
    textureName_ = file;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { update(dt); }, 0, UPDATE_KEY);
}

void ParticleSystem::emit() {
    Particle p;
    // A variation larger than the life could go below zero, so it is cut at 0. Such a particle is
    // removed in the same update that emitted it.
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
    p.origin = getPosition();
    p.pos = p.origin + Vec2(posVar_.x * random11(), posVar_.y * random11());
    p.color = varied(startColor_, startColorVar_);
    Color4F end = varied(endColor_, endColorVar_);
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    // The rates are per second of life: alpha going from 1 to 0 over 50 seconds changes by -0.02 a
    // second. A life of 0 would divide by zero.
    if (p.timeToLive > 0) {
        float t = p.timeToLive;
        p.deltaColor = {(end.r - p.color.r) / t, (end.g - p.color.g) / t, (end.b - p.color.b) / t,
                        (end.a - p.color.a) / t};
        // With the marker value deltaSize keeps its default of 0, so the size stays as it started.
        if (endSize_ != START_SIZE_EQUAL_TO_END_SIZE) p.deltaSize = (std::max(0.0f, endSize_) - p.size) / t;
    } else {
        p.deltaColor = {0, 0, 0, 0};
    }
    // Degrees to radians, counted anticlockwise from the x axis: 90 is up and -90 is down.
    float angle = (angle_ + angleVar_ * random11()) * std::numbers::pi_v<float> / 180;
    float speed = speed_ + speedVar_ * random11();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
    Vec2 radial;
    Vec2 away = p.pos - p.origin;
    float length = std::hypot(away.x, away.y);
    // A particle exactly at its origin has no direction away from it, and scaling by 1 / length
    // would divide by zero.
    if (length > 0) radial = away * (1 / length);
    // The radial direction turned a quarter anticlockwise: (1, 0) becomes (0, 1). A positive
    // tangential acceleration therefore swirls particles anticlockwise.
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
    p.velocity = p.velocity + accel * dt;
    // Uses the velocity just updated, so swapping these two lines would change the paths.
    p.pos = p.pos + p.velocity * dt;
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        if (emissionRate_ > 0) {
            const float interval = 1 / emissionRate_;
            // Time is not saved up while the system is full; otherwise a burst would follow as
            // soon as particles died.
            if (particleCount() < totalParticles_) emitCounter_ += dt;
            // Emits as many as the time allows and carries the rest over. At 62.5 a second the
            // interval is 0.016, so a dt of 0.05 emits 3 and leaves 0.002 for the next update.
            while (particleCount() < totalParticles_ && emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Ends emission but not the particles, which live on until their own time runs out.
        if (duration_ != DURATION_INFINITY && elapsed_ > duration_) active_ = false;
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            step(p, dt);
            ++i;
            continue;
        }
        // Fills the gap with the last particle instead of shifting the rest. The index stays put,
        // because the particle moved here has not been aged yet in this update.
        p = particles_.back();
        particles_.pop_back();
    }
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Kept alive to the end of the frame: the scheduler is still running this callback.
        retain();
        removeFromParent();
        autorelease();
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (particles_.empty()) return;
    // Particles live in the parent's space.
    const Affine parentToWorld = nodeToWorld * nodeToParentTransform().inverse();
    const float opacity = float(getOpacity()) / 255;
    const Color3B tint = getColor();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float h = p.size / 2;
        const Vec2 corners[4] = {{p.pos.x - h, p.pos.y - h},
                                 {p.pos.x + h, p.pos.y - h},
                                 {p.pos.x - h, p.pos.y + h},
                                 {p.pos.x + h, p.pos.y + h}};
        // Each square shows the whole texture, with v running down, so the bottom corners take 1.
        const Vec2 texCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        const int base = int(vertices.size());
        for (int k = 0; k < 4; ++k) {
            Vertex v;
            v.position = parentToWorld.apply(corners[k]);
            v.texCoord = texCoords[k];
            // The node's colour multiplies the particle's, so a tint of 255 leaves it unchanged.
            v.r = toByte(p.color.r * float(tint.r) / 255);
            v.g = toByte(p.color.g * float(tint.g) / 255);
            v.b = toByte(p.color.b * float(tint.b) / 255);
            v.a = toByte(p.color.a * opacity);
            vertices.push_back(v);
        }
        for (int k : {0, 1, 2, 1, 3, 2})
            indices.push_back(base + k);
    }
    // A single call draws every particle, as they share one texture and one blend mode.
    renderer.drawTriangles(texture_.get(), vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()), blend_);
}

// Has no value until a texture file has loaded.
std::optional<std::string> ParticleSystem::dumpTexture() const {
    if (textureName_.empty()) return std::nullopt;
    return textureName_;
}

} // namespace tb
