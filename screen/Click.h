#pragma once
// A screen's clicks: a touch that ends on a widget. onClick wires the widget so that the handler runs
// with the widget then; a touch that begins, moves or is cancelled calls nothing.
#include <functional>

namespace tb {
class Node;
class Widget;
} // namespace tb

using ClickHandler = std::function<void(tb::Node* clicked)>;

// Replaces the widget's touch callback. A null widget is skipped.
void onClick(tb::Widget* widget, ClickHandler handler);

// The layer's click method as a handler.
template <class T> ClickHandler clickMethod(T* layer, void (T::*method)(tb::Node*)) {
    return [layer, method](tb::Node* clicked) { (layer->*method)(clicked); };
}
