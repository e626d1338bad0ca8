#pragma once
// Text laid out with an AngelCode BMFont (text format). The label's content size is the laid-out
// string; it draws one quad a glyph with its colour and opacity.
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace tb {

class BitmapFont;
class Texture;

class Label : public Node {
  public:
    // A missing font is logged; the label then shows nothing.
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text);
    void setBMFontFile(const std::string& fontFile);
    // UTF-8; "\n" starts a new line. The pen advances by each glyph's xadvance plus kerning.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::optional<std::string> dumpText() const override { return text_; }

  protected:
    Label();

  private:
    struct GlyphQuad {
        Rect local;   // in the label's content space, y up
        Rect texture; // in the page texture, y down
        Texture* page;
    };
    void layout();
    std::shared_ptr<const BitmapFont> font_;
    std::string text_;
    std::vector<GlyphQuad> quads_;
};

} // namespace tb
