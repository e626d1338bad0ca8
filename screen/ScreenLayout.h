#pragma once
// A screen's layout file and its widgets by tag. Whatever is missing (the file, a widget) is logged
// with the screen's name and the caller skips what needs it: the screen still runs, with its back-key
// handler and home button, so the child can always leave.
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace tb {
class Node;
}

// Loads the layout, adds its root to the layer and moves it to the middle of the visible width (by
// the visible origin, then by half the width beyond 960). Null, logged, when the file cannot be loaded.
tb::Widget* loadScreenLayout(tb::Node* layer, const char* file, const char* screen);

template <class T = tb::Widget> T* layoutWidget(const tb::Widget* parent, int tag, const char* screen) {
    if (!parent) return nullptr;
    T* widget = parent->findByTag<T>(tag);
    if (!widget) tb::log("%s: the layout has no widget %d", screen, tag);
    return widget;
}
