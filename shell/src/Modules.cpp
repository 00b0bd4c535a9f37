/*
 * Builds the tiles' module names and registers them, so that default names and allowed names come
 * from one function.
 */
#include "shell/Modules.h"

#include "mh/loader.h"
#include "shell/GameMenu.h"

namespace shell {

std::string gameModuleName(int tile) { return "Game" + std::to_string(tile); }

void allowGameModules() {
    for (int i = 1; i <= GameMenu::kTiles; ++i) mh::ModuleLoader::allowName(gameModuleName(i));
}

}  // namespace shell
