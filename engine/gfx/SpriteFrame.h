#pragma once
// Sprite frames: named rectangles of a texture, loaded from property-list sprite sheets.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <map>
#include <string>

namespace tb {

class Texture;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                               std::string name);
    Texture* getTexture() const { return texture_.get(); }
    Rect getRect() const { return rect_; } // in texture pixels, as stored (rotated frames are w/h swapped)
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    // Loads every frame of the sheet with the texture named by the caller. False (logged) on failure.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeAll();

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace tb
