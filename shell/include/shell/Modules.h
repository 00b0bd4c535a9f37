// The game modules the menu offers, one module file per tile. The shell owns these
// names: the module loader loads a name only once the host has registered it.
#pragma once
#include <string>

namespace shell {

// The module of menu tile i (1 ... GameMenu::kTiles): "Game1" ... "Game10".
std::string gameModuleName(int tile);

// Registers every tile's module name with the module loader (ModuleLoader::allowName).
// The app calls it before its first load; a second call changes nothing.
void allowGameModules();

}  // namespace shell
