/*
 * Shows one picture inside a widget: a load swaps the sprite, its file name and the content size
 * together, and drawing lends the sprite the widget's look and places it.
 */
#include "engine/ui/ImageView.h"

#include "engine/gfx/Sprite.h"

namespace tb {

ImageView* ImageView::create(const std::string& file) {
    auto* v = new ImageView();
    v->loadTexture(file);
    v->autorelease();
    return v;
}

ImageView::ImageView() {
    setAnchorPoint({0.5f, 0.5f});
}

ImageView::~ImageView() = default;

void ImageView::loadTexture(const std::string& file) {
    RefPtr<Sprite> picture = loadPicture(file);
    if (!picture) return;
    sprite_ = picture;
    file_ = file;
    setContentSize(picture->getContentSize());
}

void ImageView::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!sprite_) return;
    applyLook(*sprite_);
    // A picture 60 wide in a widget resized to 100 shifts right by 20.
    sprite_->draw(renderer, nodeToWorld * centredOn(sprite_->getContentSize()));
}

std::optional<std::string> ImageView::dumpTexture() const {
    if (file_.empty()) return std::nullopt;
    return file_;
}

} // namespace tb
