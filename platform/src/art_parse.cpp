// Parser and checker of art files (schema: docs/art-format.md).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "art_parse.h"

namespace mh::art {

namespace {

using json = nlohmann::json;

// Turns the JSON text of an art file into checked symbol definitions and named texts and adds them
// to a registry. DomBuilder makes the document from the parser's events; FileParser then checks it
// field by field and gathers the results aside, and run copies them into the registry once all has
// passed. Inside a symbol, children and frame references stay drafts until the frame count is
// known, and finish then turns them into placements. Placements hold maker functions, so display
// objects appear only when a symbol is built. A refusal is an ArtError.
std::string at(const std::string& prefix, const std::string& key) {
    return prefix.empty() ? key : prefix + "." + key;
}
// The index form: children and 0 give children[0], and the form above then adds x to make
// children[0].x.
std::string at(const std::string& prefix, size_t i) { return prefix + "[" + std::to_string(i) + "]"; }

// A frame named by number or label, resolved once the frame count is known.
struct FrameRef {
    // Counts only while label is empty. frameRef refuses empty labels and numbers below 1, so a
    // reference it returns has one or the other.
    int num = 0;
    std::string label;
    std::string field;
};

// A keyframe as read: k holds the values the file gave, and finish sets its frame number once the
// reference is resolved.
struct KeyDraft {
    FrameRef frame;
    Keyframe k;
    std::string field;
};

// A child as read, before the symbol's frame count is known. finish takes the span from fixedFirst
// when that is not 0, else the whole timeline when allFrames is set, else from first and last.
struct PlacementDraft {
    std::string name;
    std::string field;
    // Makes a new display object at each call, so one definition can be built many times. It may
    // return null when the registry or the symbol is gone.
    std::function<DisplayObject::Ptr()> make;
    bool allFrames = true;
    FrameRef first, last;
    bool lastIsRange = false;  // `last` given as a label: up to the end of its range
    int fixedFirst = 0, fixedLast = 0;  // set directly (faces)
    Keyframe own;  // the values on the first frame
    std::vector<KeyDraft> keys;
};

struct TextSpec {
    std::string text, font = "DejaVu Sans";
    double size = 16;
    uint32_t color = 0;
    bool bold = false;
    TextField::Align align = TextField::Align::Left;
    double boxW = 100, boxH = 24;
    // These tell a value from the file apart from a default: face text is centred unless align was
    // given, and fills the face shape's box unless box was given.
    bool hasBox = false, hasAlign = false;
    bool wrap = false;
};

// Names are matched exactly, in lower case: red is known, Red is refused.
const std::map<std::string, uint32_t>& colourNames() {
    static const std::map<std::string, uint32_t> m = {
        {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xE02020},   {"green", 0x20A030},
        {"blue", 0x2050D0},  {"yellow", 0xF0D020}, {"orange", 0xF08020}, {"purple", 0x8030B0},
        {"brown", 0x7A4A20}, {"grey", 0x808080},  {"gray", 0x808080},  {"pink", 0xF090B0},
        {"cyan", 0x20C0D0},  {"magenta", 0xD020C0}};
    return m;
}

// Builds the document from the parser's events, refusing a key given twice in one
// object (the library would keep the last silently) and keeping where an error stood.
struct DomBuilder {
    json root;
    // Pointers into root. Only the innermost container grows, and by then the containers inside it
    // are closed and off this list, so growth never moves one that is still listed.
    std::vector<json*> open;  // the containers being filled, innermost last
    // The root has no entry, so this is one shorter than open while anything is open.
    std::vector<std::string> path;  // the key or index of each open container's entry
    std::string pending;  // the key whose value comes next
    std::string duplicate, dupSymbol, what;  // the field given twice, its symbol, the refusal
    std::string error;
    size_t errorAt = 0;

    // Stores a finished value: as the root when nothing is open, else at the end of the open array
    // or under the pending key of the open object.
    bool put(json v) {
        if (open.empty()) {
            root = std::move(v);
            return true;
        }
        json& top = *open.back();
        if (top.is_array()) top.push_back(std::move(v));
        else top[pending] = std::move(v);
        return true;
    }
    // Stores the empty container in its parent first and then fills it there through the pointer,
    // so nothing has to be copied when it closes.
    bool begin(json v) {
        json* slot;
        if (open.empty()) {
            root = std::move(v);
            slot = &root;
        } else if (open.back()->is_array()) {
            // The size before push_back is the index of the new element, so the first one is [0].
            path.push_back("[" + std::to_string(open.back()->size()) + "]");
            open.back()->push_back(std::move(v));
            slot = &open.back()->back();
        } else {
            // pending is saved here because the keys inside the new object will overwrite it.
            path.push_back(pending);
            slot = &((*open.back())[pending] = std::move(v));
        }
        open.push_back(slot);
        return true;
    }
    bool end() {
        open.pop_back();
        // Closing a nested container leaves both lists equally long, and its path entry then goes.
        // Closing the root leaves both empty, and nothing is popped.
        if (!path.empty() && open.size() == path.size()) path.pop_back();
        return true;
    }

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const std::string&) { return put(v); }
    bool string(std::string& v) { return put(std::move(v)); }
    bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
    bool start_object(size_t) { return begin(json::object()); }
    bool end_object() { return end(); }
    bool start_array(size_t) { return begin(json::array()); }
    bool end_array() { return end(); }
    // Returning false ends the parse without a call to parse_error, so error stays empty and the
    // refusal is told through duplicate and what.
    bool key(std::string& k) {
        if (open.back()->contains(k)) {
            // Named as the checker names fields: "symbol S: children[0].x".
            std::vector<std::string> p = path;
            p.push_back(k);
            size_t from = 0;
            // The key stands directly in the symbols object, so it is a whole symbol given twice.
            // dupSymbol stays empty, and the message names symbols.S as the field.
            if (p.size() == 2 && p[0] == "symbols") {
                duplicate = "symbols." + k;
                what = "symbol \"" + k + "\" defined twice";
                return false;
            }
            if (p.size() > 2 && p[0] == "symbols") {
                dupSymbol = p[1];
                // Drops symbols and the symbol's name from the field, because fail prints the name
                // by itself.
                from = 2;
            }
            for (size_t i = from; i < p.size(); ++i)
                duplicate += (i > from && p[i].rfind('[', 0) != 0 ? "." : "") + p[i];
            what = "key \"" + k + "\" given twice";
            return false;
        }
        pending = std::move(k);
        return true;
    }
    // Keeps the byte offset and message for parseJson, which turns the offset into a line number.
    bool parse_error(size_t at, const std::string&, const json::exception& e) {
        errorAt = at;
        error = e.what();
        return false;
    }
};

// Reads one file. The registry is only read until run copies texts_ and staged_ into it; symbol_
// and depth_ follow the place being read, for messages and for the nesting limit.
class FileParser {
public:
    FileParser(std::shared_ptr<Registry> reg, std::string file) : reg_(std::move(reg)), file_(std::move(file)) {}

    // The first refusal throws out of check, so the copies at the end are reached only by a
    // complete file. A text or symbol whose name the registry already has is replaced.
    void run(const std::string& text) {
        try {
            check(text);
        } catch (const json::exception& e) {
            // Whatever the JSON library still refuses is a bad file like any other.
            fail("", e.what());
        }
        // Everything checked: add it.
        for (auto& [k, v] : texts_) reg_->texts[k] = v;
        for (auto& [k, v] : staged_) reg_->symbols[k] = v;
    }

private:
    void check(const std::string& text) {
        json root = parseJson(text);
        symbol_.clear();
        if (!root.is_object()) fail("", "the file must be a JSON object");
        keys(root, "", {"symbols", "texts"});
        // Texts go first, because a text child with a ref copies its string while the symbols are
        // being parsed.
        if (root.contains("texts")) parseTexts(root["texts"]);
        if (root.contains("symbols")) {
            const json& syms = root["symbols"];
            if (!syms.is_object()) fail("symbols", "expected an object of symbols");
            for (auto it = syms.begin(); it != syms.end(); ++it) {
                // Must be set before parseSymbol: fail puts it into messages, and refField_ files
                // references under it. Clips defined in place keep the name of the symbol around
                // them.
                symbol_ = it.key();
                if (symbol_.empty()) fail("symbols", "a symbol needs a name");
                auto def = parseSymbol(it.value(), "");
                // Only symbols at the top of the file get a name; the definition of an in-place
                // clip stays without one.
                def->name = symbol_;
                staged_[symbol_] = def;
            }
        }
        // Waits until all symbols are staged, so a symbol may use one that comes later in the
        // file.
        checkRefs();
    }

    json parseJson(const std::string& text) {
        DomBuilder b;
        bool ok = false;
        try {
            // The last two arguments refuse anything after the document and let comments in the
            // JSON pass.
            ok = json::sax_parse(text, &b, json::input_format_t::json, true, true);
        } catch (const json::exception& e) {
            throw ArtError(file_ + ": bad JSON: " + e.what());
        }
        // Tested before ok, because a duplicate key also makes the parse return false, but with no
        // error text and no offset.
        if (!b.duplicate.empty()) {
            symbol_ = b.dupSymbol;
            fail(b.duplicate, b.what);
        }
        if (!ok) throw ArtError(file_ + ": bad JSON: " + lineOf(text, b.errorAt) + b.error);
        // root is a member of b, so a plain return would copy the whole document; the move avoids
        // that.
        return std::move(b.root);
    }

    // Throws file, symbol, field and message joined by colons, leaving out an empty symbol or
    // field. Being noreturn, it lets a reader like colour end on a refusal without returning a
    // value.
    [[noreturn]] void fail(const std::string& field, const std::string& msg) const {
        std::string m = file_ + ": ";
        if (!symbol_.empty()) m += "symbol " + symbol_ + ": ";
        if (!field.empty()) m += field + ": ";
        throw ArtError(m + msg);
    }

    static std::string lineOf(const std::string& text, size_t byte) {
        size_t line = 1 + std::count(text.begin(), text.begin() + std::min(byte, text.size()), '\n');
        return "line " + std::to_string(line) + ": ";
    }

    // ---- typed access ----
    void keys(const json& j, const std::string& field, std::initializer_list<const char*> allowed) const {
        // Besides finding misspelt keys, this makes sure that j is an object. Callers then test
        // contains before using the const operator[], which has no defined result for a missing
        // key.
        if (!j.is_object()) fail(field, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* a : allowed)
                if (it.key() == a) ok = true;
            if (!ok) fail(at(field, it.key()), "unknown key");
        }
    }
    // Integers and floats both pass. Refusing values that are not finite matters for the range
    // tests built on this, as a NaN compares false with both bounds and would get through.
    double num(const json& j, const std::string& field) const {
        if (!j.is_number()) fail(field, "expected a number");
        double v = j.get<double>();
        if (!std::isfinite(v)) fail(field, "expected a finite number");
        return v;
    }
    // A number inside [lo, hi]: what the renderer and the text library can take.
    double within(const json& j, const std::string& field, double lo, double hi) const {
        double v = num(j, field);
        if (v < lo || v > hi) fail(field, "expected a number from " + fmt(lo) + " to " + fmt(hi));
        return v;
    }
    // Prints limits in short form: 20000 instead of the 20000.000000 that std::to_string gives for
    // a double.
    static std::string fmt(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    // Accepts whole numbers written as floats, so 3.0 reads as 3 while 2.5 is refused. Negative
    // values pass; callers that need a frame test for at least 1 themselves.
    int integer(const json& j, const std::string& field) const {
        if (!j.is_number_integer() && !(j.is_number() && std::floor(j.get<double>()) == j.get<double>()))
            fail(field, "expected a whole number");
        double v = j.get<double>();
        // The range is tested on the double, because converting one that does not fit into an int
        // is undefined.
        if (v < -kMaxFrames || v > kMaxFrames)
            fail(field, "number out of range (" + std::to_string(-kMaxFrames) + " to " + std::to_string(kMaxFrames) + ")");
        return int(v);
    }
    std::string str(const json& j, const std::string& field) const {
        if (!j.is_string()) fail(field, "expected a string");
        return j.get<std::string>();
    }
    bool boolean(const json& j, const std::string& field) const {
        if (!j.is_boolean()) fail(field, "expected true or false");
        return j.get<bool>();
    }
    // With n = 0 an array of any length passes, even an empty one, and the caller checks the
    // count. Errors name the element, as in rect[2].
    std::vector<double> nums(const json& j, const std::string& field, size_t n, double limit = kMaxCoord) const {
        if (!j.is_array() || (n && j.size() != n))
            fail(field, n ? "expected an array of " + std::to_string(n) + " numbers" : "expected an array of numbers");
        std::vector<double> v;
        for (size_t i = 0; i < j.size(); ++i) v.push_back(within(j[i], at(field, i), -limit, limit));
        return v;
    }
    uint32_t colour(const json& j, const std::string& field) const {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            auto named = colourNames().find(s);
            if (named != colourNames().end()) return named->second;
            // All digits are checked first, because strtoul stops at the first bad character and
            // returns what it has read so far.
            if (!s.empty() && s[0] == '#' && (s.size() == 4 || s.size() == 7) &&
                std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); })) {
                uint32_t v = uint32_t(std::strtoul(s.c_str() + 1, nullptr, 16));
                // Doubles each digit of the short form: #1af is read as 0x1AF and becomes
                // 0x11AAFF, the 1 landing in the top two digits, the A in the middle and the F in
                // the last.
                if (s.size() == 4)
                    v = ((v & 0xF00) << 12) | ((v & 0xF00) << 8) | ((v & 0xF0) << 8) | ((v & 0xF0) << 4) |
                        ((v & 0xF) << 4) | (v & 0xF);
                return v;
            }
        }
        fail(field, "expected a colour (\"#rrggbb\", \"#rgb\" or a colour name)");
    }
    double unit(const json& j, const std::string& field) const {
        double v = num(j, field);
        if (v < 0 || v > 1) fail(field, "expected a value from 0 to 1");
        return v;
    }

    // ---- texts ----
    void parseTexts(const json& t) {
        if (!t.is_object()) fail("texts", "expected an object of named strings");
        for (auto it = t.begin(); it != t.end(); ++it) {
            std::string f = "texts." + it.key();
            if (it->is_string()) {
                texts_[it.key()] = it->get<std::string>();
            } else if (it->is_array()) {
                // An array holds the lines of one text: a and b are joined with a newline between
                // them and none at the end. An empty array gives an empty text.
                std::string joined;
                for (size_t i = 0; i < it->size(); ++i) {
                    if (i) joined += '\n';
                    joined += str((*it)[i], at(f, i));
                }
                texts_[it.key()] = joined;
            } else {
                fail(f, "expected a string or an array of strings");
            }
        }
    }
    // The file's own texts hide those of the same key in the library, as they will after loading.
    const std::string* findText(const std::string& key) const {
        auto a = texts_.find(key);
        if (a != texts_.end()) return &a->second;
        auto b = reg_->texts.find(key);
        return b == reg_->texts.end() ? nullptr : &b->second;
    }

    // ---- paints and shapes ----
    std::vector<GradientStop> stops(const json& j, const std::string& field) const {
        // Stops stay in file order and are not sorted by offset. One without an alpha keeps
        // GradientStop's default.
        if (!j.is_array() || j.empty()) fail(field, "expected an array of [offset, colour, alpha?]");
        std::vector<GradientStop> out;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string f = at(field, i);
            const json& s = j[i];
            if (!s.is_array() || s.size() < 2 || s.size() > 3) fail(f, "expected [offset, colour, alpha?]");
            GradientStop g;
            g.offset = unit(s[0], at(f, 0));
            g.color = colour(s[1], at(f, 1));
            if (s.size() == 3) g.alpha = unit(s[2], at(f, 2));
            out.push_back(g);
        }
        return out;
    }

    // A string is a solid colour. For an object, the first of linear and radial that is present
    // sets the kind, and keys then refuses what does not belong to it: radial beside linear fails
    // as an unknown key.
    Paint paint(const json& j, const std::string& field) const {
        if (j.is_string()) return Paint::solid(colour(j, field));
        if (!j.is_object()) fail(field, "expected a colour or a paint object");
        Paint p;
        if (j.contains("linear")) {
            keys(j, field, {"linear", "stops"});
            auto v = nums(j["linear"], at(field, "linear"), 4);
            p.kind = Paint::Kind::Linear;
            p.x0 = v[0]; p.y0 = v[1]; p.x1 = v[2]; p.y1 = v[3];
        } else if (j.contains("radial")) {
            keys(j, field, {"radial", "stops"});
            auto v = nums(j["radial"], at(field, "radial"), 3);
            p.kind = Paint::Kind::Radial;
            p.x0 = v[0]; p.y0 = v[1]; p.r = v[2];
        } else {
            keys(j, field, {"color", "alpha"});
            if (!j.contains("color")) fail(field, "a paint needs \"color\", \"linear\" or \"radial\"");
            p = Paint::solid(colour(j["color"], at(field, "color")));
            if (j.contains("alpha")) p.alpha = unit(j["alpha"], at(field, "alpha"));
            // A solid paint is done here; only the two gradients go on to need stops.
            return p;
        }
        if (!j.contains("stops")) fail(at(field, "stops"), "a gradient needs stops");
        p.stops = stops(j["stops"], at(field, "stops"));
        return p;
    }

    // Reads commands made of a letter and a fixed count of numbers. Each command needs its own
    // letter: in M 0 0 10 10 the third number is taken for a command and refused. Lower-case
    // letters are refused too.
    std::vector<PathCmd> path(const std::string& s, const std::string& field) const {
        std::vector<PathCmd> out;
        const char* c = s.c_str();
        // Commas count as blanks, so 10,20 and 10 20 read the same.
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
            if (out.empty() && cmd.op != PathCmd::Op::Move) fail(field, "a path starts with M");
            for (int i = 0; i < n; ++i) {
                skip();
                char* end = nullptr;
                // strtod stops where the number ends, so 10-5 gives 10 and then -5 without a blank
                // between. When end equals c there was no number, as in a command with too few of
                // them.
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

    ShapeItem shapeItem(const json& j, const std::string& field) const {
        keys(j, field, {"rect", "roundRect", "ellipse", "circle", "polygon", "path", "line", "fill", "stroke", "lineWidth"});
        ShapeItem it;
        int kinds = 0;
        // contains gives 0 or 1, so the sum is the number of shape kinds present. None or two are
        // both refused, and the chain below can take the first it finds.
        for (const char* k : {"rect", "roundRect", "ellipse", "circle", "polygon", "path", "line"}) kinds += j.contains(k);
        if (kinds != 1) fail(field, "a shape needs exactly one of rect, roundRect, ellipse, circle, polygon, path, line");
        if (j.contains("rect")) {
            auto v = nums(j["rect"], at(field, "rect"), 4);
            it.kind = ShapeItem::Kind::Rect;
            it.x = v[0]; it.y = v[1]; it.w = v[2]; it.h = v[3];
        } else if (j.contains("roundRect")) {
            auto v = nums(j["roundRect"], at(field, "roundRect"), 5);
            it.kind = ShapeItem::Kind::RoundRect;
            it.x = v[0]; it.y = v[1]; it.w = v[2]; it.h = v[3]; it.radius = v[4];
        } else if (j.contains("ellipse")) {
            auto v = nums(j["ellipse"], at(field, "ellipse"), 4);
            it.kind = ShapeItem::Kind::Ellipse;
            it.x = v[0]; it.y = v[1]; it.w = v[2]; it.h = v[3];
        } else if (j.contains("circle")) {
            auto v = nums(j["circle"], at(field, "circle"), 3);
            it.kind = ShapeItem::Kind::Ellipse;
            // Stored as the box around the circle: centre 50, 40 with radius 10 gives x 40, y 30
            // and a width and height of 20.
            it.x = v[0] - v[2]; it.y = v[1] - v[2]; it.w = 2 * v[2]; it.h = 2 * v[2];
        } else if (j.contains("polygon")) {
            auto v = nums(j["polygon"], at(field, "polygon"), 0);
            // Three points are six numbers, and an odd count would leave an x without its y.
            if (v.size() < 6 || v.size() % 2) fail(at(field, "polygon"), "expected at least three x, y pairs");
            it.kind = ShapeItem::Kind::Polygon;
            for (size_t i = 0; i < v.size(); i += 2) it.points.push_back({v[i], v[i + 1]});
        } else if (j.contains("path")) {
            it.kind = ShapeItem::Kind::Path;
            it.path = path(str(j["path"], at(field, "path")), at(field, "path"));
        } else {
            auto v = nums(j["line"], at(field, "line"), 4);
            it.kind = ShapeItem::Kind::Line;
            it.x = v[0]; it.y = v[1]; it.w = v[2]; it.h = v[3];
            if (j.contains("fill")) fail(at(field, "fill"), "a line has no fill");
            // A line gets a stroke of its own, so it can be seen when the file gives none, and
            // lineWidth without stroke passes the test below.
            it.stroke = Paint::solid(0);
            it.strokeWidth = 1;
        }
        if (j.contains("fill")) it.fill = paint(j["fill"], at(field, "fill"));
        if (j.contains("stroke")) {
            it.stroke = paint(j["stroke"], at(field, "stroke"));
            it.strokeWidth = 1;
        }
        // Read after the stroke, which resets the width to 1, so a given width wins whatever the
        // key order in the file.
        if (j.contains("lineWidth")) {
            it.strokeWidth = within(j["lineWidth"], at(field, "lineWidth"), 0, kMaxLineWidth);
            if (it.stroke.kind == Paint::Kind::None) fail(at(field, "lineWidth"), "lineWidth without a stroke");
        }
        return it;
    }

    std::vector<ShapeItem> shapeList(const json& j, const std::string& field) const {
        std::vector<ShapeItem> v;
        // Takes one shape or a non-empty array of them. For a single shape, errors name the field
        // without an index.
        if (j.is_array()) {
            if (j.empty()) fail(field, "empty shape list");
            for (size_t i = 0; i < j.size(); ++i) v.push_back(shapeItem(j[i], at(field, i)));
        } else {
            v.push_back(shapeItem(j, field));
        }
        return v;
    }

    // ---- text ----
    TextSpec textSpec(const json& j, const std::string& field, bool withText) const {
        // Without text, as for faceText, the text and ref keys are unknown keys, since the faces
        // bring their own text.
        if (withText) keys(j, field, {"text", "ref", "font", "size", "color", "bold", "align", "box", "wrap"});
        else keys(j, field, {"font", "size", "color", "bold", "align", "box", "wrap"});
        TextSpec t;
        if (withText) {
            if (j.contains("text") && j.contains("ref")) fail(field, "give \"text\" or \"ref\", not both");
            if (j.contains("text")) t.text = str(j["text"], at(field, "text"));
            if (j.contains("ref")) {
                std::string key = str(j["ref"], at(field, "ref"));
                const std::string* s = findText(key);
                if (!s) fail(at(field, "ref"), "unknown text \"" + key + "\"");
                // The string is copied now, so loading another text under the same key later does
                // not change symbols already read.
                t.text = *s;
            }
        }
        if (j.contains("font")) t.font = str(j["font"], at(field, "font"));
        if (j.contains("size")) {
            t.size = within(j["size"], at(field, "size"), 0, kMaxTextSize);
            // within lets its lower bound through, so a size of exactly 0 has to be refused here.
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
            t.hasAlign = true;
        }
        if (j.contains("box")) {
            // The wide limit lets any finite number through nums, so that a box too small or too
            // large gets the messages below and not the one about coordinates.
            auto v = nums(j["box"], at(field, "box"), 2, std::numeric_limits<double>::max());
            if (v[0] <= 0 || v[1] <= 0) fail(at(field, "box"), "width and height must be positive");
            if (v[0] > kMaxBox || v[1] > kMaxBox) fail(at(field, "box"), "width and height are at most " + fmt(kMaxBox));
            t.boxW = v[0];
            t.boxH = v[1];
            t.hasBox = true;
        }
        if (j.contains("wrap")) t.wrap = boolean(j["wrap"], at(field, "wrap"));
        return t;
    }

    static std::function<DisplayObject::Ptr()> textMaker(const TextSpec& t) {
        // Captures the whole spec by value, as the parser is gone by the time clips are built.
        return [t] {
            auto f = std::make_shared<TextField>();
            f->text = t.text;
            f->font = t.font;
            f->size = t.size;
            f->color = t.color;
            f->bold = t.bold;
            f->align = t.align;
            f->boxWidth = t.boxW;
            f->boxHeight = t.boxH;
            f->wrap = t.wrap;
            return f;
        };
    }
    static std::function<DisplayObject::Ptr()> shapeMaker(std::vector<ShapeItem> items) {
        // Copies of the maker share one list, but each Shape gets its own copy of the items, so
        // changing one instance leaves the others alone.
        auto shared = std::make_shared<const std::vector<ShapeItem>>(std::move(items));
        return [shared] {
            auto s = std::make_shared<Shape>();
            s->items = *shared;
            return s;
        };
    }
    std::function<DisplayObject::Ptr()> symbolMaker(const std::string& name) const {
        // The registry owns the symbols, their timelines and these makers; a shared pointer back
        // to it would form a cycle that is never freed.
        std::weak_ptr<Registry> w = reg_;
        return [w, name]() -> DisplayObject::Ptr {
            auto r = w.lock();
            // Looked up by name at each build, so a symbol replaced by a later file is used from
            // then on.
            return r ? r->build(name) : nullptr;
        };
    }

    Glow glow(const json& j, const std::string& field) const {
        keys(j, field, {"color", "alpha", "blurX", "blurY", "strength", "quality", "inner"});
        Glow g;
        if (j.contains("color")) g.color = colour(j["color"], at(field, "color"));
        if (j.contains("alpha")) g.alpha = unit(j["alpha"], at(field, "alpha"));
        // Pairs each key with the field it fills; a key left out keeps the default of Glow.
        for (auto [k, dst] : {std::pair{"blurX", &g.blurX}, {"blurY", &g.blurY}, {"strength", &g.strength}}) {
            if (!j.contains(k)) continue;
            *dst = within(j[k], at(field, k), 0, kMaxGlow);
        }
        if (j.contains("quality")) {
            g.quality = integer(j["quality"], at(field, "quality"));
            if (g.quality < 1 || g.quality > 3) fail(at(field, "quality"), "expected 1, 2 or 3");
        }
        if (j.contains("inner")) g.inner = boolean(j["inner"], at(field, "inner"));
        return g;
    }

    // ---- frames ----
    struct SymCtx {
        std::map<std::string, int> labels;
        // The field that first set a label, for the message when the label lies beyond the given
        // frame count.
        std::map<std::string, std::string> labelField;
        // The highest frame that a label or a number has named so far. It becomes the frame count
        // when the file gives none.
        int maxFrame = 1;
        // Stays 0 until the labels, faces, stops and children are all read. resolve and finish
        // compare with it, so they must not run earlier.
        int total = 0;
        std::shared_ptr<SymbolDef> def;
    };

    // Keeps a label unresolved, as the end of its range depends on the frame count. A number
    // raises maxFrame at once, so a child on frame 12 makes the timeline at least 12 frames long
    // when no count is given.
    FrameRef frameRef(const json& j, const std::string& field, SymCtx& sc) const {
        FrameRef r;
        r.field = field;
        if (j.is_string()) {
            r.label = j.get<std::string>();
            if (r.label.empty()) fail(field, "empty label");
        } else if (j.is_number()) {
            r.num = integer(j, field);
            if (r.num < 1) fail(field, "frames count from 1");
            sc.maxFrame = std::max(sc.maxFrame, r.num);
        } else {
            fail(field, "expected a frame number or a label");
        }
        return r;
    }

    // With rangeEnd a label stands for the last frame before the next label. With a on 1, b on 5
    // and 12 frames, a ends on 4 and b on 12. A number is returned as it is in both cases, once it
    // is known to exist.
    int resolve(const FrameRef& r, const SymCtx& sc, bool rangeEnd) const {
        if (r.label.empty()) {
            if (r.num > sc.total) fail(r.field, "frame " + std::to_string(r.num) + " outside 1.." + std::to_string(sc.total));
            return r.num;
        }
        auto it = sc.labels.find(r.label);
        if (it == sc.labels.end()) fail(r.field, "unknown label \"" + r.label + "\"");
        if (!rangeEnd) return it->second;
        int end = sc.total;
        for (auto& [l, f] : sc.labels)
            if (f > it->second) end = std::min(end, f - 1);
        return end;
    }

    // Records how many clip levels down a symbol is used and keeps the deepest, since that decides
    // the depth limit in checkRefs.
    static void useSymbol(SymbolDef& def, const std::string& name, int level) {
        int& l = def.refs[name];
        l = std::max(l, level);
    }

    void addLabel(SymCtx& sc, const std::string& label, int frame, const std::string& field) const {
        if (label.empty()) fail(field, "empty label");
        if (frame < 1) fail(field, "frames count from 1");
        if (frame > kMaxFrames) fail(field, "at most " + std::to_string(kMaxFrames) + " frames");
        // The same label on the same frame is accepted, so labels and a face may both state it; on
        // another frame it is refused.
        auto it = sc.labels.find(label);
        if (it != sc.labels.end() && it->second != frame)
            fail(field, "label \"" + label + "\" already stands on frame " + std::to_string(it->second));
        sc.labels[label] = frame;
        sc.labelField.emplace(label, field);
        sc.maxFrame = std::max(sc.maxFrame, frame);
    }

    // Sets only what the file gives. Optionals left unset let finish tell a missing value from one
    // equal to the default.
    void props(const json& j, const std::string& field, Keyframe& k) const {
        auto d = [&](const char* key, std::optional<double>& dst) {
            if (j.contains(key)) dst = num(j[key], at(field, key));
        };
        auto bounded = [&](const char* key, std::optional<double>& dst, double limit) {
            if (j.contains(key)) dst = within(j[key], at(field, key), -limit, limit);
        };
        bounded("x", k.x, kMaxCoord);
        bounded("y", k.y, kMaxCoord);
        bounded("scaleX", k.scaleX, kMaxScale);
        bounded("scaleY", k.scaleY, kMaxScale);
        if (j.contains("scale")) {
            // scale is short for both axes, so next to scaleX or scaleY it would be unclear which
            // one counts.
            if (j.contains("scaleX") || j.contains("scaleY")) fail(at(field, "scale"), "give scale or scaleX/scaleY, not both");
            k.scaleX = k.scaleY = within(j["scale"], at(field, "scale"), -kMaxScale, kMaxScale);
        }
        // Finite but otherwise unlimited, so a tween can turn through more than one full circle.
        d("rotation", k.rotation);
        if (j.contains("alpha")) k.alpha = unit(j["alpha"], at(field, "alpha"));
        if (j.contains("visible")) k.visible = boolean(j["visible"], at(field, "visible"));
        if (j.contains("tween")) k.tween = boolean(j["tween"], at(field, "tween"));
    }

    // Reads one child into a draft: checks its name, builds the maker for its content, wraps that
    // in the glow, and collects span and keyframes with frames unresolved. It also notes the
    // symbols used in sc.def and frame numbers in sc.
    PlacementDraft child(const json& j, const std::string& field, SymCtx& sc) {
        keys(j, field, {"name", "symbol", "shape", "text", "clip", "on", "x", "y", "scaleX", "scaleY", "scale",
                        "rotation", "alpha", "visible", "tween", "keys", "glow"});
        PlacementDraft p;
        p.field = field;
        if (j.contains("name")) {
            p.name = str(j["name"], at(field, "name"));
            if (p.name.empty()) fail(at(field, "name"), "empty instance name (leave it out for decoration)");
            if (p.name.find('/') != std::string::npos) fail(at(field, "name"), "an instance name cannot hold '/'");
        }
        int contents = 0;
        for (const char* k : {"symbol", "shape", "text", "clip"}) contents += j.contains(k);
        if (contents != 1) fail(field, "a child needs exactly one of symbol, shape, text, clip");
        if (j.contains("symbol")) {
            std::string s = str(j["symbol"], at(field, "symbol"));
            if (s.empty()) fail(at(field, "symbol"), "empty symbol name");
            useSymbol(*sc.def, s, 1);
            // emplace keeps the first field for a symbol and a name, so a message about the
            // reference points at its first use.
            refField_.emplace(std::make_pair(symbol_, s), at(field, "symbol"));
            p.make = symbolMaker(s);
        } else if (j.contains("shape")) {
            p.make = shapeMaker(shapeList(j["shape"], at(field, "shape")));
        } else if (j.contains("text")) {
            p.make = textMaker(textSpec(j["text"], at(field, "text"), true));
        } else {
            auto def = parseSymbol(j["clip"], at(field, "clip"));
            // What the inner clip uses lies one level deeper seen from here. A symbol inside a
            // clip inside a clip has level 1 in the inner clip, 2 in the one around it and 3 in
            // this symbol.
            for (auto& [r, level] : def->refs) useSymbol(*sc.def, r, level + 1);
            // The levels of in-place clips alone, which count even when no symbol is used inside
            // them.
            sc.def->ownDepth = std::max(sc.def->ownDepth, def->ownDepth + 1);
            // The maker keeps the inner definition alive itself but holds the registry weakly, for
            // the same reason as symbolMaker.
            std::weak_ptr<Registry> w = reg_;
            SymbolDefPtr d = def;
            p.make = [w, d]() -> DisplayObject::Ptr {
                auto r = w.lock();
                return r ? r->buildDef(*d) : nullptr;
            };
        }
        if (j.contains("glow")) {
            Glow g = glow(j["glow"], at(field, "glow"));
            // The maker built above is wrapped, so the glow works for all four kinds of content,
            // and a null from it is passed on.
            auto inner = std::move(p.make);
            p.make = [inner, g]() -> DisplayObject::Ptr {
                auto o = inner();
                if (o) o->setGlow(g);
                return o;
            };
        }
        if (j.contains("on")) {
            const json& on = j["on"];
            std::string f = at(field, "on");
            p.allFrames = false;
            if (on.is_array()) {
                if (on.size() != 2) fail(f, "expected [first, last]");
                p.first = frameRef(on[0], at(f, 0), sc);
                p.last = frameRef(on[1], at(f, 1), sc);
            } else {
                // One reference serves as both ends. A number gives a single frame, while a label
                // gives the whole range of that label through lastIsRange.
                p.first = p.last = frameRef(on, f, sc);
            }
            p.lastIsRange = !p.last.label.empty();
        }
        props(j, field, p.own);
        if (j.contains("keys")) {
            const json& ks = j["keys"];
            std::string f = at(field, "keys");
            if (!ks.is_array()) fail(f, "expected an array of keyframes");
            // Only the values are checked here. Order and span wait for finish, since a keyframe
            // may stand on a label.
            for (size_t i = 0; i < ks.size(); ++i) {
                std::string kf = at(f, i);
                keys(ks[i], kf, {"frame", "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha", "visible", "tween"});
                if (!ks[i].contains("frame")) fail(kf, "a keyframe needs \"frame\"");
                KeyDraft kd;
                kd.field = kf;
                kd.frame = frameRef(ks[i]["frame"], at(kf, "frame"), sc);
                props(ks[i], kf, kd.k);
                p.keys.push_back(kd);
            }
        }
        return p;
    }

    // Turns a draft into a placement once sc.total is set: resolves the span, makes the child's
    // own values the first keyframe, merges or appends the others, and fills in missing values.
    Placement finish(const PlacementDraft& d, const SymCtx& sc) const {
        Placement p;
        p.name = d.name;
        p.make = d.make;
        // Frames count from 1, so 0 means that no fixed span was set.
        if (d.fixedFirst) {
            p.first = d.fixedFirst;
            p.last = d.fixedLast;
        } else if (d.allFrames) {
            p.first = 1;
            p.last = sc.total;
        } else {
            p.first = resolve(d.first, sc, false);
            // With b on 5 and the next label on 9, a span from 3 to b runs through frame 8.
            p.last = resolve(d.last, sc, d.lastIsRange);
            if (p.last < p.first)
                fail(at(d.field, "on"), "span ends (frame " + std::to_string(p.last) + ") before it starts (frame " +
                                            std::to_string(p.first) + ")");
        }
        // keys[0] stands on the first frame of the span, whether or not the file gave any keys.
        Keyframe first = d.own;
        first.frame = p.first;
        p.keys.push_back(first);
        for (auto& kd : d.keys) {
            int f = resolve(kd.frame, sc, false);
            if (f < p.first || f > p.last)
                fail(at(kd.field, "frame"), "keyframe on frame " + std::to_string(f) + " outside the child's frames " +
                                                std::to_string(p.first) + ".." + std::to_string(p.last));
            // Lets a keyframe on the first frame through while keys[0] is alone, as it is merged
            // below. After a keyframe on 5, another on 5 or on 3 is refused.
            if (f <= p.keys.back().frame && !(f == p.first && p.keys.size() == 1))
                fail(at(kd.field, "frame"), "keyframes must be in increasing frame order");
            // No second keyframe is made for the first frame. What the key gives replaces the
            // child's own value, and what it leaves out stays.
            if (f == p.first) {
                Keyframe& k0 = p.keys[0];
                const Keyframe& n = kd.k;
                if (n.x) k0.x = n.x;
                if (n.y) k0.y = n.y;
                if (n.scaleX) k0.scaleX = n.scaleX;
                if (n.scaleY) k0.scaleY = n.scaleY;
                if (n.rotation) k0.rotation = n.rotation;
                if (n.alpha) k0.alpha = n.alpha;
                if (n.visible) k0.visible = n.visible;
                // tween is not optional, so a false cannot be told from a missing one; the key can
                // switch tweening on but not off.
                k0.tween = k0.tween || n.tween;
                continue;
            }
            Keyframe k = kd.k;
            k.frame = f;
            p.keys.push_back(k);
        }
        // Every value any keyframe sets starts from its default on the first and is
        // carried forward, so each keyframe states all of them (tweens need both ends).
        if (p.keys.size() > 1) {
            // Leaves a property alone that no keyframe sets. If x is missing on the first
            // keyframe, 30 on the second and missing on the third, the three become 0, 30 and 30.
            auto fill = [&](auto member, double def) {
                bool any = false;
                for (auto& k : p.keys) any = any || (k.*member).has_value();
                if (!any) return;
                if (!(p.keys[0].*member)) p.keys[0].*member = def;
                for (size_t i = 1; i < p.keys.size(); ++i)
                    if (!(p.keys[i].*member)) p.keys[i].*member = p.keys[i - 1].*member;
            };
            fill(&Keyframe::x, 0);
            fill(&Keyframe::y, 0);
            fill(&Keyframe::scaleX, 1);
            fill(&Keyframe::scaleY, 1);
            fill(&Keyframe::rotation, 0);
            fill(&Keyframe::alpha, 1);
            // The same rule for visible, handled apart because it is a bool and fill takes
            // doubles; its default is true.
            bool anyVis = false;
            for (auto& k : p.keys) anyVis = anyVis || k.visible.has_value();
            if (anyVis) {
                if (!p.keys[0].visible) p.keys[0].visible = true;
                for (size_t i = 1; i < p.keys.size(); ++i)
                    if (!p.keys[i].visible) p.keys[i].visible = p.keys[i - 1].visible;
            }
        }
        return p;
    }

    // ---- symbols ----
    std::shared_ptr<SymbolDef> parseSymbol(const json& j, const std::string& prefix) {
        // The symbol itself is level 1. The limit is tested before going deeper, which bounds the
        // recursion between child and parseSymbol whatever the file holds.
        if (++depth_ > kMaxDepth) fail(prefix, "clips nested more than " + std::to_string(kMaxDepth) + " deep");
        struct Leave {
            int& d;
            // Puts the count back on return, so clips side by side do not add up as if nested.
            ~Leave() { --d; }
        } leave{depth_};
        keys(j, prefix, {"class", "frames", "labels", "stops", "children", "faces", "faceShape", "faceText", "faceLabels"});
        SymCtx sc;
        sc.def = std::make_shared<SymbolDef>();
        sc.def->file = file_;
        auto tl = std::make_shared<Timeline>();
        if (j.contains("class")) {
            sc.def->cls = str(j["class"], at(prefix, "class"));
            if (sc.def->cls.empty()) fail(at(prefix, "class"), "empty class name");
        }
        // 0 means that the file gives no count, as a given one must be at least 1.
        int explicitFrames = 0;
        if (j.contains("frames")) {
            explicitFrames = integer(j["frames"], at(prefix, "frames"));
            if (explicitFrames < 1) fail(at(prefix, "frames"), "a symbol has at least one frame");
        }
        if (j.contains("labels")) {
            const json& l = j["labels"];
            std::string f = at(prefix, "labels");
            if (l.is_object()) {
                for (auto it = l.begin(); it != l.end(); ++it)
                    addLabel(sc, it.key(), integer(it.value(), at(f, it.key())), at(f, it.key()));
            } else if (l.is_array()) {
                for (size_t i = 0; i < l.size(); ++i) {
                    std::string s = str(l[i], at(f, i));
                    // The place in the array is the frame, and an empty string skips one: a,
                    // empty, b puts a on frame 1 and b on frame 3.
                    if (!s.empty()) addLabel(sc, s, int(i) + 1, at(f, i));
                }
            } else {
                fail(f, "expected an object of label -> frame or an array of labels");
            }
        }

        // Faces: one frame each.
        std::vector<PlacementDraft> faceDrafts;
        size_t faceCount = 0;
        // Read before the stops and children, so that face labels are known by the time references
        // are resolved.
        if (j.contains("faces")) faceCount = faces(j, prefix, sc, faceDrafts);
        else
            for (const char* k : {"faceShape", "faceText", "faceLabels"})
                if (j.contains(k)) fail(at(prefix, k), "only for a symbol with faces");

        // A symbol with faces stops on every frame by default, so it holds on one face. An empty
        // stops array turns this off and lets it run through.
        bool allStop = faceCount > 0 && !j.contains("stops");
        std::vector<FrameRef> stopRefs;
        if (j.contains("stops")) {
            const json& s = j["stops"];
            std::string f = at(prefix, "stops");
            if (s.is_string() && s.get<std::string>() == "all") allStop = true;
            else if (s.is_array())
                for (size_t i = 0; i < s.size(); ++i) stopRefs.push_back(frameRef(s[i], at(f, i), sc));
            else fail(f, "expected \"all\" or an array of frames");
        }

        // Children only become drafts here: a later child may still raise the frame count, which
        // one without a span has to cover.
        std::vector<PlacementDraft> drafts;
        if (j.contains("children")) {
            const json& c = j["children"];
            std::string f = at(prefix, "children");
            if (!c.is_array()) fail(f, "expected an array of children");
            for (size_t i = 0; i < c.size(); ++i) drafts.push_back(child(c[i], at(f, i), sc));
        }

        // Three faces and a child on frame 5 make five frames when no count is given.
        sc.maxFrame = std::max(sc.maxFrame, int(faceCount));
        if (explicitFrames) {
            if (int(faceCount) > explicitFrames)
                fail(at(prefix, "frames"), std::to_string(faceCount) + " faces need at least " + std::to_string(faceCount) + " frames");
            // Labels need this test because a label that nothing refers to never reaches resolve.
            // Frames given by number are tested there.
            for (auto& [label, f] : sc.labels)
                if (f > explicitFrames)
                    fail(sc.labelField[label], "label \"" + label + "\" on frame " + std::to_string(f) +
                                                   ", which does not exist (frames 1.." + std::to_string(explicitFrames) + ")");
            sc.total = explicitFrames;
        } else {
            sc.total = sc.maxFrame;
        }
        tl->totalFrames = sc.total;
        tl->labels = sc.labels;
        if (allStop)
            for (int f = 1; f <= sc.total; ++f) tl->stops.push_back(f);
        for (auto& r : stopRefs) {
            int f = resolve(r, sc, false);
            // Two references may meet on one frame, say a label and its number, and the frame is
            // listed once.
            if (std::find(tl->stops.begin(), tl->stops.end(), f) == tl->stops.end()) tl->stops.push_back(f);
        }
        std::sort(tl->stops.begin(), tl->stops.end());

        // Faces go in before the children. The name check below relies on this order when it finds
        // child a at base + a.
        for (auto& d : faceDrafts) tl->placements.push_back(finish(d, sc));
        for (auto& d : drafts) tl->placements.push_back(finish(d, sc));

        // One instance name per frame.
        size_t base = faceDrafts.size();
        // Compares each named child with the earlier ones. The same name may be used again when
        // the spans do not meet: 1..3 and 4..8 pass, while 1..5 and 4..8 clash on frame 4. Unnamed
        // children are left out.
        for (size_t a = 0; a < drafts.size(); ++a) {
            const Placement& pa = tl->placements[base + a];
            if (pa.name.empty()) continue;
            for (size_t b = 0; b < a; ++b) {
                const Placement& pb = tl->placements[base + b];
                if (pb.name != pa.name) continue;
                int lo = std::max(pa.first, pb.first), hi = std::min(pa.last, pb.last);
                if (lo <= hi)
                    fail(at(drafts[a].field, "name"), "instance name \"" + pa.name + "\" is already used on frame " +
                                                          std::to_string(lo) + " by " + drafts[b].field);
            }
        }
        sc.def->timeline = tl;
        return sc.def;
    }

    // Makes one frame for each face, holding up to three placements in this order: shape or fill,
    // symbol, text. They go to out with fixed spans, and the face count is returned for the frame
    // total.
    size_t faces(const json& j, const std::string& prefix, SymCtx& sc, std::vector<PlacementDraft>& out) {
        const json& fs = j["faces"];
        std::string f = at(prefix, "faces");
        if (!fs.is_array() || fs.empty()) fail(f, "expected a non-empty array of faces");
        if (fs.size() > size_t(kMaxFrames)) fail(f, "at most " + std::to_string(kMaxFrames) + " faces");
        std::vector<ShapeItem> shape;
        if (j.contains("faceShape")) shape = shapeList(j["faceShape"], at(prefix, "faceShape"));
        TextSpec ts;
        ts.align = TextField::Align::Center;
        if (j.contains("faceText")) {
            ts = textSpec(j["faceText"], at(prefix, "faceText"), false);
            // textSpec returns a fresh spec aligned left, so the centre default has to be set
            // again.
            if (!ts.hasAlign) ts.align = TextField::Align::Center;
        }
        bool faceLabels = j.contains("faceLabels") && boolean(j["faceLabels"], at(prefix, "faceLabels"));
        // The text region: the faceText box, else the face shape's box.
        Rect region{0, 0, 100, 24, true};
        // An explicit box starts at 0, 0. Without one, the boxes of the face shapes are united,
        // and if that has no area, the default of 100 by 24 stays.
        if (ts.hasBox) region = Rect{0, 0, ts.boxW, ts.boxH, true};
        else if (!shape.empty()) {
            Rect r;
            for (ShapeItem it : shape) {
                it.stroke = Paint{};  // the box the face is drawn in, without its outline
                r.unite(it.box());
            }
            if (r.valid && r.w > 0 && r.h > 0) region = r;
        }
        // Height for one line of text with some room: size 16 gives 19.2, rounded up to 20, plus 4
        // makes 24.
        double lineH = std::ceil(ts.size * 1.2) + 4;
        for (size_t i = 0; i < fs.size(); ++i) {
            std::string ff = at(f, i);
            int frame = int(i) + 1;
            std::string text, label, sym;
            std::optional<Paint> fill;
            if (fs[i].is_string()) {
                text = fs[i].get<std::string>();
            } else {
                keys(fs[i], ff, {"text", "fill", "label", "symbol"});
                if (fs[i].contains("text")) text = str(fs[i]["text"], at(ff, "text"));
                if (fs[i].contains("fill")) fill = paint(fs[i]["fill"], at(ff, "fill"));
                if (fs[i].contains("label")) label = str(fs[i]["label"], at(ff, "label"));
                if (fs[i].contains("symbol")) {
                    sym = str(fs[i]["symbol"], at(ff, "symbol"));
                    if (sym.empty()) fail(at(ff, "symbol"), "empty symbol name");
                }
            }
            // A label of its own wins over the text. Two faces with the same text and no labels of
            // their own are refused under faceLabels, as the second would put one label on two
            // frames.
            if (label.empty() && faceLabels) label = text;
            if (!label.empty()) addLabel(sc, label, frame, ff);
            // Queues a placement for this frame only. Offsets of 0 stay unset, so a face part
            // without a shift carries no position at all.
            auto draft = [&](std::function<DisplayObject::Ptr()> make, double x, double y) {
                PlacementDraft d;
                d.field = ff;
                d.make = std::move(make);
                d.fixedFirst = d.fixedLast = frame;
                if (x != 0) d.own.x = x;
                if (y != 0) d.own.y = y;
                out.push_back(std::move(d));
            };
            if (!shape.empty() || fill) {
                std::vector<ShapeItem> items = shape;
                // A fill without a faceShape paints a rectangle over the text region.
                if (items.empty()) {
                    ShapeItem r;
                    r.kind = ShapeItem::Kind::Rect;
                    r.x = region.x; r.y = region.y; r.w = region.w; r.h = region.h;
                    items.push_back(r);
                }
                // The face's fill replaces that of the first shape item only; further items keep
                // theirs, so details drawn on top look the same on all faces.
                if (fill) items[0].fill = *fill;
                draft(shapeMaker(std::move(items)), 0, 0);
            }
            if (!sym.empty()) {
                // The same bookkeeping as for a symbol child, so faces are covered by the checks
                // for unknown, looping and too deep symbols.
                useSymbol(*sc.def, sym, 1);
                refField_.emplace(std::make_pair(symbol_, sym), at(ff, "symbol"));
                draft(symbolMaker(sym), 0, 0);
            }
            if (!text.empty()) {
                TextSpec t = ts;
                t.text = text;
                t.boxW = region.w;
                // Centres one line in the region. With lineH 24, a region 60 high puts the box (60
                // - 24) / 2 = 18 down. A region only 10 high cuts the box to 10 and the offset
                // stays 0.
                t.boxH = std::min(lineH, std::max(region.h, 1.0));
                draft(textMaker(t), region.x, region.y + std::max(0.0, (region.h - lineH) / 2));
            }
        }
        return fs.size();
    }

    // ---- references across the file and the library ----
    const SymbolDef* lookup(const std::string& name) const {
        auto s = staged_.find(name);
        if (s != staged_.end()) return s->second.get();
        auto r = reg_->symbols.find(name);
        return r == reg_->symbols.end() ? nullptr : r->second.get();
    }

    // Falls back to children for pairs this file did not record, such as uses inside symbols
    // loaded earlier.
    std::string refField(const std::string& sym, const std::string& ref) const {
        auto it = refField_.find({sym, ref});
        return it == refField_.end() ? "children" : it->second;
    }

    void checkRefs() {
        // All names must be known before the walk starts, so an unknown symbol is reported as such
        // first.
        for (auto& [name, def] : staged_) {
            symbol_ = name;
            for (auto& [r, level] : def->refs)
                if (!lookup(r)) fail(refField(name, r), "unknown symbol \"" + r + "\"");
        }
        // A symbol that contains itself would be built without end, and one nested too
        // deep would exhaust the stack of whatever walks the display list. Both are
        // found by one walk with a stack of its own, over the library as it will be:
        // a redefined symbol changes the depth of the symbols that use it.
        struct Visit {
            std::string name;
            const SymbolDef* def;
            // The reference to look at next. It stays on the current one while that symbol is
            // being walked, so its level can still be read when the walk comes back.
            std::map<std::string, int>::const_iterator next;
            int depth;  // so far: levels of the symbol and of what it holds
        };
        // Each symbol is measured once and then reused, however many others use it.
        std::map<std::string, int> depth;  // finished symbols
        // The names now on path, for a quick test whether a reference leads back to one of them.
        std::set<std::string> onPath;
        std::vector<Visit> path;
        auto tooDeep = [&](const std::string& name, const std::string& field, int levels) {
            symbol_ = name;
            // The walk stops at the first breach, so a count above the limit by more than one is
            // given as a lower bound.
            fail(field, "clips nested more than " + std::to_string(kMaxDepth) + " deep (" +
                            (levels > kMaxDepth + 1 ? "at least " : "") + std::to_string(levels) + " levels)");
        };
        auto walk = [&](const std::string& start) {
            if (depth.count(start)) return;
            const SymbolDef* d = lookup(start);
            // Starts from the levels of the symbol's own in-place clips; the symbols it uses can
            // only raise that.
            path.push_back({start, d, d->refs.begin(), d->ownDepth});
            onPath.insert(start);
            while (!path.empty()) {
                Visit& v = path.back();
                if (v.next == v.def->refs.end()) {
                    // Copied out because v refers into path and is gone after the pop.
                    int h = v.depth;
                    if (h > kMaxDepth) tooDeep(v.name, "children", h);
                    depth[v.name] = h;
                    onPath.erase(v.name);
                    path.pop_back();
                    if (!path.empty()) {
                        Visit& up = path.back();
                        // If C measures 0 and B uses it at level 2, B measures 2; if A uses B at
                        // level 1, A measures 3.
                        up.depth = std::max(up.depth, up.next->second + h);
                        ++up.next;
                    }
                    continue;
                }
                const std::string& r = v.next->first;
                auto done = depth.find(r);
                const SymbolDef* rd = lookup(r);
                // A measured symbol only passes its depth on, without a second walk.
                if (done != depth.end() || !rd) {
                    if (done != depth.end()) v.depth = std::max(v.depth, v.next->second + done->second);
                    ++v.next;
                    continue;
                }
                if (onPath.count(r)) {
                    std::string loop;
                    // The loop starts where r stands on the path, not at the walk's start. From A
                    // to B to C and back to B, the message reads B -> C -> B and leaves A out.
                    auto from = std::find_if(path.begin(), path.end(), [&](const Visit& x) { return x.name == r; });
                    for (auto it = from; it != path.end(); ++it) loop += it->name + " -> ";
                    symbol_ = v.name;
                    fail(refField(v.name, r), "symbols contain each other: " + loop + r);
                }
                // Every level down the path is at least one clip level.
                if (path.size() > size_t(kMaxDepth)) tooDeep(path.front().name, refField(path.front().name, path[1].name), int(path.size()) + 1);
                // push_back may move the entries, so v must not be used after it. r stays valid
                // because it refers to a key in the definition's map.
                path.push_back({r, rd, rd->refs.begin(), rd->ownDepth});
                onPath.insert(r);
            }
        };
        for (auto& [name, def] : staged_) walk(name);
        // Symbols from earlier files are walked too, because a staged replacement can make one
        // that uses it too deep. Those already measured return at once.
        for (auto& [name, def] : reg_->symbols) walk(name);
        symbol_.clear();
    }

    // Sane ranges: far beyond any real art, well inside what drawing can take.
    static constexpr int kMaxDepth = 64;        // clip levels, through symbols and in-place clips
    static constexpr int kMaxFrames = 10000;    // frames of a timeline
    static constexpr double kMaxCoord = 20000;  // positions and shape coordinates, px
    static constexpr double kMaxScale = 100;
    static constexpr double kMaxBox = 10000;    // text box width and height, px
    static constexpr double kMaxTextSize = 1000;
    static constexpr double kMaxLineWidth = 1000;
    static constexpr double kMaxGlow = 255;     // glow blur and strength
    int depth_ = 0;
    std::shared_ptr<Registry> reg_;
    std::string file_;
    std::string symbol_;
    std::map<std::string, std::string> texts_;
    // Results of this file, held apart until everything has passed; lookup asks here before the
    // registry.
    std::map<std::string, std::shared_ptr<SymbolDef>> staged_;
    // Keyed by the symbol that uses and the symbol used, giving the field of the first use for
    // messages.
    std::map<std::pair<std::string, std::string>, std::string> refField_;
};

}  // namespace

// Makes a new parser for each file, so nothing carries over from one to the next except what is in
// the registry. Throws ArtError and leaves the registry unchanged when the file is refused.
void parseFile(const std::shared_ptr<Registry>& reg, const std::string& text, const std::string& file) {
    FileParser(reg, file).run(text);
}

}  // namespace mh::art
