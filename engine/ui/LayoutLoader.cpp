/*
 * Turns layout text into a live widget tree in two passes: the JSON is parsed and read into
 * WidgetDesc values, and widgets are made only once the whole document has been accepted. load
 * fetches the text and hands it to loadFromString, which does the rest. A refusal in either logs a
 * line and returns null. A picture that fails to load is no refusal: the tree is still returned.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/io/FileLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"

namespace tb {

namespace {

Widget* makeWidget(const WidgetDesc& d) {
    switch (d.kind) {
    case WidgetDesc::Kind::Image:
        return ImageView::create();
    case WidgetDesc::Kind::Button:
        return Button::create();
    case WidgetDesc::Kind::Text:
        return TextBMFont::create();
    case WidgetDesc::Kind::Node:
        break;
    }
    return Widget::create();
}

// The size comes first: a picture or a text that loads replaces it with its own.
void loadContent(Widget& w, const WidgetDesc& d) {
    // The casts hold because makeWidget chose the class from the same d.kind, so a new kind needs
    // a case in both switches.
    switch (d.kind) {
    case WidgetDesc::Kind::Image:
        static_cast<ImageView&>(w).loadTexture(d.image);
        break;
    case WidgetDesc::Kind::Button: {
        auto& b = static_cast<Button&>(w);
        b.loadTextureNormal(d.normal);
        b.loadTexturePressed(d.pressed);
        b.loadTextureDisabled(d.disabled);
        break;
    }
    case WidgetDesc::Kind::Text: {
        auto& t = static_cast<TextBMFont&>(w);
        t.setString(d.text);
        // An empty font name returns at once and leaves the size from the layout in place; a named
        // font refits the widget to the string set just above.
        t.setFntFile(d.font);
        break;
    }
    case WidgetDesc::Kind::Node:
        break;
    }
}

// Recurses once per tree level, which LayoutReader has already held to MAX_DEPTH.
Widget* build(const WidgetDesc& d) {
    Widget* w = makeWidget(d);
    w->setTag(d.tag);
    w->setName(d.name);
    w->setContentSize(d.size);
    loadContent(*w, d);
    w->setPosition(d.position);
    w->setAnchorPoint(d.anchor);
    w->setScale(d.scale.x, d.scale.y);
    w->setRotation(d.rotation);
    w->setVisible(d.visible);
    w->setOpacity(d.opacity);
    w->setColor(d.color);
    w->setFlippedX(d.flipX);
    // Called for false too: a button has touch on from its creation, so a layout that says false
    // must switch it off.
    w->setTouchEnabled(d.touchEnabled);
    for (const WidgetDesc& child : d.children)
        w->addChild(build(child), child.z);
    return w;
}

bool isTooLarge(long size, const std::string& name) {
    // A file of exactly the limit, 4 << 20 = 4194304 bytes, still passes.
    if (size <= long(LayoutLoader::MAX_FILE_BYTES)) return false;
    log("LayoutLoader: %s: the file is larger than %zu bytes", name.c_str(), LayoutLoader::MAX_FILE_BYTES);
    return true;
}

} // namespace

Widget* LayoutLoader::load(const std::string& file) {
    // Checked before reading, so an oversized file is never read whole.
    if (isTooLarge(FileLoader::instance().getFileSize(file), file)) return nullptr;
    std::string text = FileLoader::instance().getStringFromFile(file);
    if (text.empty()) {
        log("LayoutLoader: %s: the file is missing or empty", file.c_str());
        return nullptr;
    }
    return loadFromString(text, file);
}

Widget* LayoutLoader::loadFromString(const std::string& json, const std::string& nameForLog) {
    // Tested again here for callers that pass a string without going through load.
    if (isTooLarge(long(json.size()), nameForLog)) return nullptr;
    std::optional<Json> document = Json::parse(json);
    if (!document) {
        log("LayoutLoader: %s: not valid JSON", nameForLog.c_str());
        return nullptr;
    }
    LayoutReader reader({MAX_DEPTH, MAX_WIDGETS, MAX_STRING_BYTES});
    std::optional<WidgetDesc> root = reader.read(*document);
    if (!root) {
        log("LayoutLoader: %s: %s", nameForLog.c_str(), reader.problem().c_str());
        return nullptr;
    }
    return build(*root);
}

} // namespace tb
