/*
 * Reads a property-list sheet into plain frame records, without touching textures or caches. parse
 * finds the frames dictionary and passes each entry to readFrame, which looks values up by key and
 * converts them with numbers and boolean. Missing elements travel as null pointers and failed
 * conversions as empty optionals, until one of the two functions turns them into an error text.
 * One bad frame refuses the whole sheet, so callers get either every frame or none.
 */
#include "engine/gfx/SpriteSheetParser.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace tb {
namespace {

using tinyxml2::XMLElement;

// The value element after <key>name</key> in a plist <dict>.
const XMLElement* dictValue(const XMLElement* dict, const char* name) {
    for (const XMLElement* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const char* text = key->GetText();
        // The next element is returned whatever its type, or null after the last key. When a value
        // is missing this may be the following key element, so callers must check the element's
        // name.
        if (text && std::strcmp(text, name) == 0) return key->NextSiblingElement();
    }
    return nullptr;
}

const XMLElement* firstValue(const XMLElement* dict, const char* name, const char* alternative) {
    const XMLElement* v = dictValue(dict, name);
    return v ? v : dictValue(dict, alternative);
}

bool isNamed(const XMLElement* e, const char* name) {
    // Accepts null, which lets callers pass a lookup's result straight in without testing it
    // first.
    return e && std::strcmp(e->Name(), name) == 0;
}

// The numbers of a brace string such as "{{1,2},{3,4}}"; exactly count of them, all finite.
std::optional<std::vector<float>> numbers(const XMLElement* value, size_t count) {
    if (!isNamed(value, "string") || !value->GetText()) return std::nullopt;
    std::vector<float> out;
    const char* p = value->GetText();
    const char* end = p + std::strlen(p);
    while (p < end) {
        // Braces and commas merely separate, so nesting is not checked: "{{1,2},{3,4}}" and "1 2 3
        // 4" both give four numbers. from_chars does not skip leading blanks itself, so they have
        // to be consumed here.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
            ++p;
            continue;
        }
        float f = 0;
        auto [next, ec] = std::from_chars(p, end, f);
        // from_chars reads "inf" and "nan" without an error, hence the extra test for finite
        // values.
        if (ec != std::errc() || !std::isfinite(f)) return std::nullopt;
        out.push_back(f);
        p = next;
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

std::optional<bool> boolean(const XMLElement* value) {
    if (isNamed(value, "true")) return true;
    if (isNamed(value, "false")) return false;
    return std::nullopt;
}

// Only the rectangle is required; the other entries may be absent, but a malformed one refuses the
// frame. A rotated frame given as {{10,20},{30,50}} gets the stored rectangle 10,20 with size 50 x
// 30, while its default original size stays 30 x 50, as shown on screen.
std::optional<SpriteSheetFrame> readFrame(const char* name, const XMLElement* dict, std::string& error) {
    SpriteSheetFrame frame;
    frame.name = name;
    auto fail = [&](const char* what) {
        error = std::string("frame ") + name + ": " + what;
        return std::nullopt;
    };
    auto rect = numbers(firstValue(dict, "frame", "textureRect"), 4);
    if (!rect) return fail("no valid frame rectangle");
    const std::vector<float>& r = *rect;
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0) return fail("no valid frame rectangle");

    if (const XMLElement* v = firstValue(dict, "rotated", "textureRotated")) {
        auto rotated = boolean(v);
        if (!rotated) return fail("rotated is not true or false");
        frame.rotated = *rotated;
    }
    // The sheet gives the size of the picture as shown; a rotated one lies on its side.
    frame.rect = frame.rotated ? Rect(r[0], r[1], r[3], r[2]) : Rect(r[0], r[1], r[2], r[3]);

    if (const XMLElement* v = firstValue(dict, "offset", "spriteOffset")) {
        auto offset = numbers(v, 2);
        if (!offset) return fail("no valid offset");
        frame.offset = {(*offset)[0], (*offset)[1]};
    }
    // Without a source size the picture counts as untrimmed, so its original size equals the size
    // shown.
    frame.originalSize = {r[2], r[3]};
    if (const XMLElement* v = firstValue(dict, "sourceSize", "spriteSourceSize")) {
        auto size = numbers(v, 2);
        if (!size || (*size)[0] <= 0 || (*size)[1] <= 0) return fail("no valid source size");
        frame.originalSize = {(*size)[0], (*size)[1]};
    }
    return frame;
}

} // namespace

std::optional<std::vector<SpriteSheetFrame>> SpriteSheetParser::parse(const std::string& xml,
                                                                      std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML: ") + doc.ErrorStr();
        return std::nullopt;
    }
    const XMLElement* plist = doc.FirstChildElement("plist");
    const XMLElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!root) {
        error = "no property-list dictionary";
        return std::nullopt;
    }
    const XMLElement* frames = dictValue(root, "frames");
    if (!isNamed(frames, "dict")) {
        error = "no frames dictionary";
        return std::nullopt;
    }
    std::vector<SpriteSheetFrame> out;
    // Keys and values alternate as siblings, so moving from key to key skips the values, and keys
    // nested inside a frame's dictionary are not visited. A dictionary without keys gives an empty
    // list, which is a success and not an error.
    for (const XMLElement* key = frames->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const XMLElement* value = key->NextSiblingElement();
        const char* name = key->GetText();
        if (!name || !isNamed(value, "dict")) {
            error = std::string("frame ") + (name ? name : "without a name") + ": no dictionary";
            return std::nullopt;
        }
        auto frame = readFrame(name, value, error);
        // readFrame has already filled in error with the frame's name, so it is passed on
        // unchanged.
        if (!frame) return std::nullopt;
        out.push_back(std::move(*frame));
    }
    return out;
}

} // namespace tb
