// Internal to the art library: the schema, one file's document read into symbols and
// texts with every field checked. Nothing is added to the library here.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "art_fields.h"
#include "art_json.h"
#include "art_parse.h"

namespace mh::art {

struct FileArt {
    std::map<std::string, std::string> texts;
    std::map<std::string, std::shared_ptr<SymbolDef>> symbols;
    // (symbol, a symbol it uses) -> the field of its first use, for messages.
    std::map<std::pair<std::string, std::string>, std::string> useField;

    std::string fieldOfUse(const std::string& symbol, const std::string& used) const {
        auto it = useField.find({symbol, used});
        return it == useField.end() ? "children" : it->second;
    }
};

// Refuses a document the front end could not read, naming the key given twice as the
// schema names fields ("symbol S: children[0].x").
[[noreturn]] void refuseDocument(const JsonDoc& doc, const std::string& file);

// Reads a document; texts it refers to may come from `reg` (files loaded before).
// Throws ArtError.
FileArt readArt(const json& root, const std::shared_ptr<Registry>& reg, const std::string& file);

}  // namespace mh::art
