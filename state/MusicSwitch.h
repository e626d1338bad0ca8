#pragma once
// The music button's toggle: stop the music when the saved switch was on, store the opposite value
// and flush it. Returns the new value; the screen then shows its picture and music for it.
namespace MusicSwitch {
bool toggle(bool flushBefore);
}
