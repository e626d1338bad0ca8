#pragma once
// A button with normal, pressed and disabled pictures (local files); the pressed picture shows while
// the finger is on it. Touch is enabled from the start. The pictures are drawn by the button itself:
// they are not children.
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

#include <string>

namespace tb {

class Sprite;

class Button : public Widget {
  public:
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");
    // Each load keeps the current picture when the file cannot be loaded; an empty name loads nothing.
    // The normal picture sets the content size.
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& normalFile() const { return normalFile_; }
    // Not bright, or not enabled (setEnabled), the button shows its disabled picture when it has one.
    // Brightness is only the look: a button that is not bright still takes touches.
    void setBright(bool bright) { bright_ = bright; }
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::optional<std::string> dumpTexture() const override;

  protected:
    Button();
    ~Button() override;

  private:
    Sprite* currentPicture() const;
    RefPtr<Sprite> normal_, pressed_, disabled_;
    std::string normalFile_;
    bool bright_ = true;
};

} // namespace tb
