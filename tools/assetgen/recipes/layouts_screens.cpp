// Layouts of the main menu, the timed challenge with its result popup, and the more-apps lobby.
#include "app/MenuLayout.h"
#include "games/challenge/ChallengeLayout.h"
#include "layout_builder.h"
#include "layouts.h"
#include "lobby/LobbyLayout.h"
#include "menu_buttons.h"
#include "ui_sizes.h"

#include <array>
#include <cstdio>
#include <string>

namespace assetgen::layouts {

using namespace layout;

namespace {

// The stage's centre; dividing by 2.0 keeps the half when a stage size is odd.
const double kMidX = ui::kStageW / 2.0, kMidY = ui::kStageH / 2.0;

} // namespace

Bytes mainMenu() {
    // The panel picture is registered at the full stage size, so once it is centred, places given
    // in its pixels are also stage places.
    Widget panel = image("panel", "menu/panel.png");
    panel.tag(MenuLayout::PANEL).at(kMidX, kMidY);
    for (int i = 0; i < int(menu::kGames.size()); ++i) {
        const menu::MenuGame& game = menu::kGames[i];
        // Must give the same names that registerMenu() registers, with ".png" for the normal
        // picture and "_dn.png" for the pressed one; both sides build them from the game's name in
        // kGames.
        const std::string picture = std::string("menu/game_") + game.name;
        const MenuLayout::Place place = MenuLayout::place(i, int(menu::kGames.size()));
        const double y = place.y + (MenuLayout::lowered(i) ? MenuLayout::LOWERED : 0);
        panel.add(button(game.name, picture + ".png", picture + "_dn.png").tag(game.tag).at(place.x, y));
    }
    Widget root = stage();
    root.add(image("background", "menu/bg.jpg").at(kMidX, kMidY))
        .add(image("title", "menu/title.png").at(kMidX, 472))
        .add(panel);
    return document(root);
}

Bytes challenge() {
    // Choice buttons: row r holds 4r..4r+3, row 1 in the middle. The smaller levels use the first
    // three columns shifted right by one column, so every level ends at the grid's right edge.
    Widget holder = image("info", "jm_tiaozhan/info.png");
    holder.tag(ChallengeLayout::STAR_HOLDER).anchor(0, 0).at(0, 0);
    // The stars form a column at x 795, from y 60 for star 0 up to 60 + 4 * 45 = 240 for star 4.
    for (int k = 0; k < 5; ++k)
        holder.add(image("star" + std::to_string(k), ChallengeLayout::STAR_DIM)
                       .tag(ChallengeLayout::FIRST_STAR + k)
                       .at(ui::kSideX, ui::kStarBottom + k * ui::kStarStep)
                       .scale(0.6));

    Widget panel = image("panel", "jm_tiaozhan/panel.png");
    panel.tag(ChallengeLayout::PANEL).at(kMidX, kMidY).add(holder);
    // One index drives the label picture, the start text, kCounterX and the tag, so these arrays
    // and the tags from SCORE on must keep the order score, time, best.
    const std::array<const char*, 3> labels = {"score", "time", "best"};
    const std::array<const char*, 3> startText = {"0", "100", "0"};
    for (int i = 0; i < 3; ++i) {
        panel.add(
            image(std::string("label_") + labels[i], std::string("jm_tiaozhan/label_") + labels[i] + ".png")
                .at(ui::kCounterX[i], ui::kLabelY));
        panel.add(text(labels[i], kFont, startText[i])
                      .tag(ChallengeLayout::SCORE + i)
                      .at(ui::kCounterX[i], ui::kCounterY));
    }
    panel.add(button("skip", "jm_tiaozhan/skip.png", "jm_tiaozhan/skip_dn.png")
                  .tag(ChallengeLayout::SKIP)
                  .at(ui::kSideX, ui::kSkipY));
    // Column is i % 4 and row is i / 4: button 6 lands in column 2 of row 1, at x 215 + 2 * 140 =
    // 495 and y 223. The twelve buttons start with one and the same picture.
    for (int i = 0; i < 12; ++i)
        panel.add(button("choice" + std::to_string(i), "tupian/game_level_0_1.kvrnt")
                      .tag(ChallengeLayout::FIRST_CHOICE + i)
                      .at(ui::kGridColumn0 + ui::kChoiceStep * (i % 4), ui::kGridRows[i / 4]));

    Widget root = stage();
    root.add(image("background", "jm_tiaozhan/bg.jpg").at(kMidX, kMidY)).add(panel);
    return document(root);
}

Bytes challengeResult() {
    // Places in the popup count in the pixels of its own 560-wide picture, not in stage points.
    const double w = ui::kResultW;
    Widget panel = image("panel", "jm_tiaozhan/result.png");
    panel.tag(ResultLayout::PANEL).at(kMidX, kMidY);
    // A shallow arch, mirrored about the middle star, which stands 26 above the two ends. With w /
    // 2 = 280 and steps of 82 the stars are at x 116, 198, 280, 362 and 444.
    constexpr std::array<double, 5> starY = {262, 280, 288, 280, 262};
    for (int k = 0; k < 5; ++k)
        panel.add(image("star" + std::to_string(k), ChallengeLayout::STAR_DIM)
                      .tag(ResultLayout::FIRST_STAR + k)
                      .at(w / 2 + (k - 2) * 82, starY[k])
                      .scale(1.25));
    panel.add(text("score", kFont, "0").tag(ResultLayout::SCORE).at(w / 2, 190).scale(1.6));
    // The popup moves the home button by (+50, +10) and scales it to 1.3 as it opens.
    panel.add(button("home", "jm_tiaozhan/btn_home.png", "jm_tiaozhan/btn_home_dn.png")
                  .tag(ResultLayout::HOME)
                  .at(w / 2 - 160, 70));
    // Once moved, the home button is at (170, 80), level with this one at (390, 80). Its scale of
    // 1.3 turns kResultHome, 90, into 117, which is kResultReplay, so changing one of these
    // numbers means checking the others.
    panel.add(button("replay", "jm_tiaozhan/btn_replay.png", "jm_tiaozhan/btn_replay_dn.png")
                  .tag(ResultLayout::REPLAY)
                  .at(w / 2 + 110, 80));

    // The root takes touches, so the finished game below gets none.
    Widget root = stage(true);
    root.add(image("shade", "comm/shade.png").at(kMidX, kMidY)).add(panel);
    return document(root);
}

// Builds one page of the lobby per call. Page 0 takes the first icon list and shows the games tab
// as selected; any other value gives the second list with the apps tab selected.
Bytes lobby(int page) {
    const auto& icons = page == 0 ? LobbyLayout::ICONS0 : LobbyLayout::ICONS1;
    const double w = ui::kLobbyW, h = ui::kLobbyH;

    Widget board = image("board", LobbyLayout::BOARD_PICTURE);
    board.tag(LobbyLayout::BOARD).at(kMidX, kMidY).touch(true);
    board.add(button("tab_games", page == 0 ? LobbyLayout::TAB0_SELECTED : LobbyLayout::TAB0_OTHER)
                  .tag(LobbyLayout::TAB0)
                  .at(w / 2 - 110, h - 44));
    board.add(button("tab_apps", page == 0 ? LobbyLayout::TAB1_OTHER : LobbyLayout::TAB1_SELECTED)
                  .tag(LobbyLayout::TAB1)
                  .at(w / 2 + 110, h - 44));
    // At x 654 a button kClose (84) wide ends at 696, just inside the 700-wide board.
    board.add(button("close", LobbyLayout::CLOSE_PICTURE).tag(LobbyLayout::CLOSE).at(w - 46, h - 34));
    // Each slot reads one entry of the icon list and one of the ten entries of kLobbySlotColumn,
    // so SLOT_COUNT must not exceed either.
    for (int slot = 0; slot < LobbyLayout::SLOT_COUNT; ++slot) {
        char icon[64];
        // ICON_PICTURE is the format string and must take exactly one argument of the icon entry's
        // type. A finished name may have 63 characters; snprintf cuts a longer one, which would
        // then name another picture.
        std::snprintf(icon, sizeof icon, LobbyLayout::ICON_PICTURE, icons[slot]);
        board.add(button("slot" + std::to_string(slot), icon)
                      .tag(LobbyLayout::FIRST_SLOT + slot)
                      .at(ui::lobbySlotX(slot), ui::lobbySlotY(slot)));
    }
    Widget root = stage(true);
    root.add(image("shade", "comm/shade.png").at(kMidX, kMidY)).add(board);
    return document(root);
}

} // namespace assetgen::layouts
