// The games' star burst.
#include "engine/gfx/ParticleSystem.h"
#include "screen/StarBurst.h"
#include "tests/support/CoreTestKit.h"

namespace {

class StarBurstTest : public CoreFixture {};

TEST_F(StarBurstTest, AStarBurstLastsOneSecondAndRemovesItself) {
    tb::Layer* layer = runLayerScene();
    // The pointer is read only before the frames run. The burst later removes itself, so from then
    // on the test asks the layer for its children.
    tb::ParticleSystem* burst = StarBurst::add(layer, "res/stars.kvrnt", {120, 40}, 110);
    ASSERT_EQ(layer->getChildren().size(), 1u);
    EXPECT_EQ(burst->getPosition(), (tb::Vec2{120, 40}));
    EXPECT_EQ(burst->getLocalZOrder(), 110);
    EXPECT_FLOAT_EQ(burst->getDuration(), 1.0f);
    frames(60);
    EXPECT_EQ(layer->getChildren().size(), 1u); // its last particles still fly
    // With these 360 frames the burst must go without the test removing it.
    frames(60 * 6);
    EXPECT_TRUE(layer->getChildren().empty());
}

} // namespace
