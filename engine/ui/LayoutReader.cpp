/*
 * Checks a parsed layout document and copies it into a tree of WidgetDesc. read tests the outer
 * object, then readWidget walks the tree from the root down, parents before children, with one
 * small reader per value type. Those readers share a contract: an absent key leaves the default in
 * `out` and succeeds, a bad value records the problem and returns false, and that false travels
 * straight up to read. The widget count and the problem text live in the reader and are not reset,
 * so each document needs a new LayoutReader.
 */
#include "engine/ui/LayoutReader.h"

#include <cmath>
#include <limits>

namespace tb {

namespace {

// A number that stays finite as the float it is stored in.
bool isFloat(const Json& v) {
    // The range test comes before any cast to float: 1e39 is a finite double but lies beyond the
    // largest float, about 3.4e38, and is refused.
    return v.isNumber() && std::isfinite(v.number()) &&
           std::fabs(v.number()) <= double(std::numeric_limits<float>::max());
}

// `hi` must not be negative, because it is cast to unsigned. Unsigned values are compared as such,
// so one too big for int64_t cannot wrap into the range; `lo` is not looked at for them, which
// holds while callers pass zero or less.
bool isIntIn(const Json& v, int64_t lo, int64_t hi) {
    if (v.isUnsigned()) return v.unsignedInteger() <= uint64_t(hi);
    return v.isInteger() && v.integer() >= lo && v.integer() <= hi;
}

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

} // namespace

std::optional<WidgetDesc> LayoutReader::read(const Json& document) {
    if (!document.isObject()) {
        fail("", "not a JSON object");
        return std::nullopt;
    }
    // A document without a version is accepted; one that names a version must give the integer 1.
    if (const Json* v = document.find("version"); v && !(v->isInteger() && v->integer() == 1)) {
        fail("", "\"version\" must be 1");
        return std::nullopt;
    }
    const Json* root = document.find("root");
    if (!root || !root->isObject()) {
        fail("", "no \"root\" object");
        return std::nullopt;
    }
    WidgetDesc desc;
    if (!readWidget(*root, "root", 1, desc)) return std::nullopt;
    return desc;
}

// `where` is the path shown in problems, such as root.children[2], and `depth` is 1 for the root.
// Depth is tested first, which bounds the recursion, and the widget is counted before its keys are
// read.
bool LayoutReader::readWidget(const Json& w, const std::string& where, int depth, WidgetDesc& out) {
    if (depth > limits_.depth)
        return fail("", "the tree is deeper than " + std::to_string(limits_.depth) + " levels");
    if (!w.isObject()) return fail(where, "a widget must be an object");
    if (++widgets_ > limits_.widgets) return tooManyWidgets();
    if (!readKind(w, where, out)) return false;
    // These two defaults depend on the kind, so they are set after readKind and before the keys
    // that may replace them: a button takes touches, and everything but a plain node is anchored
    // at its centre.
    out.touchEnabled = out.kind == WidgetDesc::Kind::Button;
    out.anchor = out.kind == WidgetDesc::Kind::Node ? Vec2{0, 0} : Vec2{0.5f, 0.5f};
    Vec2 size;
    // The && chain stops at the first bad key, so the problem reported is the first in this order.
    // Every key is checked whatever the kind: a node with a numeric "image" is refused though it
    // draws none.
    bool ok = readInt(w, "tag", where, out.tag) && readString(w, "name", where, out.name) &&
              readPair(w, "position", where, out.position) && readPair(w, "anchor", where, out.anchor) &&
              readPair(w, "size", where, size) && readScale(w, where, out.scale) &&
              readFloat(w, "rotation", where, out.rotation) && readBool(w, "visible", where, out.visible) &&
              readByte(w, "opacity", where, out.opacity) && readColor(w, where, out.color) &&
              readInt(w, "z", where, out.z) && readBool(w, "touchEnabled", where, out.touchEnabled) &&
              readBool(w, "flipX", where, out.flipX) && readString(w, "image", where, out.image) &&
              readString(w, "normal", where, out.normal) && readString(w, "pressed", where, out.pressed) &&
              readString(w, "disabled", where, out.disabled) && readString(w, "font", where, out.font) &&
              readString(w, "text", where, out.text);
    if (!ok) return false;
    out.size = {size.x, size.y};

    const Json* children = w.find("children");
    if (!children) return true;
    if (!children->isArray()) return fail(where, "\"children\" must be an array of widgets");
    // Checked before the resize, so a huge array allocates no descriptions. With a limit of 10000
    // and 9990 widgets counted, 11 children are refused here. The subtraction cannot wrap, since
    // widgets_ was held to the limit above. Grandchildren are not in this sum; they are counted as
    // each is entered.
    if (children->size() > limits_.widgets - widgets_) return tooManyWidgets();
    out.children.resize(children->size());
    for (size_t i = 0; i < children->size(); ++i) {
        std::string childWhere = where + ".children[" + std::to_string(i) + "]";
        if (!readWidget((*children)[i], childWhere, depth + 1, out.children[i])) return false;
    }
    return true;
}

bool LayoutReader::readKind(const Json& w, const std::string& where, WidgetDesc& out) {
    const Json* kind = w.find("kind");
    if (!kind) return fail(where, "\"kind\" is missing");
    if (!kind->isString()) return fail(where, "\"kind\" must be a string");
    const std::string& k = kind->string();
    if (k == "node") {
        out.kind = WidgetDesc::Kind::Node;
    } else if (k == "image") {
        out.kind = WidgetDesc::Kind::Image;
    } else if (k == "button") {
        out.kind = WidgetDesc::Kind::Button;
    } else if (k == "text") {
        out.kind = WidgetDesc::Kind::Text;
    } else {
        return fail(where, "unknown kind " + kind->dump());
    }
    return true;
}

bool LayoutReader::readInt(const Json& w, const char* key, const std::string& where, int& out) {
    const Json* v = w.find(key);
    if (!v) return true;
    if (!isIntIn(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return fail(where, quoted(key) + " must be an integer");
    out = int(v->integer());
    return true;
}

bool LayoutReader::readByte(const Json& w, const char* key, const std::string& where, uint8_t& out) {
    const Json* v = w.find(key);
    if (!v) return true;
    if (!isIntIn(*v, 0, 255)) return fail(where, quoted(key) + " must be an integer 0..255");
    out = uint8_t(v->integer());
    return true;
}

bool LayoutReader::readFloat(const Json& w, const char* key, const std::string& where, float& out) {
    const Json* v = w.find(key);
    if (!v) return true;
    if (!isFloat(*v)) return fail(where, quoted(key) + " must be a number");
    out = float(v->number());
    return true;
}

bool LayoutReader::readBool(const Json& w, const char* key, const std::string& where, bool& out) {
    const Json* v = w.find(key);
    if (!v) return true;
    if (!v->isBoolean()) return fail(where, quoted(key) + " must be true or false");
    out = v->boolean();
    return true;
}

bool LayoutReader::readString(const Json& w, const char* key, const std::string& where, std::string& out) {
    const Json* v = w.find(key);
    if (!v) return true;
    if (!v->isString()) return fail(where, quoted(key) + " must be a string");
    // The limit counts bytes, not characters, so text outside ASCII reaches it sooner.
    if (v->string().size() > limits_.stringBytes)
        return fail(where, quoted(key) + " is longer than " + std::to_string(limits_.stringBytes) + " bytes");
    out = v->string();
    return true;
}

bool LayoutReader::readPair(const Json& w, const char* key, const std::string& where, Vec2& out) {
    const Json* v = w.find(key);
    if (!v) return true;
    // The size is tested before the elements, so a short array is never indexed past its end.
    if (!v->isArray() || v->size() != 2 || !isFloat((*v)[0]) || !isFloat((*v)[1]))
        return fail(where, quoted(key) + " must be an array of two numbers");
    out = {float((*v)[0].number()), float((*v)[1].number())};
    return true;
}

bool LayoutReader::readScale(const Json& w, const std::string& where, Vec2& out) {
    const Json* v = w.find("scale");
    if (!v) return true;
    // A single number scales both axes: 2 becomes {2, 2}, while [2, -1] goes through readPair.
    if (isFloat(*v)) {
        out = {float(v->number()), float(v->number())};
        return true;
    }
    if (v->isArray()) return readPair(w, "scale", where, out);
    return fail(where, "\"scale\" must be a number or an array of two numbers");
}

bool LayoutReader::readColor(const Json& w, const std::string& where, Color3B& out) {
    const Json* v = w.find("color");
    if (!v) return true;
    if (!v->isArray() || v->size() != 3 || !isIntIn((*v)[0], 0, 255) || !isIntIn((*v)[1], 0, 255) ||
        !isIntIn((*v)[2], 0, 255))
        return fail(where, "\"color\" must be an array of three integers 0..255");
    out = {uint8_t((*v)[0].integer()), uint8_t((*v)[1].integer()), uint8_t((*v)[2].integer())};
    return true;
}

bool LayoutReader::tooManyWidgets() {
    return fail("", "the tree has more than " + std::to_string(limits_.widgets) + " widgets");
}

// Always returns false, so a caller can record the problem and leave in one statement. An empty
// `where` marks a problem of the whole document and drops the prefix; otherwise the text reads
// like root.children[2]: "kind" is missing.
bool LayoutReader::fail(const std::string& where, const std::string& what) {
    problem_ = where.empty() ? what : where + ": " + what;
    return false;
}

} // namespace tb
