/*
 * Turns a texture, a rectangle of one or a sprite frame into one textured quad. Whatever the
 * source, the init and frame methods end in setPicture, which replaces the texture, placement and
 * name together and sets the content size to the untrimmed size. draw then derives the corners
 * from that state on each call, so flips and colour need no stored vertices. The factories build
 * on the same methods and return null when these fail.
 */
#include "engine/gfx/Sprite.h"

#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"

namespace tb {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    // On failure the sprite has not been autoreleased yet, so release gives up the reference held
    // since new. Calling both on one path would drop that reference twice.
    if (!sprite->initWithFile(file)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    if (!sprite->initWithTexture(texture)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Sprite();
    if (!sprite->setSpriteFrame(name)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) {
        log("Sprite: cannot load the picture %s", file.c_str());
        return false;
    }
    Size size = texture->getContentSize();
    setPicture(texture, Rect(0, 0, size.width, size.height), false, {}, size, file);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(0, 0, float(texture->width()), float(texture->height())));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return false;
    // Checked before anything is stored, so a refused rectangle leaves the current picture in
    // place. Touching the far edge is allowed: x 32 with width 32 fits a texture 64 wide, while
    // width 33 does not.
    if (rect.minX() < 0 || rect.minY() < 0 || rect.size.width <= 0 || rect.size.height <= 0 ||
        rect.maxX() > float(texture->width()) || rect.maxY() > float(texture->height())) {
        log("Sprite: rectangle %g,%g %gx%g lies outside the texture %s", rect.minX(), rect.minY(),
            rect.size.width, rect.size.height, texture->key().c_str());
        return false;
    }
    setPicture(texture, rect, false, {}, rect.size, texture->key());
    return true;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame or one without a texture keeps the current picture. Otherwise the frame's
    // values are taken over and the frame itself is not stored, so later drawing does not depend
    // on the frame cache.
    if (!frame || !frame->getTexture()) return;
    setPicture(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
               frame->getOriginalSize(), frame->getName());
}

void Sprite::setPicture(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize,
                        std::string name) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    frameOffset_ = offset;
    originalSize_ = originalSize;
    pictureName_ = std::move(name);
    // The untrimmed size, not the rectangle's, so trimmed frames of one animation keep the same
    // bounds and do not jump about.
    setContentSize(originalSize);
}

Texture* Sprite::getTexture() const {
    return texture_.get();
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!texture_) return;
    // Size of the trimmed picture as shown; a rotated frame lies on its side in the texture.
    const float w = rotated_ ? rect_.size.height : rect_.size.width;
    const float h = rotated_ ? rect_.size.width : rect_.size.height;
    // Centres the trimmed picture in the original size, then shifts it by the offset. With an
    // original width of 100, w 40 and offset 10, x0 is 30 + 10 = 40; flipping in x mirrors that to
    // 100 - 40 - 40 = 20.
    float x0 = (originalSize_.width - w) / 2 + frameOffset_.x;
    float y0 = (originalSize_.height - h) / 2 + frameOffset_.y;
    if (isFlippedX()) x0 = originalSize_.width - x0 - w;
    if (flippedY_) y0 = originalSize_.height - y0 - h;

    const float texW = float(texture_->width()), texH = float(texture_->height());
    const Color3B color = getColor();
    const uint8_t alpha = getOpacity();
    // Corners bottom-left, bottom-right, top-left, top-right; (u, v) in the picture, y down.
    const float us[4] = {0, w, 0, w};
    const float vs[4] = {h, h, 0, 0};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // Only the texture coordinates are mirrored here; the corner positions keep their order,
        // so a flip does not reverse the triangles' winding.
        float u = isFlippedX() ? w - us[i] : us[i];
        float v = flippedY_ ? h - vs[i] : vs[i];
        // v runs down and node space runs up, hence h - v for the height. For a rotated frame with
        // w 30 and h 50 stored at (10, 20), the picture's top-left (0, 0) reads texel (60, 20) and
        // its bottom-left (0, 50) reads (10, 20).
        Vec2 local{x0 + us[i], y0 + (h - vs[i])};
        // Stored rotated 90 degrees clockwise: picture (u, v) lies at (h - v, u) in the rectangle.
        Vec2 texel = rotated_ ? Vec2(rect_.minX() + (h - v), rect_.minY() + u)
                              : Vec2(rect_.minX() + u, rect_.minY() + v);
        vertices[i].position = nodeToWorld.apply(local);
        vertices[i].texCoord = {texel.x / texW, texel.y / texH};
        vertices[i].r = color.r;
        vertices[i].g = color.g;
        vertices[i].b = color.b;
        vertices[i].a = alpha;
    }
    // Both triangles share the diagonal from bottom-right to top-left and run counter-clockwise in
    // node space.
    static constexpr int INDICES[6] = {0, 1, 2, 1, 3, 2};
    renderer.drawTriangles(texture_.get(), vertices, 4, INDICES, 6, blend_);
}

std::optional<std::string> Sprite::dumpTexture() const {
    // A sprite without a picture name gives no value rather than an empty string.
    if (pictureName_.empty()) return std::nullopt;
    return pictureName_;
}

} // namespace tb
