#pragma once
// The saved music switch behind every music button, with each screen's pictures and music.
namespace tb {
class Button;
}

struct MusicStyle {
    const char* onPicture = "comm/musicOn.kvrnt";
    const char* offPicture = "comm/musicOff.kvrnt";
    // The screen's music; null for a silent screen, whose show only stops the music and keeps the
    // on picture.
    const char* music = nullptr;
    // Flush the saved data once more before reading the switch.
    bool flushBeforeToggle = true;
    // Stop the music when showing the off state (instead of when the tap turns it off).
    bool stopWhenShownOff = false;
};

namespace MusicSwitch {

// The tap: when the switch was on, the music stops (unless the style stops it when shown) and the
// switch goes off, otherwise on; the new value is flushed and returned.
bool toggle(const MusicStyle& style);
// The button's picture and the music agree with the switch: on plays the screen's music.
void show(tb::Button* button, const MusicStyle& style);

} // namespace MusicSwitch
