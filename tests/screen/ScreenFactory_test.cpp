// The scene factory shape that stores a screen's arguments before its initUI.
#include "screen/ScreenFactory.h"
#include "tests/support/CoreTestKit.h"

namespace {

class ScreenFactoryTest : public CoreFixture {};

class ArgumentLayer : public tb::Layer {
  public:
    int argument = 0;
    // Starting at -1 tells three outcomes apart: -1 means initUI never ran, 0 that it ran before
    // the argument was stored, and 5 that the order was right.
    int seenByInitUI = -1;

  protected:
    // initUI is protected, so the factory can call it only as a friend.
    friend class ::ScreenFactory;
    void initUI() { seenByInitUI = argument; }
};

TEST_F(ScreenFactoryTest, TheSceneShapeStoresTheArgumentsBeforeInitUI) {
    tb::Scene* scene = ScreenFactory::scene<ArgumentLayer>([](ArgumentLayer& layer) { layer.argument = 5; });
    ASSERT_EQ(scene->getChildren().size(), 1u);
    auto* layer = dynamic_cast<ArgumentLayer*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->seenByInitUI, 5);
}

} // namespace
