#include "screen/CornerButtons.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

namespace CornerButtons {

tb::Button* add(tb::Node* layer, const char* normal, const char* pressed, int tag,
                const tb::Widget::TouchCallback& onClick) {
    auto* button = tb::Button::create(normal, pressed, "");
    button->addTouchEventListener(onClick);
    button->setTag(tag);
    layer->addChild(button, Z_ORDER);
    return button;
}

tb::Button* addHome(tb::Node* layer, int tag, const tb::Widget::TouchCallback& onClick) {
    auto& director = tb::Director::instance();
    auto* home = add(layer, HOME_NORMAL, HOME_PRESSED, tag, onClick);
    home->setFlippedX(true);
    home->setPosition(director.getVisibleOrigin().x + HOME_INSET,
                      director.getVisibleSize().height - HOME_INSET);
    return home;
}

} // namespace CornerButtons
