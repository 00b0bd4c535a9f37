// Internal to the art library: the symbol registry that clip factories refer to.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "mh/art.h"

namespace mh::art {

struct SymbolDef {
    std::string name;  // "" for a clip written in place
    std::string cls;
    std::string file;
    TimelinePtr timeline;
    // Symbols its children (and in-place clips) use, each with the level below this
    // symbol at which it is placed (1: a direct child).
    std::map<std::string, int> refs;
    int ownDepth = 1;  // clip levels of the symbol itself with its in-place clips
};
using SymbolDefPtr = std::shared_ptr<const SymbolDef>;

struct Registry {
    std::map<std::string, SymbolDefPtr> symbols;
    std::map<std::string, Library::ClassFactory> classes;
    std::map<std::string, std::string> texts;
    // For the checks over the library: each symbol's depth in clip levels, and the
    // symbols that place each symbol name.
    std::map<std::string, int> depth;
    std::map<std::string, std::set<std::string>> usedBy;

    // nullptr for an unknown symbol.
    DisplayObject::Ptr build(const std::string& symbol) const;
    DisplayObject::Ptr buildDef(const SymbolDef& def) const;
};

// Parses and checks one art file, then adds its symbols and texts. Throws ArtError.
void parseFile(const std::shared_ptr<Registry>& reg, const std::string& text, const std::string& file);

}  // namespace mh::art
