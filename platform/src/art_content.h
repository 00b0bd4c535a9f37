// Internal to the art library: what a child shows, read from its fields (paints,
// shapes, text fields, glows).
#pragma once
#include <string>
#include <vector>

#include "art_fields.h"
#include "mh/display.h"

namespace mh::art {

// A text field as the file describes it.
struct TextSpec {
    std::string text, font = "DejaVu Sans";
    double size = 16;
    uint32_t color = 0;
    bool bold = false;
    TextField::Align align = TextField::Align::Left;
    double boxW = 100, boxH = 24;
    bool hasBox = false, hasAlign = false;
    bool wrap = false;
};

class ContentReader : public FieldReader {
public:
    using FieldReader::FieldReader;
    virtual ~ContentReader() = default;

    Paint paint(const json& j, const std::string& field) const;
    std::vector<ShapeItem> shapeList(const json& j, const std::string& field) const;  // one shape or an array
    // A text field; `withText`: its "text" or "ref" too (a face's text comes from the face).
    TextSpec textSpec(const json& j, const std::string& field, bool withText) const;
    Glow glow(const json& j, const std::string& field) const;

protected:
    // A named text of the "texts" sections read so far, nullptr if none.
    virtual const std::string* findText(const std::string& key) const = 0;

private:
    std::vector<GradientStop> stops(const json& j, const std::string& field) const;
    std::vector<PathCmd> path(const std::string& s, const std::string& field) const;
    ShapeItem shapeItem(const json& j, const std::string& field) const;
};

}  // namespace mh::art
