/*
 * Checks a parsed layout and copies it into a WidgetDesc tree. After the document's own keys,
 * readWidget takes one widget at a time, parent before children, and calls itself for each child
 * with a longer path and a depth one greater. The small read functions share one contract: a
 * missing key succeeds and leaves the output as it was, a bad value goes through fail, which
 * stores the problem and returns false up the whole chain. The widget count runs on for the
 * reader's lifetime.
 */
#include "engine/ui/LayoutReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace tb {

using nlohmann::json;

namespace {

// A number that stays finite as the float it is stored in.
bool isFloat(const json& v) {
    // Compared as a double, before any narrowing: 1e39 is a finite double but beyond the largest
    // float, about 3.4e38, so it is refused. Integers count as numbers too.
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::fabs(v.get<double>()) <= double(std::numeric_limits<float>::max());
}

// Unsigned values are compared unsigned, because 18446744073709551615 read as int64_t would be -1
// and slip into range. That branch skips the lower bound, so lo must not be above 0 and hi must
// not be negative. A value written 3.0 is a float and is refused.
bool isIntIn(const json& v, int64_t lo, int64_t hi) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(hi);
    return v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
}

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

} // namespace

std::optional<WidgetDesc> LayoutReader::read(const json& document) {
    if (!document.is_object()) {
        fail("", "not a JSON object");
        return std::nullopt;
    }
    // The key is optional, but when present it must be the integer 1; 1.0 is refused.
    if (auto v = document.find("version"); v != document.end() && !(v->is_number_integer() && *v == 1)) {
        fail("", "\"version\" must be 1");
        return std::nullopt;
    }
    auto root = document.find("root");
    if (root == document.end() || !root->is_object()) {
        fail("", "no \"root\" object");
        return std::nullopt;
    }
    WidgetDesc desc;
    if (!readWidget(*root, "root", 1, desc)) return std::nullopt;
    return desc;
}

bool LayoutReader::readWidget(const json& w, const std::string& where, int depth, WidgetDesc& out) {
    // The root is level 1, so with a limit of 64 a widget on level 64 is read and one on level 65
    // is refused. This also bounds the recursion here and in whatever walks the descriptions
    // afterwards.
    if (depth > limits_.depth)
        return fail("", "the tree is deeper than " + std::to_string(limits_.depth) + " levels");
    if (!w.is_object()) return fail(where, "a widget must be an object");
    if (++widgets_ > limits_.widgets) return tooManyWidgets();
    if (!readKind(w, where, out)) return false;
    // Touch and anchor defaults depend on the kind, so they are set after readKind and before the
    // keys that may replace them: a button without "touchEnabled" takes touches, and a node
    // without "anchor" gets 0, 0.
    out.touchEnabled = out.kind == WidgetDesc::Kind::Button;
    out.anchor = out.kind == WidgetDesc::Kind::Node ? Vec2{0, 0} : Vec2{0.5f, 0.5f};
    Vec2 size;
    // The chain stops at the first failure, so problem_ keeps that one. Every key is checked
    // whatever the kind: a button with a numeric "image" is refused.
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

    auto children = w.find("children");
    if (children == w.end()) return true;
    if (!children->is_array()) return fail(where, "\"children\" must be an array of widgets");
    // Tested before the resize, so an overlong array allocates no descriptions. With 9990 of 10000
    // widgets counted, an array of 11 is refused here. The subtraction cannot wrap, since the
    // count was checked above. Grandchildren are not foreseen here; the count at the top of each
    // call catches those.
    if (children->size() > limits_.widgets - widgets_) return tooManyWidgets();
    out.children.resize(children->size());
    for (size_t i = 0; i < children->size(); ++i) {
        std::string childWhere = where + ".children[" + std::to_string(i) + "]";
        if (!readWidget((*children)[i], childWhere, depth + 1, out.children[i])) return false;
    }
    return true;
}

// The one key a widget must have; the names are case-sensitive.
bool LayoutReader::readKind(const json& w, const std::string& where, WidgetDesc& out) {
    auto kind = w.find("kind");
    if (kind == w.end()) return fail(where, "\"kind\" is missing");
    if (!kind->is_string()) return fail(where, "\"kind\" must be a string");
    const std::string& k = kind->get_ref<const std::string&>();
    if (k == "node") {
        out.kind = WidgetDesc::Kind::Node;
    } else if (k == "image") {
        out.kind = WidgetDesc::Kind::Image;
    } else if (k == "button") {
        out.kind = WidgetDesc::Kind::Button;
    } else if (k == "text") {
        out.kind = WidgetDesc::Kind::Text;
    } else {
        // dump() gives the name in JSON quotes with control characters escaped, so the message
        // stays on one line.
        return fail(where, "unknown kind " + kind->dump());
    }
    return true;
}

// Out-of-range integers get the same message as wrong types: 3000000000 does not fit an int and is
// refused.
bool LayoutReader::readInt(const json& w, const char* key, const std::string& where, int& out) {
    auto v = w.find(key);
    if (v == w.end()) return true;
    if (!isIntIn(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return fail(where, quoted(key) + " must be an integer");
    out = v->get<int>();
    return true;
}

bool LayoutReader::readByte(const json& w, const char* key, const std::string& where, uint8_t& out) {
    auto v = w.find(key);
    if (v == w.end()) return true;
    if (!isIntIn(*v, 0, 255)) return fail(where, quoted(key) + " must be an integer 0..255");
    // The range check makes this narrowing lossless; unchecked, 256 would become 0.
    out = v->get<uint8_t>();
    return true;
}

bool LayoutReader::readFloat(const json& w, const char* key, const std::string& where, float& out) {
    auto v = w.find(key);
    if (v == w.end()) return true;
    if (!isFloat(*v)) return fail(where, quoted(key) + " must be a number");
    out = v->get<float>();
    return true;
}

bool LayoutReader::readBool(const json& w, const char* key, const std::string& where, bool& out) {
    auto v = w.find(key);
    if (v == w.end()) return true;
    if (!v->is_boolean()) return fail(where, quoted(key) + " must be true or false");
    out = v->get<bool>();
    return true;
}

bool LayoutReader::readString(const json& w, const char* key, const std::string& where, std::string& out) {
    auto v = w.find(key);
    if (v == w.end()) return true;
    if (!v->is_string()) return fail(where, quoted(key) + " must be a string");
    // The length is in bytes, not characters, so non-ASCII text reaches the limit sooner. It is
    // measured through a reference, before the string is copied.
    if (v->get_ref<const std::string&>().size() > limits_.stringBytes)
        return fail(where, quoted(key) + " is longer than " + std::to_string(limits_.stringBytes) + " bytes");
    out = v->get<std::string>();
    return true;
}

bool LayoutReader::readPair(const json& w, const char* key, const std::string& where, Vec2& out) {
    auto v = w.find(key);
    if (v == w.end()) return true;
    // The size is tested before the elements, as indexing past the end of a const array is
    // undefined. Both numbers are checked before out is written, so a failure leaves no half-set
    // pair.
    if (!v->is_array() || v->size() != 2 || !isFloat((*v)[0]) || !isFloat((*v)[1]))
        return fail(where, quoted(key) + " must be an array of two numbers");
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
}

bool LayoutReader::readScale(const json& w, const std::string& where, Vec2& out) {
    auto v = w.find("scale");
    if (v == w.end()) return true;
    // A single number scales both axes: 2 gives 2, 2. An array such as [1, -1] goes to readPair. A
    // number too large for a float fails this test and ends at the message below.
    if (isFloat(*v)) {
        out = {v->get<float>(), v->get<float>()};
        return true;
    }
    if (v->is_array()) return readPair(w, "scale", where, out);
    return fail(where, "\"scale\" must be a number or an array of two numbers");
}

bool LayoutReader::readColor(const json& w, const std::string& where, Color3B& out) {
    auto v = w.find("color");
    if (v == w.end()) return true;
    // As in readPair, the length comes first and nothing is written until all three parts have
    // passed.
    if (!v->is_array() || v->size() != 3 || !isIntIn((*v)[0], 0, 255) || !isIntIn((*v)[1], 0, 255) ||
        !isIntIn((*v)[2], 0, 255))
        return fail(where, "\"color\" must be an array of three integers 0..255");
    out = {(*v)[0].get<uint8_t>(), (*v)[1].get<uint8_t>(), (*v)[2].get<uint8_t>()};
    return true;
}

// Shared by the per-widget count and the early test on a children array, so both report the same
// text.
bool LayoutReader::tooManyWidgets() {
    return fail("", "the tree has more than " + std::to_string(limits_.widgets) + " widgets");
}

// Returning false lets callers write "return fail(...)". An empty where marks a problem of the
// whole document or tree; otherwise the path leads, as in root.children[2]: "tag" must be an
// integer.
bool LayoutReader::fail(const std::string& where, const std::string& what) {
    problem_ = where.empty() ? what : where + ": " + what;
    return false;
}

} // namespace tb
