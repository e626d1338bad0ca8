/*
 * Lets particle systems run under the Director in fixed frames and checks how many particles live,
 * when a finished system leaves its parent, and where the quads are drawn. The fixture seeds the
 * random numbers and puts up an empty scene; a test adds its system, calls run for some seconds
 * and then reads the counters or draws into a recorder. Particles move forward only while their
 * system is in the running scene, so adding it comes before any run that should have an effect.
 * The snow test also replaces the scene, because the visible size is taken up by a new one.
 */
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GfxTestKit.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

namespace {

using tb::ParticleSystem;
using tb::RefPtr;
using tb::Vec2;

constexpr double FRAME = 1.0 / 60;

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the random spread the same in each run, so limits on positions do not
        // fail by chance.
        tb::seedRandom(7);
        scene = tb::Scene::create();
        tb::Director::instance().runWithScene(scene);
    }
    void run(double seconds) {
        // Adding FRAME repeatedly gathers rounding error; the small margin keeps a sum just under
        // the target from causing one step too many. Half a second is 30 steps.
        for (double t = 0; t < seconds - 1e-9; t += FRAME)
            tb::Director::instance().step(FRAME);
    }
    // Centres of the particle quads as drawn.
    std::vector<Vec2> centres(ParticleSystem* ps) {
        gfxtest::TriangleRecorder r;
        // Draws the system through its parent's transform, so the system must have a parent here.
        ps->visit(r, ps->getParent()->nodeToWorldTransform());
        std::vector<Vec2> out;
        if (r.batches.empty()) return out;
        const auto& v = r.batches[0].vertices;
        // Vertices i and i + 3 are opposite corners of a quad, so their mean is its centre, also
        // when the quad is turned.
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            out.push_back((v[i].position + v[i + 3].position) * 0.5f);
        return out;
    }
    iostate::Sandbox box;
    tb::Scene* scene = nullptr;
};

// A burst of duration 0.5 s whose particles live exactly 0.5 s.
ParticleSystem* shortBurst() {
    ParticleSystem* ps = ParticleSystem::createFlower();
    ps->setDuration(0.5f);
    ps->setLife(0.5f);
    ps->setLifeVar(0);
    return ps;
}

TEST_F(ParticleSystemTest, AutoRemovalLeavesTheParentOnceTheLastParticleDied) {
    tb::Node* parent = tb::Node::create();
    scene->addChild(parent);
    // This reference keeps the system alive after it removes itself from the parent; without it
    // the later checks could read a deleted object.
    RefPtr<ParticleSystem> ps = shortBurst();
    ps->setAutoRemoveOnFinish(true);
    parent->addChild(ps.get());

    run(0.25);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isActive());
    // Now 0.75 s have passed. Emission stopped at 0.5 s, but a particle born just before then
    // lives until almost 1 s.
    run(0.5); // emission is over, the last particles still live
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(ps->getParent(), parent);
    // At 1.1 s the last particle is gone, and so are the link to the parent and the scheduled
    // update.
    run(0.35);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_FALSE(ps->isScheduled("ParticleSystem::update"));
}

TEST_F(ParticleSystemTest, WithoutAutoRemovalAFinishedSystemStays) {
    RefPtr<ParticleSystem> ps = shortBurst();
    scene->addChild(ps.get());
    // Long enough for both the 0.5 s of emission and the 0.5 s of life.
    run(1.2);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->getParent(), scene);
}

TEST_F(ParticleSystemTest, RunsOnlyInTheRunningSceneAndStopsAtTheTotal) {
    RefPtr<ParticleSystem> ps = ParticleSystem::createFlower();
    ps->setDuration(ParticleSystem::DURATION_INFINITY);
    ps->setTotalParticles(5);
    // This rate would give 500 particles in half a second, so the total of 5 is what stops it.
    ps->setEmissionRate(1000);
    ps->setLife(100);
    run(0.5);
    EXPECT_EQ(ps->particleCount(), 0); // not in a scene
    scene->addChild(ps.get());
    run(0.5);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->removeFromParent();
    // Twice the set life passes, yet the count stays, because time stands still for a system
    // outside the scene.
    run(200);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, SnowFallsFromAboveTheVisibleAreaAcrossItsWidth) {
    // A new frame shape applies from the next scene on.
    tb::Director::instance().setFrameSize({1280, 540});
    scene = tb::Scene::create();
    tb::Director::instance().replaceScene(scene);
    const tb::Size visible = tb::Director::instance().getVisibleSize();
    ASSERT_EQ(visible.width, 1280);
    RefPtr<ParticleSystem> snow = ParticleSystem::createSnow();
    // Half of the visible width, and 10 points above its height of 540. With a horizontal spread
    // of 640 the flakes start anywhere from 0 to 1280.
    EXPECT_EQ(snow->getPosition(), Vec2(640, 550));
    EXPECT_EQ(snow->getPosVar(), Vec2(640, 0));
    EXPECT_EQ(snow->getGravity(), Vec2(0, -1));
    EXPECT_EQ(snow->getSpeed(), 5);
    EXPECT_EQ(snow->getSpeedVar(), 1);
    EXPECT_EQ(snow->getLife(), 45);
    EXPECT_EQ(snow->getLifeVar(), 15);
    EXPECT_EQ(snow->getTotalParticles(), 700);
    // Total divided by life, the rate at which births replace deaths once the system is full.
    EXPECT_FLOAT_EQ(snow->getEmissionRate(), 700.f / 45);
    EXPECT_FLOAT_EQ(snow->getStartColorVar().a, 0.2f);
    EXPECT_EQ(snow->getStartColor().r, 1);

    snow->setEmissionRate(500); // enough flakes to see the spread
    scene->addChild(snow.get());
    run(0.5);
    std::vector<Vec2> first = centres(snow.get());
    ASSERT_GT(first.size(), 100u);
    float minX = 1e9f, maxX = -1e9f;
    for (Vec2 c : first) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        EXPECT_GE(c.x, 0);
        EXPECT_LE(c.x, 1280);
        EXPECT_LE(c.y, 550.01f);
        // With a speed of at most 6 and a gravity of 1, a flake moves little more than 3 points in
        // half a second, so from 550 it is still above the visible area.
        EXPECT_GT(c.y, 540);
    }
    EXPECT_LT(minX, 100);
    EXPECT_GT(maxX, 1180);
    run(2);
    std::vector<Vec2> later = centres(snow.get());
    // Index 0 is the same flake only while none has died. The shortest life is 45 - 15 = 30 s and
    // just 2.5 s or so have run.
    EXPECT_LT(later[0].y, first[0].y); // the same flake, further down
}

TEST_F(ParticleSystemTest, DrawsOneQuadAParticleWithItsTextureAndBlend) {
    box.write("assets/comm/stars.png", gfxtest::pngBytes(4, 4));
    RefPtr<ParticleSystem> ps = shortBurst();
    // A file that cannot be loaded returns false and leaves the system without a texture name.
    EXPECT_FALSE(ps->setTextureFile("comm/none.png"));
    EXPECT_FALSE(ps->dumpTexture().has_value());
    ASSERT_TRUE(ps->setTextureFile("comm/stars.png"));
    EXPECT_EQ(ps->dumpTexture(), "comm/stars.png");
    ps->setPosition(100, 200);
    scene->addChild(ps.get());
    run(0.1);

    gfxtest::TriangleRecorder r;
    ps->visit(r, scene->nodeToWorldTransform());
    ASSERT_EQ(r.batches.size(), 1u);
    const gfxtest::Batch& b = r.batches[0];
    // The burst sets no blend mode itself, so this is the one a flower comes with.
    EXPECT_EQ(b.blend, tb::BlendMode::Additive);
    EXPECT_EQ(b.texture, ps->getTexture());
    EXPECT_EQ(b.vertices.size(), size_t(ps->particleCount()) * 4);
    EXPECT_EQ(b.indices.size(), size_t(ps->particleCount()) * 6);
    for (Vec2 c : centres(ps.get())) {
        // After 0.1 s at about 80 points a second a particle is some 8 points out; 20 leaves room
        // for the variation.
        EXPECT_NEAR(c.x, 100, 20); // flower particles start at the emitter and fly out at ~80 points/s
        EXPECT_NEAR(c.y, 200, 20);
    }
}

} // namespace
