/*
 * Makes buttons with their click handler, tag and z-order already set. addHome builds on add and
 * only mirrors and places the result.
 */
#include "screen/CornerButtons.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

namespace CornerButtons {

tb::Button* add(tb::Node* layer, const char* normal, const char* pressed, int tag,
                const ClickHandler& handler) {
    auto* button = tb::Button::create(normal, pressed, "");
    onClick(button, handler);
    button->setTag(tag);
    layer->addChild(button, Z_ORDER);
    return button;
}

tb::Button* addHome(tb::Node* layer, int tag, const ClickHandler& handler) {
    auto& director = tb::Director::instance();
    auto* home = add(layer, HOME_NORMAL, HOME_PRESSED, tag, handler);
    home->setFlippedX(true);
    // The inset is added to the left origin but taken from the visible height: at height 640 the
    // button sits at y = 580.
    home->setPosition(director.getVisibleOrigin().x + HOME_INSET,
                      director.getVisibleSize().height - HOME_INSET);
    return home;
}

} // namespace CornerButtons
