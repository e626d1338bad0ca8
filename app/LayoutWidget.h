#pragma once
// A widget of a screen's layout by tag and kind. A missing one means a broken package: it is logged
// with the screen's name and the caller skips what needs it.
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

template <class T = tb::Widget> T* layoutWidget(const tb::Widget* parent, int tag, const char* screen) {
    T* widget = parent->findByTag<T>(tag);
    if (!widget) tb::log("%s: the layout has no widget %d", screen, tag);
    return widget;
}
