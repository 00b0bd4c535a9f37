// Reading one art file: the JSON front end, the schema, then the checks over the
// library as it will be. Only a file that passes all three is added.
#include "art_parse.h"

#include "art_check.h"
#include "art_json.h"
#include "art_schema.h"

namespace mh::art {

void parseFile(const std::shared_ptr<Registry>& reg, const std::string& text, const std::string& file) {
    JsonDoc doc = parseStrictJson(text);
    if (!doc.error.empty()) refuseDocument(doc, file);
    FileArt art = readArt(doc.root, reg, file);
    checkLibrary(*reg, art, file);
    for (auto& [k, v] : art.texts) reg->texts[k] = v;
    for (auto& [k, v] : art.symbols) reg->symbols[k] = v;
}

}  // namespace mh::art
