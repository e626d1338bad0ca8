/*
 * Takes a snapshot of the drawn nodes as plain pictures, which the players then search by name
 * prefix. The searches return pointers into the view's own list, so they are good only while that
 * view lives. pictureKey() reduces a picture's name to the part that a piece and its outline
 * share.
 */
#include "desktop/autoplay/ScreenView.h"

#include "desktop/driver/NodeDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

ScreenView ScreenView::read() {
    tb::Director& director = tb::Director::instance();
    tb::Scene* scene = director.getRunningScene();
    // Between scenes the view is empty, and searches in it find nothing.
    if (!scene) return {};
    return of(*scene, director.getVisibleSize(), director.isInTransition());
}

ScreenView ScreenView::of(tb::Node& root, tb::Size visible, bool turning) {
    ScreenView view;
    view.visible_ = visible;
    view.turning_ = turning;
    std::vector<int> depths;
    NodeDump::forEachDrawn(root, [&](tb::Node& node) {
        Picture p;
        p.kind = node.className();
        // A node without a texture name gets an empty one, which no prefix of the players matches.
        p.tex = node.dumpTexture().value_or("");
        p.text = node.dumpText().value_or("");
        p.box = NodeDump::worldBox(node);
        p.centre = NodeDump::worldCentre(node);
        p.scale = node.getScaleX();
        for (tb::Node* up = node.getParent(); up; up = up->getParent())
            ++p.depth;
        view.pictures_.push_back(std::move(p));
    });
    return view;
}

std::vector<const Picture*> ScreenView::named(std::string_view prefix) const {
    std::vector<const Picture*> out;
    for (const Picture& p : pictures_) {
        if (std::string_view(p.tex).starts_with(prefix)) out.push_back(&p);
    }
    return out;
}

const Picture* ScreenView::first(std::string_view prefix) const {
    for (const Picture& p : pictures_) {
        if (std::string_view(p.tex).starts_with(prefix)) return &p;
    }
    return nullptr;
}

// Tests the centre alone, so a picture may stick out over the edge. With a width of 960 and a
// margin of 30, x may run from 30 to 930, both included.
bool ScreenView::onScreen(const Picture& picture, float margin) const {
    tb::Vec2 c = picture.centre;
    return c.x >= margin && c.x <= visible_.width - margin && c.y >= margin &&
           c.y <= visible_.height - margin;
}

namespace {
bool digit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::string pictureKey(std::string_view tex) {
    size_t slash = tex.rfind('/');
    std::string_view name = slash == std::string_view::npos ? tex : tex.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    // Has to go before the scan from the end, which would otherwise stop at the last "f" and give
    // an empty key.
    if (name.ends_with("-off")) name.remove_suffix(4);
    // The trailing run of digits and underscores, with one letter after the last digit:
    // "pp_drag_1_2" -> "1_2", "4a-off" -> "4a".
    size_t start = name.size();
    if (start >= 2 && name[start - 1] >= 'a' && name[start - 1] <= 'z' && digit(name[start - 2])) --start;
    while (start > 0 && (digit(name[start - 1]) || name[start - 1] == '_'))
        --start;
    // Empty when the name does not end in such a run, so all those names share one key.
    std::string_view key = name.substr(start);
    while (key.starts_with('_'))
        key.remove_prefix(1);
    return std::string(key);
}
