/*
 * Wraps the handler in a touch callback that owns it and passes on the widget it was wired to.
 */
#include "screen/Click.h"

#include "engine/ui/Widget.h"

void onClick(tb::Widget* widget, ClickHandler handler) {
    if (!widget) return;
    widget->addTouchEventListener(
        [widget, handler = std::move(handler)](tb::Ref*, tb::Widget::TouchEventType type) {
            if (type == tb::Widget::TouchEventType::ENDED) handler(widget);
        });
}
