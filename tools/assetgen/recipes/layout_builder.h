/*
 * Builds a tree of widgets as JSON and turns it into the bytes of a layout file. A widget starts
 * from node(), image(), button() or text(), takes its properties through chained setters and joins
 * a parent through add(). Callers start from stage(), add finished children to it and pass it to
 * document() last. A property that is not set is left out of the file.
 */
#pragma once
// Builds layout documents (the widget-tree JSON the engine's layout loader reads) in code.
#include "Registry.h"
#include "ui_sizes.h"

#include "engine/io/Json.h"

#include <string>

namespace assetgen::layout {

class Widget {
  public:
    Widget& tag(int value) { return set("tag", value); }
    Widget& at(double x, double y) { return set("position", tb::Json::array({number(x), number(y)})); }
    Widget& size(double w, double h) { return set("size", tb::Json::array({number(w), number(h)})); }
    Widget& anchor(double x, double y) { return set("anchor", tb::Json::array({number(x), number(y)})); }
    Widget& scale(double value) { return set("scale", number(value)); }
    Widget& visible(bool value) { return set("visible", value); }
    Widget& z(int value) { return set("z", value); }
    Widget& touch(bool value) { return set("touchEnabled", value); }
    Widget& flipX(bool value) { return set("flipX", value); }
    Widget& color(int r, int g, int b) { return set("color", tb::Json::array({r, g, b})); }
    // The order of calls matters: the drag layout adds its outlines before the vehicles so that
    // the vehicles are drawn over them. The "children" array is made with the first child, so a
    // widget without any has no such key.
    Widget& add(const Widget& child) {
        tb::Json* children = json_.find("children");
        if (!children) children = &json_.set("children", tb::Json::array());
        children->push(child.json_);
        return *this;
    }
    const tb::Json& json() const { return json_; }

    // The constructor and set() are private, so new widgets start in these functions. button()'s
    // default argument stands at its definition because a friend declaration that is not a
    // definition may not have one.
    friend Widget node(const std::string& name);
    friend Widget image(const std::string& name, const std::string& picture);
    friend Widget button(const std::string& name, const std::string& normal, const std::string& pressed);
    friend Widget text(const std::string& name, const std::string& font, const std::string& value);

  private:
    // Whole numbers are written without a fraction.
    static tb::Json number(double v) {
        // 480.0 becomes the integer 480, while 0.5 stays a fraction. The value must fit a long
        // long, or the cast is undefined.
        if (v == static_cast<double>(static_cast<long long>(v))) return static_cast<long long>(v);
        return v;
    }
    Widget(const char* kind, const std::string& name)
        : json_(tb::Json::object({{"kind", kind}, {"name", name}})) {}
    Widget& set(const char* key, tb::Json value) {
        json_.set(key, std::move(value));
        return *this;
    }
    tb::Json json_;
};

inline Widget node(const std::string& name) {
    return Widget("node", name);
}

inline Widget image(const std::string& name, const std::string& picture) {
    Widget w("image", name);
    // set() returns a reference to the local widget; returning it by value copies the widget
    // before it goes away.
    return w.set("image", picture);
}

// An empty `pressed` leaves the pressed picture out: the button then shows its normal one.
inline Widget button(const std::string& name, const std::string& normal, const std::string& pressed = "") {
    Widget w("button", name);
    w.set("normal", normal);
    if (!pressed.empty()) w.set("pressed", pressed);
    return w;
}

inline Widget text(const std::string& name, const std::string& font, const std::string& value) {
    Widget w("text", name);
    return w.set("font", font).set("text", value);
}

// A 960 x 540 root holding `children`; `blocking` makes the root take (and so swallow) touches.
inline Widget stage(bool blocking = false) {
    Widget root = node("root");
    root.size(ui::kStageW, ui::kStageH);
    if (blocking) root.touch(true);
    return root;
}

inline Bytes document(const Widget& root) {
    const tb::Json doc = tb::Json::object({{"version", 1}, {"root", root.json()}});
    const std::string text = doc.dump(2) + "\n";
    return Bytes(text.begin(), text.end());
}

} // namespace assetgen::layout
