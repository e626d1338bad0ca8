#pragma once
// What a screen's layout file must hold: each widget the screen looks up, by tag, with its kind and
// the tag of its parent. Each screen states its contract once, in a header that the screen, the
// layout recipe of the asset generator and the packaged-assets test share.
enum class WidgetKind { Image, Button, Text, Any };

struct LayoutSlot {
    static constexpr int ROOT = -1; // the parent tag of the root's own children

    int tag;
    WidgetKind kind;
    int parent;
};
