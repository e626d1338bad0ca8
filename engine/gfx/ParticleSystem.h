#pragma once
// A gravity-mode particle system with two presets. Positions are in the parent's space; with auto
// removal the system leaves its parent once its duration is over and its last particle has died.
#include "engine/scene/Node.h"

#include <vector>

namespace tb {

class Texture;

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;

    static ParticleSystem* createFlower(); // a short colourful burst
    static ParticleSystem* createSnow();   // flakes falling from the top of the visible area

    void setTexture(Texture* t);
    bool setTextureFile(const std::string& file);
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setLife(float l) { life_ = l; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    void setGravity(Vec2 g) { gravity_ = g; }
    void setSpeed(float s) { speed_ = s; }
    void setSpeedVar(float v) { speedVar_ = v; }
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    float getEmissionRate() const { return emissionRate_; }
    void setTotalParticles(int n) { totalParticles_ = n; }
    int getTotalParticles() const { return totalParticles_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    int particleCount() const { return int(particles_.size()); }
    bool isActive() const { return active_; }

    void onEnter() override;
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::optional<std::string> dumpTexture() const override;

protected:
    ParticleSystem();
    void update(float dt);

private:
    struct Particle;
    std::vector<Particle> particles_;
    RefPtr<Texture> texture_;
    std::string textureName_;
    float duration_ = DURATION_INFINITY, elapsed_ = 0, emitCounter_ = 0;
    float life_ = 1, lifeVar_ = 0, speed_ = 0, speedVar_ = 0, angle_ = 90, angleVar_ = 360;
    float startSize_ = 32, startSizeVar_ = 0, endSize_ = -1;
    Vec2 gravity_, posVar_;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
    float emissionRate_ = 10;
    int totalParticles_ = 100;
    bool autoRemove_ = false, active_ = true;
};

} // namespace tb
