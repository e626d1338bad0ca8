#pragma once
// Pops short score texts over a host widget: each shows up, rises and fades, then goes back to a
// small pool of idle labels for the next call.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

namespace tb {
class ImageView;
class Node;
class TextBMFont;
} // namespace tb

class FloatScore : public tb::Ref {
  public:
    static constexpr const char* FONT = "fonts/FZHuPo-M04S.fnt";

    // The character-map font description is accepted for compatibility; labels use FONT.
    FloatScore(tb::ImageView* host, const char* charMapFile, int itemWidth, int itemHeight, char startChar);
    FloatScore(tb::ImageView* host, const char* charMapFile, int itemWidth, int itemHeight, char startChar,
               int maxPool);
    ~FloatScore() override;

    void putFloatScore(const char* text, tb::Vec2 position, int kind, tb::Color3B colour, float delay);
    void putFloatScore(const char* text, tb::Vec2 position);
    void freeFloatScore(tb::Node* node);

    size_t idleCount() const { return pool.size(); }

  private:
    std::vector<tb::TextBMFont*> pool; // one reference each, last in first out
    tb::ImageView* hostView;
    int maxPool;
};
