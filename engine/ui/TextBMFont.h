#pragma once
// The bitmap-font text widget: a string laid out with an AngelCode BMFont file. Its content size is
// the laid-out text; colour and opacity apply to every glyph.
#include "engine/ui/Widget.h"

#include <string>

namespace tb {

class Label;

class TextBMFont : public Widget {
public:
    static TextBMFont* create(const std::string& text = "", const std::string& fontFile = "");
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFntFile(const std::string& fontFile);
    void setColor(Color3B c) override;
    void setOpacity(uint8_t o) override;
    std::optional<std::string> dumpText() const override { return text_; }

protected:
    TextBMFont();

private:
    Label* label_ = nullptr;
    std::string text_, font_;
};

} // namespace tb
