#pragma once
// A gravity-mode particle system with two presets. Positions are in the parent's space; with auto
// removal the system leaves its parent once its duration is over and its last particle has died.
// It runs through the node's every-frame schedule, so only while it is in the running scene.
#include "engine/gfx/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace tb {

class Texture;

class ParticleSystem : public Node {
  public:
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;

    static ParticleSystem* createFlower(); // a short colourful burst
    static ParticleSystem* createSnow();   // flakes falling from the top of the visible area

    Texture* getTexture() const;
    // Through the texture cache; false (logged, texture unchanged) when the file cannot be loaded.
    bool setTextureFile(const std::string& file);
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setLife(float l) { life_ = l; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setGravity(Vec2 g) { gravity_ = g; }
    Vec2 getGravity() const { return gravity_; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getSpeedVar() const { return speedVar_; }
    // Particles start within position +- variance.
    Vec2 getPosVar() const { return posVar_; }
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    float getEmissionRate() const { return emissionRate_; }
    void setTotalParticles(int n) { totalParticles_ = n; }
    int getTotalParticles() const { return totalParticles_; }
    void setBlendMode(BlendMode b) { blend_ = b; }
    BlendMode getBlendMode() const { return blend_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    int particleCount() const;
    // False once the duration is over: no new particles, the living ones run out.
    bool isActive() const { return active_; }

    void onEnter() override;
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::optional<std::string> dumpTexture() const override;

  protected:
    ParticleSystem();
    ~ParticleSystem() override;
    void update(float dt);

  private:
    struct Particle;
    void emit();
    void step(Particle& p, float dt) const;

    std::vector<Particle> particles_;
    RefPtr<Texture> texture_;
    std::string textureName_;
    float duration_ = DURATION_INFINITY, elapsed_ = 0, emitCounter_ = 0;
    float life_ = 1, lifeVar_ = 0, speed_ = 0, speedVar_ = 0, angle_ = 90, angleVar_ = 360;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startSize_ = 32, startSizeVar_ = 0, endSize_ = START_SIZE_EQUAL_TO_END_SIZE;
    Vec2 gravity_, posVar_;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
    float emissionRate_ = 10;
    int totalParticles_ = 100;
    BlendMode blend_ = BlendMode::Alpha;
    bool autoRemove_ = false, active_ = true;
};

} // namespace tb
