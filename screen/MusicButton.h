#pragma once
// A screen's music button: the button (made in code or taken from the layout) with the screen's
// pictures and music. show() is the screen's ShowBtnMusic; tap() toggles the switch and shows the new
// state; tapped(clicked) is the music branch of every click handler: it taps when the clicked node is
// this button.
#include "state/MusicSwitch.h"

namespace tb {
class Button;
class Node;
} // namespace tb

class MusicButton {
  public:
    MusicButton() = default;
    MusicButton(tb::Button* button, MusicStyle style) : button_(button), style_(style) {}

    void show() const { MusicSwitch::show(button_, style_); }
    void tap() const {
        MusicSwitch::toggle(style_);
        show();
    }
    bool tapped(const tb::Node* clicked) const;
    tb::Button* button() const { return button_; }

  private:
    tb::Button* button_ = nullptr; // owned by the screen's layer
    MusicStyle style_;
};
