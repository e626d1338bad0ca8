#pragma once
// Text laid out with an AngelCode BMFont (text format). The label's content size is the laid-out
// string; it draws one quad a glyph with its colour and opacity.
#include "engine/scene/Node.h"

#include <string>

namespace tb {

class BitmapFont;

class Label : public Node {
public:
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text);
    void setBMFontFile(const std::string& fontFile);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::optional<std::string> dumpText() const override { return text_; }

protected:
    Label();

private:
    void layout();
    const BitmapFont* font_ = nullptr;
    std::string text_, fontFile_;
};

} // namespace tb
