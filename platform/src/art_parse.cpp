// Reading one art file: the JSON front end, the schema, then the checks over the
// library as it will be. Only a file that passes all three is added.
#include "art_parse.h"

#include "art_check.h"
#include "art_json.h"
#include "art_schema.h"
#include "mh/file.h"
#include "mh/limits.h"

namespace mh::art {

void parseFile(const std::shared_ptr<Registry>& reg, const std::string& text, const std::string& file) {
    if (text.size() > kMaxArtFileBytes) refuse(file, "", "", "the file is larger than " + sizeText(kMaxArtFileBytes));
    JsonDoc doc = parseStrictJson(text);
    if (!doc.error.empty()) refuseDocument(doc, file);
    FileArt art = readArt(doc.root, reg, file);
    auto depths = checkLibrary(*reg, art, file);
    addToLibrary(*reg, std::move(art), depths);
}

}  // namespace mh::art
