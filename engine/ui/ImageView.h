#pragma once
// An image widget: one picture, set at creation or later. The picture is drawn by the widget itself,
// not as a child.
#include "engine/ui/Widget.h"

#include <string>

namespace tb {

class Sprite;

class ImageView : public Widget {
  public:
    static ImageView* create(const std::string& file = "");
    // Keeps the current picture when the file cannot be loaded; an empty name loads nothing. The
    // content size follows the picture.
    void loadTexture(const std::string& file);
    const std::string& file() const { return file_; }
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::optional<std::string> dumpTexture() const override;

  protected:
    ImageView();
    ~ImageView() override;

  private:
    RefPtr<Sprite> sprite_;
    std::string file_;
};

} // namespace tb
