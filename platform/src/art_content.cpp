// What a child shows, read from its fields: paints, shapes, text fields and glows.
#include "art_content.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "mh/limits.h"

namespace mh::art {

// Needs at least one stop and keeps the stops in file order. A refusal points at the exact value:
// a bad offset in the second stop of a fill is reported at "fill.stops[1][0]".
std::vector<GradientStop> ContentReader::stops(const json& j, const std::string& field) const {
    if (!j.is_array() || j.empty()) fail(field, "expected an array of [offset, colour, alpha?]");
    std::vector<GradientStop> out;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string f = at(field, i);
        const json& s = j[i];
        if (!s.is_array() || s.size() < 2 || s.size() > 3) fail(f, "expected [offset, colour, alpha?]");
        GradientStop g;
        g.offset = unit(s[0], at(f, 0));
        g.color = colour(s[1], at(f, 1));
        // Without a third value the stop keeps GradientStop's own alpha.
        if (s.size() == 3) g.alpha = unit(s[2], at(f, 2));
        out.push_back(g);
    }
    return out;
}

// A string is a solid colour; an object is read by the first of "linear", "radial" or "color" that
// fits. Each branch checks its own key list, so mixed forms are refused: "linear" together with
// "color" fails with "color" as an unknown key.
Paint ContentReader::paint(const json& j, const std::string& field) const {
    if (j.is_string()) return Paint::solid(colour(j, field));
    if (!j.is_object()) fail(field, "expected a colour or a paint object");
    Paint p;
    if (j.contains("linear")) {
        keys(j, field, {"linear", "stops"});
        auto v = nums(j["linear"], at(field, "linear"), 4, kMaxCoord);
        p.kind = Paint::Kind::Linear;
        p.x0 = v[0]; p.y0 = v[1]; p.x1 = v[2]; p.y1 = v[3];
    } else if (j.contains("radial")) {
        keys(j, field, {"radial", "stops"});
        auto v = nums(j["radial"], at(field, "radial"), 3, kMaxCoord);
        p.kind = Paint::Kind::Radial;
        p.x0 = v[0]; p.y0 = v[1]; p.r = v[2];
    } else {
        // Checked before looking for "color", so a misspelt key is reported by its name and not as
        // a missing paint.
        keys(j, field, {"color", "alpha"});
        if (!j.contains("color")) fail(field, "a paint needs \"color\", \"linear\" or \"radial\"");
        p = Paint::solid(colour(j["color"], at(field, "color")));
        // Set after the assignment above, which replaces the whole Paint.
        if (j.contains("alpha")) p.alpha = unit(j["alpha"], at(field, "alpha"));
        return p;
    }
    // Just the two gradients get this far; a solid paint has returned already.
    if (!j.contains("stops")) fail(at(field, "stops"), "a gradient needs stops");
    p.stops = stops(j["stops"], at(field, "stops"));
    return p;
}

// Turns "M0,0 L10 0 Z" into three commands. Letters are upper case, and every command needs its
// own: in "M0 0 L1 2 3 4" the 3 is read as a command letter and refused, since a letter does not
// carry over to further numbers.
std::vector<PathCmd> ContentReader::path(const std::string& s, const std::string& field) const {
    std::vector<PathCmd> out;
    const char* c = s.c_str();
    // The cast matters because isspace is undefined for negative values, which bytes above 127
    // become where char is signed.
    auto skip = [&] { while (*c && (std::isspace((unsigned char)*c) || *c == ',')) ++c; };
    skip();
    while (*c) {
        char op = *c++;
        PathCmd cmd;
        int n = 0;
        switch (op) {
            case 'M': cmd.op = PathCmd::Op::Move; n = 2; break;
            case 'L': cmd.op = PathCmd::Op::Line; n = 2; break;
            case 'Q': cmd.op = PathCmd::Op::Quad; n = 4; break;
            case 'C': cmd.op = PathCmd::Op::Cubic; n = 6; break;
            case 'Z': cmd.op = PathCmd::Op::Close; n = 0; break;
            default: fail(field, std::string("unknown path command '") + op + "' (use M L Q C Z)");
        }
        // Also refuses a leading Z or L, so the commands that follow have a point to start from.
        if (out.empty() && cmd.op != PathCmd::Op::Move) fail(field, "a path starts with M");
        for (int i = 0; i < n; ++i) {
            skip();
            char* end = nullptr;
            // strtod stops at the first character that cannot belong to the number, so "10-5"
            // reads as 10 and then -5 with no separator. `end == c` means no number was there; the
            // finite test catches "inf", "nan" and values too large for a double.
            double v = std::strtod(c, &end);
            if (end == c || !std::isfinite(v)) fail(field, std::string("command ") + op + " needs " + std::to_string(n) + " numbers");
            if (std::fabs(v) > kMaxCoord) fail(field, "coordinates lie from " + fmt(-kMaxCoord) + " to " + fmt(kMaxCoord));
            cmd.v[i] = v;
            c = end;
        }
        out.push_back(cmd);
        skip();
    }
    if (out.empty()) fail(field, "empty path");
    return out;
}

// Reads one shape: exactly one geometry key, then the paints. The order of the steps below
// matters, because a line sets defaults that "stroke" and "lineWidth" may then replace.
ShapeItem ContentReader::shapeItem(const json& j, const std::string& field) const {
    keys(j, field, {"rect", "roundRect", "ellipse", "circle", "polygon", "path", "line", "fill", "stroke", "lineWidth"});
    ShapeItem it;
    int kinds = 0;
    // Each key present adds 1, so "rect" with "path" makes 2 and is refused. This is what lets the
    // chain below test the kinds in any order and take its last branch as a line without asking.
    for (const char* k : {"rect", "roundRect", "ellipse", "circle", "polygon", "path", "line"}) kinds += j.contains(k);
    if (kinds != 1) fail(field, "a shape needs exactly one of rect, roundRect, ellipse, circle, polygon, path, line");
    if (j.contains("rect")) {
        auto v = nums(j["rect"], at(field, "rect"), 4, kMaxCoord);
        it.kind = ShapeItem::Kind::Rect;
        it.x = v[0]; it.y = v[1]; it.w = v[2]; it.h = v[3];
    } else if (j.contains("roundRect")) {
        auto v = nums(j["roundRect"], at(field, "roundRect"), 5, kMaxCoord);
        it.kind = ShapeItem::Kind::RoundRect;
        it.x = v[0]; it.y = v[1]; it.w = v[2]; it.h = v[3]; it.radius = v[4];
    } else if (j.contains("ellipse")) {
        auto v = nums(j["ellipse"], at(field, "ellipse"), 4, kMaxCoord);
        it.kind = ShapeItem::Kind::Ellipse;
        it.x = v[0]; it.y = v[1]; it.w = v[2]; it.h = v[3];
    } else if (j.contains("circle")) {
        auto v = nums(j["circle"], at(field, "circle"), 3, kMaxCoord);
        it.kind = ShapeItem::Kind::Ellipse;
        // A circle is kept as an ellipse in its bounding box: [50, 40, 10] becomes x 40, y 30, w
        // 20, h 20.
        it.x = v[0] - v[2]; it.y = v[1] - v[2]; it.w = 2 * v[2]; it.h = 2 * v[2];
    } else if (j.contains("polygon")) {
        // The count 0 lets nums accept any length, so the length is checked here: six numbers are
        // the smallest polygon, and an odd count would leave an x without its y.
        auto v = nums(j["polygon"], at(field, "polygon"), 0, kMaxCoord);
        if (v.size() < 6 || v.size() % 2) fail(at(field, "polygon"), "expected at least three x, y pairs");
        it.kind = ShapeItem::Kind::Polygon;
        for (size_t i = 0; i < v.size(); i += 2) it.points.push_back({v[i], v[i + 1]});
    } else if (j.contains("path")) {
        it.kind = ShapeItem::Kind::Path;
        it.path = path(str(j["path"], at(field, "path")), at(field, "path"));
    } else {
        auto v = nums(j["line"], at(field, "line"), 4, kMaxCoord);
        it.kind = ShapeItem::Kind::Line;
        it.x = v[0]; it.y = v[1]; it.w = v[2]; it.h = v[3];
        if (j.contains("fill")) fail(at(field, "fill"), "a line has no fill");
        // A line without a "stroke" would have nothing to draw, so it starts with a black one of
        // width 1. This also makes "lineWidth" alone acceptable for a line.
        it.stroke = Paint::solid(0);
        it.strokeWidth = 1;
    }
    if (j.contains("fill")) it.fill = paint(j["fill"], at(field, "fill"));
    if (j.contains("stroke")) {
        it.stroke = paint(j["stroke"], at(field, "stroke"));
        it.strokeWidth = 1;
    }
    // Read after "stroke", which resets the width to 1 and would otherwise undo it. By now the
    // stroke is final, so a width with no stroke to apply to can be refused.
    if (j.contains("lineWidth")) {
        it.strokeWidth = within(j["lineWidth"], at(field, "lineWidth"), 0, kMaxLineWidth);
        if (it.stroke.kind == Paint::Kind::None) fail(at(field, "lineWidth"), "lineWidth without a stroke");
    }
    return it;
}

// A single object gives a list of one, and its errors carry no index: "shape.rect" where an array
// would say "shape[0].rect".
std::vector<ShapeItem> ContentReader::shapeList(const json& j, const std::string& field) const {
    std::vector<ShapeItem> v;
    if (j.is_array()) {
        if (j.empty()) fail(field, "empty shape list");
        for (size_t i = 0; i < j.size(); ++i) v.push_back(shapeItem(j[i], at(field, i)));
    } else {
        v.push_back(shapeItem(j, field));
    }
    return v;
}

// Without `withText`, "text" and "ref" are left out of the allowed keys and so refused as unknown.
// Fields the file omits keep TextSpec's defaults.
TextSpec ContentReader::textSpec(const json& j, const std::string& field, bool withText) const {
    if (withText) keys(j, field, {"text", "ref", "font", "size", "color", "bold", "align", "box", "wrap"});
    else keys(j, field, {"font", "size", "color", "bold", "align", "box", "wrap"});
    TextSpec t;
    if (withText) {
        if (j.contains("text") && j.contains("ref")) fail(field, "give \"text\" or \"ref\", not both");
        if (j.contains("text")) t.text = text(j["text"], at(field, "text"));
        // The text is copied now, so the key must have been read before this field, and a later
        // change to the named text does not reach this one.
        if (j.contains("ref")) {
            std::string key = str(j["ref"], at(field, "ref"));
            const std::string* s = findText(key);
            if (!s) fail(at(field, "ref"), "unknown text \"" + key + "\"");
            t.text = *s;
        }
    }
    if (j.contains("font")) {
        t.font = str(j["font"], at(field, "font"));
        if (t.font.size() > kMaxFontBytes)
            fail(at(field, "font"), "a font description is at most " + std::to_string(kMaxFontBytes) + " bytes long");
    }
    if (j.contains("size")) {
        t.size = within(j["size"], at(field, "size"), 0, kMaxTextSize);
        // within includes its lower bound, so a size of 0 gets past it and has to be refused here.
        if (t.size <= 0) fail(at(field, "size"), "must be positive");
    }
    if (j.contains("color")) t.color = colour(j["color"], at(field, "color"));
    if (j.contains("bold")) t.bold = boolean(j["bold"], at(field, "bold"));
    if (j.contains("align")) {
        std::string a = str(j["align"], at(field, "align"));
        if (a == "left") t.align = TextField::Align::Left;
        else if (a == "center" || a == "centre") t.align = TextField::Align::Center;
        else if (a == "right") t.align = TextField::Align::Right;
        else fail(at(field, "align"), "expected left, center or right");
        // Records that the file chose an alignment: "left" equals the default and could not be
        // told apart by value. hasBox does the same for a box of 100 by 24.
        t.hasAlign = true;
    }
    if (j.contains("box")) {
        // The huge limit lets any finite number through, so that the checks below can answer with
        // more fitting messages: [-5, 20] is told it must be positive.
        auto v = nums(j["box"], at(field, "box"), 2, std::numeric_limits<double>::max());
        if (v[0] <= 0 || v[1] <= 0) fail(at(field, "box"), "width and height must be positive");
        if (v[0] > kMaxTextBox || v[1] > kMaxTextBox) fail(at(field, "box"), "width and height are at most " + fmt(kMaxTextBox));
        t.boxW = v[0];
        t.boxH = v[1];
        t.hasBox = true;
    }
    if (j.contains("wrap")) t.wrap = boolean(j["wrap"], at(field, "wrap"));
    return t;
}

// Every key is optional; one left out keeps Glow's default.
Glow ContentReader::glow(const json& j, const std::string& field) const {
    keys(j, field, {"color", "alpha", "blurX", "blurY", "strength", "quality", "inner"});
    Glow g;
    if (j.contains("color")) g.color = colour(j["color"], at(field, "color"));
    if (j.contains("alpha")) g.alpha = unit(j["alpha"], at(field, "alpha"));
    // These three share one range, so the loop pairs each key with the address of its field in `g`
    // and writes through the pointer.
    for (auto [k, dst] : {std::pair{"blurX", &g.blurX}, {"blurY", &g.blurY}, {"strength", &g.strength}}) {
        if (!j.contains(k)) continue;
        *dst = within(j[k], at(field, k), 0, kMaxGlow);
    }
    if (j.contains("quality")) {
        g.quality = integer(j["quality"], at(field, "quality"));
        // integer accepts 2.0 as well as 2, but 2.5 has already been refused.
        if (g.quality < 1 || g.quality > 3) fail(at(field, "quality"), "expected 1, 2 or 3");
    }
    if (j.contains("inner")) g.inner = boolean(j["inner"], at(field, "inner"));
    return g;
}

}  // namespace mh::art
