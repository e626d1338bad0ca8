#pragma once
// Recipe modules. Each file under recipes/ defines one registrar and announces it with a file-local
// RecipeModule object:
//
//     namespace { const assetgen::RecipeModule module{"memory", assetgen::registerMemory}; }
//
// The constructor appends the module to a process-wide list before main runs, and registerAll() calls
// every listed registrar (sorted by module name, so the recipe order is stable). A module whose file is
// not in the build is simply absent: nothing else names it. Recipe files are compiled straight into the
// assetgen executable (never through a static library, whose unreferenced objects the linker drops).
#include "Registry.h"

#include <string_view>
#include <vector>

namespace assetgen {

using Registrar = void (*)(Registry&);

class RecipeModule {
  public:
    RecipeModule(std::string_view name, Registrar registrar);

    std::string_view name() const { return name_; }
    Registrar registrar() const { return registrar_; }

  private:
    std::string_view name_;
    Registrar registrar_;
};

// Calls every announced registrar on `registry`, in module-name order.
void registerAll(Registry& registry);

void registerCommon(Registry& registry);
void registerMenu(Registry& registry);
void registerChallenge(Registry& registry);
void registerLobby(Registry& registry);
void registerFonts(Registry& registry);
void registerLayouts(Registry& registry);

void registerMemory(Registry& registry);
void registerJigsaw(Registry& registry);
void registerDrag(Registry& registry);
void registerFish(Registry& registry);
void registerSounds(Registry& registry);

} // namespace assetgen
