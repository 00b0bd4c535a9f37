// Internal to the art library: the checks over the whole library, run on a file's
// symbols before any of them is added.
#pragma once
#include <map>
#include <string>

#include "art_parse.h"
#include "art_schema.h"

namespace mh::art {

// Checks the file's symbols against the library as it will be with them: every
// symbol they use exists, no symbol contains itself, and none nests more than
// kMaxDepth clip levels (a redefined symbol changes the depth of the symbols that
// use it). Returns the depth, in clip levels, of every symbol whose depth the file
// sets or changes. Throws ArtError.
std::map<std::string, int> checkLibrary(const Registry& reg, const FileArt& art, const std::string& file);

// Adds a checked file, with the depths checkLibrary found for it.
void addToLibrary(Registry& reg, FileArt art, const std::map<std::string, int>& depths);

}  // namespace mh::art
