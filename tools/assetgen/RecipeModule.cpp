/*
 * Collects the modules that announce themselves during static initialization, then runs their
 * registrars in name order.
 */
#include "Recipes.h"

#include <algorithm>

namespace assetgen {

namespace {
std::vector<const RecipeModule*>& moduleList() {
    // Built on first use, so a module constructed earlier from another source file still finds a
    // live list.
    static std::vector<const RecipeModule*> modules;
    return modules;
}
} // namespace

RecipeModule::RecipeModule(std::string_view name, Registrar registrar) : name_(name), registrar_(registrar) {
    moduleList().push_back(this);
}

void registerAll(Registry& registry) {
    std::vector<const RecipeModule*> modules = moduleList();
    std::sort(modules.begin(), modules.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    for (const RecipeModule* module : modules)
        module->registrar()(registry);
}

} // namespace assetgen
