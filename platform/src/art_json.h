// Internal to the art library: the strict JSON front end. Comments are allowed; a key
// given twice in one object is refused (the JSON library would keep the last one
// silently), and a syntax error is placed on its line.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mh::art {

struct JsonDoc {
    nlohmann::json root;
    // Why the text is not a document ("line 3: syntax error ..."), "" when it is.
    std::string error;
    // When a key is given twice: the path to it, one entry per level ("symbols", "S",
    // "children", "[0]", "x"). Set together with error.
    std::vector<std::string> duplicate;
};

JsonDoc parseStrictJson(const std::string& text);

}  // namespace mh::art
