/*
 * Draws one of three sprites, chosen anew on each draw from the button's state. A load that yields
 * no picture keeps the earlier one, and only the normal picture sets the content size.
 */
#include "engine/ui/Button.h"

#include "engine/gfx/Sprite.h"

namespace tb {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* b = new Button();
    b->loadTextureNormal(normal);
    b->loadTexturePressed(pressed);
    b->loadTextureDisabled(disabled);
    b->autorelease();
    return b;
}

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

Button::~Button() = default;

void Button::loadTextureNormal(const std::string& file) {
    RefPtr<Sprite> picture = loadPicture(file);
    if (!picture) return;
    normal_ = picture;
    normalFile_ = file;
    setContentSize(picture->getContentSize());
}

void Button::loadTexturePressed(const std::string& file) {
    if (RefPtr<Sprite> picture = loadPicture(file)) pressed_ = picture;
}

void Button::loadTextureDisabled(const std::string& file) {
    if (RefPtr<Sprite> picture = loadPicture(file)) disabled_ = picture;
}

Sprite* Button::currentPicture() const {
    // Disabled or not bright comes before highlighted. A missing picture falls through: disabled
    // and highlighted without disabled_ gives pressed_, and the result is null when normal_ is
    // missing too.
    if ((!isEnabled() || !bright_) && disabled_) return disabled_.get();
    if (isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

void Button::draw(Renderer& renderer, const Affine& nodeToWorld) {
    Sprite* picture = currentPicture();
    if (!picture) return;
    applyLook(*picture);
    // The offset uses the drawn picture's own size, which may differ from the button's.
    picture->draw(renderer, nodeToWorld * centredOn(picture->getContentSize()));
}

std::optional<std::string> Button::dumpTexture() const {
    if (normalFile_.empty()) return std::nullopt;
    return normalFile_;
}

} // namespace tb
