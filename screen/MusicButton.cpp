/*
 * Lets a click handler try the music button first; true means handled.
 */
#include "screen/MusicButton.h"

#include "engine/ui/Button.h"

bool MusicButton::tapped(const tb::Node* clicked) const {
    if (!button_ || clicked != button_) return false;
    tap();
    return true;
}
