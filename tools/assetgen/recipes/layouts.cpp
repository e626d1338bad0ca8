#include "layouts.h"

#include "Recipes.h"
#include "app/MenuLayout.h"
#include "games/challenge/ChallengeLayout.h"
#include "games/drag/DragLayout.h"
#include "games/fish/FishLayout.h"
#include "games/memory/MemoLayout.h"
#include "lobby/LobbyLayout.h"
#include "menu_buttons.h"

#include <string>

namespace assetgen {

namespace {
const RecipeModule module{"layouts", registerLayouts};
}

void registerLayouts(Registry& registry) {
    // The menu's layout changes with the games of the table and their places, which its version names.
    std::string menuVersion = "5";
    for (int i = 0; i < int(menu::kGames.size()); ++i) {
        const MenuLayout::Place place = MenuLayout::place(i, int(menu::kGames.size()));
        // Appended a part at a time: GCC 12 warns falsely on the operator+ chain at -O3.
        menuVersion.append(" ").append(menu::kGames[i].name).append(":");
        menuVersion.append(std::to_string(menu::kGames[i].tag)).append("@");
        menuVersion.append(std::to_string(place.x)).append(",").append(std::to_string(place.y));
    }
    registry.add(MenuLayout::LAYOUT_FILE, menuVersion, layouts::mainMenu);
    registry.add(ChallengeLayout::LAYOUT_FILE, "4", layouts::challenge);
    registry.add(ResultLayout::LAYOUT_FILE, "3", layouts::challengeResult);
    registry.add(LobbyLayout::PAGE0_FILE, "3", [] { return layouts::lobby(0); });
    registry.add(LobbyLayout::PAGE1_FILE, "3", [] { return layouts::lobby(1); });
    registry.add(MemoLayout::LAYOUT_FILE, "3", layouts::memory);
    registry.add(DragLayout::LAYOUT_FILE, "3", layouts::drag);
    registry.add(FishLayout::LAYOUT_FILE, "5", layouts::fish);
}

} // namespace assetgen
