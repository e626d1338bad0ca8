// A screen's click: only a touch that ends on the widget calls the handler, with the widget.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "screen/Click.h"
#include "tests/support/UiFixture.h"

using namespace tb;

namespace {

class ClickTest : public UiFixture {
  protected:
    // Each call adds another touchable widget to the scene. Its handler keeps the node it was
    // given, so the test can check who was clicked as well as how often.
    Widget* widget() {
        Widget* w = Widget::create();
        w->setContentSize({50, 50});
        w->setTouchEnabled(true);
        scene->addChild(w);
        onClick(w, [this](Node* clicked) { clicks.push_back(clicked); });
        return w;
    }
    std::vector<Node*> clicks;
};

TEST_F(ClickTest, OnlyATouchEndedOnTheWidgetClicksIt) {
    Widget* w = widget();
    down({25, 25});
    move({30, 30});
    EXPECT_TRUE(clicks.empty()) << "a touch that begins or moves is no click";
    up({30, 30});
    EXPECT_EQ(clicks, std::vector<Node*>{w});

    // The first touch left one entry, which would make the emptiness checks below fail.
    clicks.clear();
    down({25, 25});
    cancel();
    EXPECT_TRUE(clicks.empty()) << "a cancelled touch is no click";
    down({25, 25});
    // The widget is 50 by 50, so this touch begins on it and leaves it.
    move({200, 200});
    up({200, 200});
    EXPECT_TRUE(clicks.empty()) << "a touch that ends off the widget is no click";
}

} // namespace
