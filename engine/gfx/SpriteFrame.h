#pragma once
// Sprite frames: named rectangles of a texture, loaded from property-list sprite sheets.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace tb {

class Texture;

class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                               std::string name);
    Texture* getTexture() const { return texture_.get(); }
    // In texture pixels, y down, as stored: a rotated frame lies on its side (w/h swapped).
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Centre of the trimmed picture from the centre of the original, y up.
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
    // The packaged sheets' files are far smaller; a larger one is refused before it is read.
    static constexpr size_t MAX_SHEET_BYTES = 1024 * 1024;

    static SpriteFrameCache& instance();
    // Loads every frame of the sheet with the texture named by the caller (through the texture
    // cache). False (logged, nothing added) on failure; a sheet already loaded is not read again.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Forgets the sheets none of whose frames is in use (a sheet is read again when asked for).
    void removeUnusedSheets();
    void removeAll();

  private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    // Resolved sheet and texture paths, and the names of the sheet's frames.
    std::map<std::string, std::vector<std::string>> loadedSheets_;
};

} // namespace tb
