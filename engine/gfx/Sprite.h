#pragma once
// A node that shows a picture: a whole texture, a rectangle of one, or a sprite frame. Without a
// picture its content size is 0 x 0 and it draws nothing.
#include "engine/gfx/Renderer.h"
#include "engine/scene/Node.h"

#include <string>

namespace tb {

class SpriteFrame;
class Texture;

class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& file); // null if the picture cannot be loaded
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrameName(const std::string& name); // null if no such frame

    // Change the picture and the content size, keep everything else. False (and unchanged) on failure.
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    // rect: in texture pixels, y down; it must lie inside the texture.
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    Texture* getTexture() const;
    void setBlendMode(BlendMode b) { blend_ = b; }
    BlendMode getBlendMode() const { return blend_; }
    void setFlippedY(bool f) { flippedY_ = f; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::optional<std::string> dumpTexture() const override;

  protected:
    Sprite();
    ~Sprite() override;

  private:
    void setPicture(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize,
                    std::string name);

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false, flippedY_ = false;
    Vec2 frameOffset_;
    Size originalSize_;
    std::string pictureName_; // file, frame name or texture key, as the code named it
    BlendMode blend_ = BlendMode::Alpha;
};

} // namespace tb
