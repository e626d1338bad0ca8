#pragma once
// The main menu and the lobby. On the menu: now and then the privacy or agreement button, the music
// button or the more-apps button first, then the button of the chosen game. In the lobby: the other
// page, now and then an icon, then the close button or the back key.
#include "desktop/autoplay/ScreenPlayer.h"

#include <string>

class MenuPlayer : public ScreenPlayer {
  public:
    struct Visit {
        std::string game; // the menu picture of the game to start, "menu/game_jigsaw"...
        bool music = false, privacy = false, agreement = false, lobby = false;
    };
    explicit MenuPlayer(Visit visit) : visit_(std::move(visit)) {}
    Move next(const ScreenView& view, PlayContext& play) override;
    // The music button was tapped in this visit.
    bool toggledMusic() const { return toggledMusic_; }

  private:
    Visit visit_;
    bool looked_ = false, toggledMusic_ = false;
};

class LobbyPlayer : public ScreenPlayer {
  public:
    explicit LobbyPlayer(bool tapIcons) : tapIcons_(tapIcons) {}
    Move next(const ScreenView& view, PlayContext& play) override;

  private:
    bool tapIcons_;
    int step_ = 0;
};
