#include "engine/ui/TextBMFont.h"

#include "engine/gfx/Label.h"

namespace tb {

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    auto* t = new TextBMFont();
    t->setString(text);
    t->setFntFile(fontFile);
    t->autorelease();
    return t;
}

TextBMFont::TextBMFont() : label_(Label::createWithBMFont("", "")) {
    setAnchorPoint({0.5f, 0.5f});
}

TextBMFont::~TextBMFont() = default;

void TextBMFont::setString(const std::string& text) {
    text_ = text;
    label_->setString(text);
    fitToText();
}

void TextBMFont::setFntFile(const std::string& fontFile) {
    if (fontFile.empty()) return;
    font_ = fontFile;
    label_->setBMFontFile(fontFile);
    fitToText();
}

// Until a font is set there is no laid-out text, and the size stays as it was given.
void TextBMFont::fitToText() {
    if (!font_.empty()) setContentSize(label_->getContentSize());
}

void TextBMFont::draw(Renderer& renderer, const Affine& nodeToWorld) {
    applyLook(*label_);
    label_->draw(renderer, nodeToWorld * centredOn(label_->getContentSize()));
}

} // namespace tb
