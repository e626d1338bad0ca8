/*
 * Builds a frame in one step from its texture and placement, and hands it out autoreleased, so a
 * caller that keeps it must hold a reference.
 */
#include "engine/gfx/SpriteFrame.h"

#include "engine/gfx/Texture.h"

namespace tb {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                                 std::string name) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->name_ = std::move(name);
    frame->autorelease();
    return frame;
}

} // namespace tb
