#pragma once
// Reads a parsed layout document into plain widget descriptions, checking every key's type and the
// limits of what a layout may hold; the first problem found stops the reading. Nothing is built here.
#include "engine/base/Geometry.h"
#include "engine/io/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tb {

struct WidgetDesc {
    enum class Kind { Node, Image, Button, Text };
    Kind kind = Kind::Node;
    int tag = -1;
    std::string name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    Vec2 scale{1, 1};
    float rotation = 0;
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color;
    int z = 0;
    bool touchEnabled = false;
    bool flipX = false;
    std::string image, normal, pressed, disabled, font, text;
    std::vector<WidgetDesc> children;
};

class LayoutReader {
  public:
    struct Limits {
        int depth;          // levels, the root being level 1
        size_t widgets;     // in the whole tree
        size_t stringBytes; // of any string value
    };

    explicit LayoutReader(Limits limits) : limits_(limits) {}
    // The root widget of a document, or nothing with problem() set.
    std::optional<WidgetDesc> read(const Json& document);
    const std::string& problem() const { return problem_; }

  private:
    bool readWidget(const Json& w, const std::string& where, int depth, WidgetDesc& out);
    bool readKind(const Json& w, const std::string& where, WidgetDesc& out);
    bool readInt(const Json& w, const char* key, const std::string& where, int& out);
    bool readByte(const Json& w, const char* key, const std::string& where, uint8_t& out);
    bool readFloat(const Json& w, const char* key, const std::string& where, float& out);
    bool readBool(const Json& w, const char* key, const std::string& where, bool& out);
    bool readString(const Json& w, const char* key, const std::string& where, std::string& out);
    bool readPair(const Json& w, const char* key, const std::string& where, Vec2& out);
    bool readScale(const Json& w, const std::string& where, Vec2& out);
    bool readColor(const Json& w, const std::string& where, Color3B& out);
    bool tooManyWidgets();
    bool fail(const std::string& where, const std::string& what);

    Limits limits_;
    size_t widgets_ = 0;
    std::string problem_;
};

} // namespace tb
