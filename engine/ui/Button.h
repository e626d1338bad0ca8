#pragma once
// A button with normal, pressed and disabled pictures (local files); the pressed picture shows while
// the finger is on it. Touch is enabled from the start.
#include "engine/ui/Widget.h"

#include <string>

namespace tb {

class Sprite;

class Button : public Widget {
public:
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& normalFile() const { return normalFile_; }
    // Untouchable buttons show the disabled picture when they have one.
    void setBright(bool bright);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setFlippedX(bool f) override;
    void setColor(Color3B c) override;
    void setOpacity(uint8_t o) override;
    std::optional<std::string> dumpTexture() const override;

protected:
    Button();
    void onPressStateChanged(bool pressed) override;

private:
    void showState();
    Sprite *normal_ = nullptr, *pressed_ = nullptr, *disabled_ = nullptr;
    std::string normalFile_, pressedFile_, disabledFile_;
    bool enabled_ = true, bright_ = true;
};

// An image widget: one picture, set at creation or later.
class ImageView : public Widget {
public:
    static ImageView* create(const std::string& file = "");
    void loadTexture(const std::string& file);
    const std::string& file() const { return file_; }
    void setColor(Color3B c) override;
    void setOpacity(uint8_t o) override;
    void setFlippedX(bool f) override;
    std::optional<std::string> dumpTexture() const override;

protected:
    ImageView();

private:
    Sprite* sprite_ = nullptr;
    std::string file_;
};

} // namespace tb
