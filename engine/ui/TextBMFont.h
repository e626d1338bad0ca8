#pragma once
// The bitmap-font text widget: a string laid out with an AngelCode BMFont file. Its content size is
// the laid-out text; colour and opacity apply to every glyph. The text renderer is not a child.
#include "engine/ui/Widget.h"

#include <string>

namespace tb {

class Label;

class TextBMFont : public Widget {
  public:
    static TextBMFont* create(const std::string& text = "", const std::string& fontFile = "");
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // An empty name loads nothing.
    void setFntFile(const std::string& fontFile);
    const std::string& fntFile() const { return font_; }
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::optional<std::string> dumpText() const override { return text_; }

  protected:
    TextBMFont();
    ~TextBMFont() override;

  private:
    void fitToText();
    RefPtr<Label> label_;
    std::string text_, font_;
};

} // namespace tb
