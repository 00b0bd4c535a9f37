// The art schema: one file's document read into symbols (timelines and clip
// factories) and texts, every field checked (docs/art-format.md). What lies across
// files (references, nesting, cycles) is checked by art_check.
#include "art_schema.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "art_content.h"
#include "mh/limits.h"

namespace mh::art {

namespace {

// A frame named by number or label, resolved once the frame count is known.
struct FrameRef {
    // Stays 0 when the frame is named by label. resolve tells the two forms apart by whether label
    // is empty, which works because frameRef refuses an empty label and any number below 1.
    int num = 0;
    std::string label;
    // The path of the JSON field that named the frame, kept because an unknown label or a frame
    // past the end only shows up in resolve, long after the field was read.
    std::string field;
};

// One entry of a child's "keys", held back until its frame can be resolved. Only the values
// written in the JSON are set in k; finish fills in the rest and writes the frame number.
struct KeyDraft {
    FrameRef frame;
    Keyframe k;
    std::string field;
};

// A child or a face part as read, before the symbol's frame count is known. finish turns it into a
// Placement. Its span comes from one of three sources, tried in this order: fixedFirst/fixedLast
// when fixedFirst is not 0, the whole timeline when allFrames is set, else first and last.
struct PlacementDraft {
    std::string name;
    std::string field;
    std::function<DisplayObject::Ptr()> make;
    bool allFrames = true;
    FrameRef first, last;
    bool lastIsRange = false;  // `last` given as a label: up to the end of its range
    int fixedFirst = 0, fixedLast = 0;  // set directly (faces)
    Keyframe own;  // the values on the first frame
    std::vector<KeyDraft> keys;
};

// A symbol being read: its labels so far, and the frames its fields name.
struct SymCtx {
    std::map<std::string, int> labels;
    // Where each label was first given, so that frameCount can point at that field when the label
    // lies past an explicit frame count.
    std::map<std::string, std::string> labelField;
    std::set<int> labelFrames;  // the frames labels stand on
    // The highest frame named so far by labels, stops, spans and keyframes, and later the number
    // of faces. It starts at 1, so a symbol that names no frame still has one.
    int maxFrame = 1;
    // 0 until parseSymbol sets it from frameCount. resolve and finish read it, so neither may run
    // before that.
    int total = 0;
    std::shared_ptr<SymbolDef> def;
};

// Reads one document into a FileArt in two passes per symbol: the fields are first collected as
// drafts while labels and the highest frame gather in a SymCtx, then the drafts are resolved into
// a Timeline. In-place clips go through the same path by recursion, each with its own SymCtx. The
// registry is only read here, for texts, and captured weakly by the clip factories. A reader
// serves one document, since read moves the result out.
class SchemaReader : public ContentReader {
public:
    SchemaReader(std::shared_ptr<Registry> reg, std::string file) : ContentReader(std::move(file)), reg_(std::move(reg)) {}

    FileArt read(const json& root) {
        try {
            document(root);
        } catch (const json::exception& e) {
            // Whatever the JSON library still refuses is a bad file like any other.
            fail("", e.what());
        }
        symbol_.clear();
        return std::move(out_);
    }

private:
    void document(const json& root) {
        symbol_.clear();
        if (!root.is_object()) fail("", "the file must be a JSON object");
        keys(root, "", {"symbols", "texts"});
        // Texts go first so that findText already knows this file's own strings when the symbols
        // are read.
        if (root.contains("texts")) parseTexts(root["texts"]);
        if (root.contains("symbols")) {
            const json& syms = root["symbols"];
            if (!syms.is_object()) fail("symbols", "expected an object of symbols");
            for (auto it = syms.begin(); it != syms.end(); ++it) {
                symbol_ = it.key();
                if (symbol_.empty()) fail("symbols", "a symbol needs a name");
                // The empty prefix makes field paths start inside the symbol, such as
                // "children[0].x". In-place clips pass their own path instead, and since the name
                // is set only here, theirs stays "".
                auto def = parseSymbol(it.value(), "");
                def->name = symbol_;
                out_.symbols[symbol_] = def;
            }
        }
    }

    // ---- texts ----
    void parseTexts(const json& t) {
        if (!t.is_object()) fail("texts", "expected an object of named strings");
        for (auto it = t.begin(); it != t.end(); ++it) {
            std::string f = "texts." + it.key();
            if (it->is_string()) {
                out_.texts[it.key()] = text(*it, f);
            } else if (it->is_array()) {
                std::string joined;
                for (size_t i = 0; i < it->size(); ++i) {
                    if (i) joined += '\n';
                    joined += str((*it)[i], at(f, i));
                    // Checked while joining, so that a long array meets the size check as soon as
                    // it passes the limit, not after all of it has been joined. The parts ["a",
                    // "b"] become "a", a newline, "b".
                    if (joined.size() > kMaxTextBytes) checkText(joined, f);
                }
                checkText(joined, f);
                out_.texts[it.key()] = joined;
            } else {
                fail(f, "expected a string or an array of strings");
            }
        }
    }
    // A key in this file wins over the same key already in the library. The pointer leads into the
    // map that holds the text, and is nullptr when neither map has the key.
    const std::string* findText(const std::string& key) const override {
        auto a = out_.texts.find(key);
        if (a != out_.texts.end()) return &a->second;
        auto b = reg_->texts.find(key);
        return b == reg_->texts.end() ? nullptr : &b->second;
    }

    // ---- what children are made of ----
    static std::function<DisplayObject::Ptr()> textMaker(const TextSpec& t) {
        // The spec is captured by value, so the factory outlives the reader, and each call makes a
        // separate TextField.
        return [t] {
            auto f = std::make_shared<TextField>();
            f->setText(t.text);
            f->setFont(t.font);
            f->setSize(t.size);
            f->setColor(t.color);
            f->setBold(t.bold);
            f->setAlign(t.align);
            f->setBox(t.boxW, t.boxH);
            f->setWrap(t.wrap);
            return f;
        };
    }
    static std::function<DisplayObject::Ptr()> shapeMaker(std::vector<ShapeItem> items) {
        // The list sits behind a shared pointer because factories are copied from draft to
        // placement; the copies then share one list instead of duplicating the items.
        auto shared = std::make_shared<const std::vector<ShapeItem>>(std::move(items));
        return [shared] {
            auto s = std::make_shared<Shape>();
            s->setItems(*shared);
            return s;
        };
    }
    std::function<DisplayObject::Ptr()> symbolMaker(const std::string& name) const {
        // Held weakly because the registry owns the symbols, whose timelines own these factories;
        // a shared pointer would close a cycle and the registry would never be freed. Once the
        // registry is gone the factory returns nullptr. The name is looked up at build time, so a
        // symbol may be used before it is defined.
        std::weak_ptr<Registry> w = reg_;
        return [w, name]() -> DisplayObject::Ptr {
            auto r = w.lock();
            return r ? r->build(name) : nullptr;
        };
    }

    // ---- frames ----
    FrameRef frameRef(const json& j, const std::string& field, SymCtx& sc) const {
        FrameRef r;
        r.field = field;
        if (j.is_string()) {
            r.label = j.get<std::string>();
            if (r.label.empty()) fail(field, "empty label");
        } else if (j.is_number()) {
            r.num = integer(j, field);
            if (r.num < 1) fail(field, "frames count from 1");
            // Numbers raise the frame count at once, while labels need not, as addLabel has raised
            // it for them. This is why each field that names a frame has to be read before
            // frameCount runs.
            sc.maxFrame = std::max(sc.maxFrame, r.num);
        } else {
            fail(field, "expected a frame number or a label");
        }
        return r;
    }

    // Turns a reference into a frame number once sc.total is set. With rangeEnd a label means the
    // last frame of its range: for labels up=1, over=5, down=9 and 12 frames, "over" gives 5 as a
    // start and 8 as an end, and "down" ends at 12. A number means itself in both cases. The code
    // after each fail relies on fail not returning, as the label iterator is dereferenced next.
    int resolve(const FrameRef& r, const SymCtx& sc, bool rangeEnd) const {
        if (r.label.empty()) {
            if (r.num > sc.total) fail(r.field, "frame " + std::to_string(r.num) + " outside 1.." + std::to_string(sc.total));
            return r.num;
        }
        auto it = sc.labels.find(r.label);
        if (it == sc.labels.end()) fail(r.field, "unknown label \"" + r.label + "\"");
        if (!rangeEnd) return it->second;
        // Up to the frame before the next label.
        auto next = sc.labelFrames.upper_bound(it->second);
        return next == sc.labelFrames.end() ? sc.total : std::min(sc.total, *next - 1);
    }

    static void useSymbol(SymbolDef& def, const std::string& name, int level) {
        // A new entry starts at 0, so the first use always sets it. Later uses keep the deepest
        // level: a symbol placed directly (1) and again inside an in-place clip (2) is recorded as
        // 2.
        int& l = def.refs[name];
        l = std::max(l, level);
    }

    // Shared by "labels" and the faces, so both may name the same label as long as they agree on
    // the frame. Such a repeat changes nothing: it does not count towards kMaxLabels, and
    // labelField keeps the first field because emplace does not overwrite.
    void addLabel(SymCtx& sc, const std::string& label, int frame, const std::string& field) const {
        if (label.empty()) fail(field, "empty label");
        if (frame < 1) fail(field, "frames count from 1");
        if (frame > kMaxFrames) fail(field, "at most " + std::to_string(kMaxFrames) + " frames");
        auto it = sc.labels.find(label);
        if (it != sc.labels.end() && it->second != frame)
            fail(field, "label \"" + label + "\" already stands on frame " + std::to_string(it->second));
        if (it == sc.labels.end() && sc.labels.size() >= size_t(kMaxLabels))
            fail(field, "at most " + std::to_string(kMaxLabels) + " labels in a symbol");
        sc.labels[label] = frame;
        sc.labelField.emplace(label, field);
        sc.labelFrames.insert(frame);
        sc.maxFrame = std::max(sc.maxFrame, frame);
    }

    // Sets only the values present in the JSON and leaves the others empty. finish depends on that
    // difference: an empty value is inherited from the keyframe before, while an explicit 0 is
    // kept as 0.
    void props(const json& j, const std::string& field, Keyframe& k) const {
        auto bounded = [&](const char* key, std::optional<double>& dst, double limit) {
            if (j.contains(key)) dst = within(j[key], at(field, key), -limit, limit);
        };
        bounded("x", k.x, kMaxCoord);
        bounded("y", k.y, kMaxCoord);
        bounded("scaleX", k.scaleX, kMaxScale);
        bounded("scaleY", k.scaleY, kMaxScale);
        if (j.contains("scale")) {
            // Without this check "scale" would silently overwrite the scaleX or scaleY stored just
            // above.
            if (j.contains("scaleX") || j.contains("scaleY")) fail(at(field, "scale"), "give scale or scaleX/scaleY, not both");
            k.scaleX = k.scaleY = within(j["scale"], at(field, "scale"), -kMaxScale, kMaxScale);
        }
        bounded("rotation", k.rotation, kMaxRotation);
        if (j.contains("alpha")) k.alpha = unit(j["alpha"], at(field, "alpha"));
        if (j.contains("visible")) k.visible = boolean(j["visible"], at(field, "visible"));
        if (j.contains("tween")) k.tween = boolean(j["tween"], at(field, "tween"));
    }

    // Reads one child into a draft. Frames are only noted here, because a later child may still
    // raise the frame count. Symbols used, directly or through an in-place clip, are recorded in
    // sc.def on the way.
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
        // Each key present adds 1, so both a child with no content and one with two are refused,
        // and the last else below can only mean "clip".
        for (const char* k : {"symbol", "shape", "text", "clip"}) contents += j.contains(k);
        if (contents != 1) fail(field, "a child needs exactly one of symbol, shape, text, clip");
        if (j.contains("symbol")) {
            std::string s = str(j["symbol"], at(field, "symbol"));
            if (s.empty()) fail(at(field, "symbol"), "empty symbol name");
            useSymbol(*sc.def, s, 1);
            // emplace keeps the first field where this pair of symbols occurs. Within an in-place
            // clip symbol_ is still the enclosing named symbol, so the use is filed under that
            // one.
            out_.useField.emplace(std::make_pair(symbol_, s), at(field, "symbol"));
            p.make = symbolMaker(s);
        } else if (j.contains("shape")) {
            p.make = shapeMaker(shapeList(j["shape"], at(field, "shape")));
        } else if (j.contains("text")) {
            p.make = textMaker(textSpec(j["text"], at(field, "text"), true));
        } else {
            auto def = parseSymbol(j["clip"], at(field, "clip"));
            // A clip in place is not in the registry under a name, so its uses and its depth are
            // folded into the parent, one level further down. If the clip places S directly (level
            // 1), the parent refers to S at level 2, and a clip with ownDepth 1 gives the parent
            // at least 2.
            for (auto& [r, level] : def->refs) useSymbol(*sc.def, r, level + 1);
            sc.def->ownDepth = std::max(sc.def->ownDepth, def->ownDepth + 1);
            std::weak_ptr<Registry> w = reg_;
            // The factory owns the clip's definition, since no registry entry keeps it alive. Only
            // the registry is held weakly.
            SymbolDefPtr d = def;
            p.make = [w, d]() -> DisplayObject::Ptr {
                auto r = w.lock();
                return r ? r->buildDef(*d) : nullptr;
            };
        }
        if (j.contains("glow")) {
            Glow g = glow(j["glow"], at(field, "glow"));
            // Moved out first, so that the new factory wraps the old one rather than itself. The
            // inner factory may return nullptr, hence the test before the glow is set.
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
                p.first = p.last = frameRef(on, f, sc);
            }
            // A label as the end covers its whole range, also when "on" is that single label. With
            // up=1, over=5 and down=9, "over" gives frames 5..8 and ["up", "over"] gives 1..8,
            // while [1, 5] ends on 5 exactly.
            p.lastIsRange = !p.last.label.empty();
        }
        props(j, field, p.own);
        if (j.contains("keys")) {
            const json& ks = j["keys"];
            std::string f = at(field, "keys");
            if (!ks.is_array()) fail(f, "expected an array of keyframes");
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

    // Resolves a draft into a Placement with at least one keyframe, the first standing on the
    // span's first frame. Needs sc.total and the full set of labels, so it runs from timeline.
    Placement finish(const PlacementDraft& d, const SymCtx& sc) const {
        Placement p;
        p.name = d.name;
        p.make = d.make;
        if (d.fixedFirst) {
            p.first = d.fixedFirst;
            p.last = d.fixedLast;
        } else if (d.allFrames) {
            p.first = 1;
            p.last = sc.total;
        } else {
            p.first = resolve(d.first, sc, false);
            p.last = resolve(d.last, sc, d.lastIsRange);
            if (p.last < p.first)
                fail(at(d.field, "on"), "span ends (frame " + std::to_string(p.last) + ") before it starts (frame " +
                                            std::to_string(p.first) + ")");
        }
        Keyframe first = d.own;
        first.frame = p.first;
        p.keys.push_back(first);
        for (auto& kd : d.keys) {
            int f = resolve(kd.frame, sc, false);
            if (f < p.first || f > p.last)
                fail(at(kd.field, "frame"), "keyframe on frame " + std::to_string(f) + " outside the child's frames " +
                                                std::to_string(p.first) + ".." + std::to_string(p.last));
            // Frames must rise strictly: after a key on 6, another on 6 or 4 is refused. The
            // exception lets a key stand on the span's first frame, where the child's own values
            // already form keyframe 0.
            if (f <= p.keys.back().frame && !(f == p.first && p.keys.size() == 1))
                fail(at(kd.field, "frame"), "keyframes must be in increasing frame order");
            // A key on the first frame is merged into keyframe 0 instead of added, so no frame
            // gets two keyframes. Only the values it states replace the child's own: own x=5, y=7
            // with a key x=20 gives x=20, y=7.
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
            auto fill = [&](auto member, double def) {
                bool any = false;
                for (auto& k : p.keys) any = any || (k.*member).has_value();
                // A value that no keyframe states stays empty in all of them. If one does, the
                // gaps are filled: with x unset at first, 10 on frame 5 and unset on frame 8, the
                // three keyframes get 0, 10 and 10.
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
        if (++depth_ > kMaxDepth) fail(prefix, "clips nested more than " + std::to_string(kMaxDepth) + " deep");
        // Undoes the increment on every way out after this point, so siblings do not add up:
        // depth_ counts the clips open around the current one, not the clips read so far.
        struct Leave {
            int& d;
            ~Leave() { --d; }
        } leave{depth_};
        keys(j, prefix, {"class", "frames", "labels", "stops", "children", "faces", "faceShape", "faceText", "faceLabels"});
        SymCtx sc;
        sc.def = std::make_shared<SymbolDef>();
        sc.def->file = file_;
        if (j.contains("class")) {
            sc.def->cls = str(j["class"], at(prefix, "class"));
            if (sc.def->cls.empty()) fail(at(prefix, "class"), "empty class name");
        }
        int explicitFrames = 0;
        if (j.contains("frames")) {
            explicitFrames = integer(j["frames"], at(prefix, "frames"));
            if (explicitFrames < 1) fail(at(prefix, "frames"), "a symbol has at least one frame");
        }
        if (j.contains("labels")) labels(j["labels"], at(prefix, "labels"), sc);

        // Faces: one frame each.
        std::vector<PlacementDraft> faceDrafts;
        size_t faceCount = 0;
        if (j.contains("faces")) faceCount = faces(j, prefix, sc, faceDrafts);
        else
            for (const char* k : {"faceShape", "faceText", "faceLabels"})
                if (j.contains(k)) fail(at(prefix, k), "only for a symbol with faces");

        StopDraft stops;
        // A symbol with faces stops on each frame unless "stops" is given, even as an empty array,
        // since the next line replaces the whole draft.
        stops.all = faceCount > 0 && !j.contains("stops");
        if (j.contains("stops")) stops = stopList(j["stops"], at(prefix, "stops"), sc);

        std::vector<PlacementDraft> drafts;
        if (j.contains("children")) drafts = children(j["children"], at(prefix, "children"), sc);

        sc.maxFrame = std::max(sc.maxFrame, int(faceCount));
        // Must follow the children, whose spans and keyframes may have raised maxFrame. From here
        // on sc does not change.
        sc.total = frameCount(sc, explicitFrames, faceCount, at(prefix, "frames"));
        sc.def->timeline = timeline(sc, stops, faceDrafts, drafts);
        return sc.def;
    }

    void labels(const json& l, const std::string& f, SymCtx& sc) const {
        if (l.is_object()) {
            for (auto it = l.begin(); it != l.end(); ++it)
                addLabel(sc, it.key(), integer(it.value(), at(f, it.key())), at(f, it.key()));
        } else if (l.is_array()) {
            for (size_t i = 0; i < l.size(); ++i) {
                std::string s = str(l[i], at(f, i));
                // In the array form the position is the frame and "" leaves a frame unlabelled:
                // ["up", "", "down"] puts up on 1 and down on 3. Skipped entries do not raise the
                // frame count.
                if (!s.empty()) addLabel(sc, s, int(i) + 1, at(f, i));
            }
        } else {
            fail(f, "expected an object of label -> frame or an array of labels");
        }
    }

    struct StopDraft {
        bool all = false;
        std::vector<FrameRef> frames;
    };
    StopDraft stopList(const json& s, const std::string& f, SymCtx& sc) const {
        StopDraft out;
        if (s.is_string() && s.get<std::string>() == "all") out.all = true;
        else if (s.is_array())
            for (size_t i = 0; i < s.size(); ++i) out.frames.push_back(frameRef(s[i], at(f, i), sc));
        else fail(f, "expected \"all\" or an array of frames");
        return out;
    }

    std::vector<PlacementDraft> children(const json& c, const std::string& f, SymCtx& sc) {
        if (!c.is_array()) fail(f, "expected an array of children");
        if (c.size() > size_t(kMaxChildren)) fail(f, "at most " + std::to_string(kMaxChildren) + " children in a symbol");
        std::vector<PlacementDraft> drafts;
        for (size_t i = 0; i < c.size(); ++i) drafts.push_back(child(c[i], at(f, i), sc));
        return drafts;
    }

    // The frame count: as given (then every label and face must fit), else the
    // highest frame any field names.
    int frameCount(const SymCtx& sc, int given, size_t faceCount, const std::string& field) const {
        // 0 can only mean that "frames" was left out, as parseSymbol refuses a given value below
        // 1. With a given count maxFrame is ignored; labels are checked below, and stops, spans
        // and keyframes are checked by resolve.
        if (!given) return sc.maxFrame;
        if (int(faceCount) > given)
            fail(field, std::to_string(faceCount) + " faces need at least " + std::to_string(faceCount) + " frames");
        for (auto& [label, f] : sc.labels)
            if (f > given)
                fail(sc.labelField.at(label), "label \"" + label + "\" on frame " + std::to_string(f) +
                                                  ", which does not exist (frames 1.." + std::to_string(given) + ")");
        return given;
    }

    // The timeline, once the frame count is known: faces below the children.
    TimelinePtr timeline(const SymCtx& sc, const StopDraft& stops, const std::vector<PlacementDraft>& faceDrafts,
                         const std::vector<PlacementDraft>& drafts) const {
        auto tl = std::make_shared<Timeline>();
        tl->totalFrames = sc.total;
        tl->labels = sc.labels;
        // Indexed by frame, with slot 0 unused. Going through flags makes the stop list ascending
        // and free of repeats, however the file orders them: [5, 2, 5] becomes 2, 5.
        std::vector<bool> stopsOn(size_t(sc.total) + 1, stops.all);
        for (auto& r : stops.frames) stopsOn[size_t(resolve(r, sc, false))] = true;
        for (int f = 1; f <= sc.total; ++f)
            if (stopsOn[size_t(f)]) tl->stops.push_back(f);
        for (auto& d : faceDrafts) tl->placements.push_back(finish(d, sc));
        for (auto& d : drafts) tl->placements.push_back(finish(d, sc));
        // The draft indices are matched to placements by offset, so the faces have to be pushed
        // first and one placement pushed per draft.
        checkInstanceNames(*tl, faceDrafts.size(), drafts);
        return tl;
    }

    // One instance name per frame (faces, the first `base` placements, have none).
    // The children of each name, in order of their first frame, until one starts
    // before the one before it has ended.
    void checkInstanceNames(const Timeline& tl, size_t base, const std::vector<PlacementDraft>& drafts) const {
        std::map<std::string, std::vector<size_t>> byName;
        for (size_t a = 0; a < drafts.size(); ++a)
            if (!tl.placements[base + a].name.empty()) byName[tl.placements[base + a].name].push_back(a);
        auto place = [&](size_t a) -> const Placement& { return tl.placements[base + a]; };
        for (auto& [name, uses] : byName) {
            std::stable_sort(uses.begin(), uses.end(), [&](size_t a, size_t b) { return place(a).first < place(b).first; });
            // Comparing neighbours is enough: the first overlap is refused, so the spans passed so
            // far are disjoint and the previous one ends last. Spans 1..4 and 5..9 may share a
            // name; 1..5 and 5..9 clash on frame 5.
            for (size_t k = 1; k < uses.size(); ++k) {
                size_t a = uses[k], prev = uses[k - 1];
                if (place(a).first > place(prev).last) continue;
                // The error is placed on whichever child comes later in the file and names the
                // earlier one, whatever the order of their spans.
                fail(at(drafts[std::max(a, prev)].field, "name"), "instance name \"" + name + "\" is already used on frame " +
                                                                      std::to_string(place(a).first) + " by " +
                                                                      drafts[std::min(a, prev)].field);
            }
        }
    }

    // Turns each face into up to three unnamed one-frame drafts, pushed in the order shape,
    // symbol, caption, and returns the number of faces, which is also the least number of frames.
    // Face labels are added here, so stops and children read afterwards can refer to them.
    size_t faces(const json& j, const std::string& prefix, SymCtx& sc, std::vector<PlacementDraft>& out) {
        const json& fs = j["faces"];
        std::string f = at(prefix, "faces");
        if (!fs.is_array() || fs.empty()) fail(f, "expected a non-empty array of faces");
        if (fs.size() > size_t(kMaxFaces)) fail(f, "at most " + std::to_string(kMaxFaces) + " faces");
        std::vector<ShapeItem> shape;
        if (j.contains("faceShape")) shape = shapeList(j["faceShape"], at(prefix, "faceShape"));
        TextSpec ts;
        ts.align = TextField::Align::Center;
        if (j.contains("faceText")) {
            ts = textSpec(j["faceText"], at(prefix, "faceText"), false);
            if (!ts.hasAlign) ts.align = TextField::Align::Center;
        }
        bool faceLabels = j.contains("faceLabels") && boolean(j["faceLabels"], at(prefix, "faceLabels"));
        // The text region: the faceText box, else the face shape's box.
        Rect region{0, 0, 100, 24, true};
        if (ts.hasBox) region = Rect{0, 0, ts.boxW, ts.boxH, true};
        else if (!shape.empty()) {
            Rect r;
            // Copied by value on purpose: the stroke is cleared only for measuring, and the shape
            // that gets drawn keeps its outline.
            for (ShapeItem it : shape) {
                it.stroke = Paint{};  // the box the face is drawn in, without its outline
                r.unite(it.box());
            }
            if (r.valid && r.w > 0 && r.h > 0) region = r;
        }
        // The height of one caption line, used to centre it vertically. Size 14 gives ceil(16.8) +
        // 4 = 21, so in a region 24 high the text starts 1.5 below the top. In a region 10 high
        // the box shrinks to 10 and the offset is held at 0.
        double lineH = std::ceil(ts.size * 1.2) + 4;
        for (size_t i = 0; i < fs.size(); ++i) {
            std::string ff = at(f, i);
            int frame = int(i) + 1;
            std::string caption, label, sym;
            std::optional<Paint> fill;
            if (fs[i].is_string()) {
                caption = text(fs[i], ff);
            } else {
                keys(fs[i], ff, {"text", "fill", "label", "symbol"});
                if (fs[i].contains("text")) caption = text(fs[i]["text"], at(ff, "text"));
                if (fs[i].contains("fill")) fill = paint(fs[i]["fill"], at(ff, "fill"));
                if (fs[i].contains("label")) label = str(fs[i]["label"], at(ff, "label"));
                if (fs[i].contains("symbol")) {
                    sym = str(fs[i]["symbol"], at(ff, "symbol"));
                    if (sym.empty()) fail(at(ff, "symbol"), "empty symbol name");
                }
            }
            // An explicit label wins over the caption, and a face with neither gets none. As
            // addLabel refuses one label on two frames, two faces with the same caption need
            // labels of their own when faceLabels is on.
            if (label.empty() && faceLabels) label = caption;
            if (!label.empty()) addLabel(sc, label, frame, ff);
            auto draft = [&](std::function<DisplayObject::Ptr()> make, double x, double y) {
                PlacementDraft d;
                d.field = ff;
                d.make = std::move(make);
                // Frames here start at 1, and a value other than 0 is what makes finish take the
                // fixed span.
                d.fixedFirst = d.fixedLast = frame;
                if (x != 0) d.own.x = x;
                if (y != 0) d.own.y = y;
                out.push_back(std::move(d));
            };
            if (!shape.empty() || fill) {
                std::vector<ShapeItem> items = shape;
                // Only reached without a shape when the face has a fill, which then colours a
                // plain rectangle the size of the text region. With a shape, the fill replaces
                // that of its first item and the rest keep theirs.
                if (items.empty()) {
                    ShapeItem r;
                    r.kind = ShapeItem::Kind::Rect;
                    r.x = region.x; r.y = region.y; r.w = region.w; r.h = region.h;
                    items.push_back(r);
                }
                if (fill) items[0].fill = *fill;
                draft(shapeMaker(std::move(items)), 0, 0);
            }
            if (!sym.empty()) {
                useSymbol(*sc.def, sym, 1);
                out_.useField.emplace(std::make_pair(symbol_, sym), at(ff, "symbol"));
                draft(symbolMaker(sym), 0, 0);
            }
            if (!caption.empty()) {
                TextSpec t = ts;
                t.text = caption;
                t.boxW = region.w;
                t.boxH = std::min(lineH, std::max(region.h, 1.0));
                draft(textMaker(t), region.x, region.y + std::max(0.0, (region.h - lineH) / 2));
            }
        }
        return fs.size();
    }

    int depth_ = 0;
    std::shared_ptr<Registry> reg_;
    FileArt out_;
};

}  // namespace

// Reports a document that parseStrictJson refused. A plain syntax error has no path and is thrown
// at once, which also keeps p.back() from running on an empty list.
void refuseDocument(const JsonDoc& doc, const std::string& file) {
    const std::vector<std::string>& p = doc.duplicate;
    if (p.empty()) throw ArtError(file + ": bad JSON: " + doc.error);
    const std::string& key = p.back();
    if (p.size() == 2 && p[0] == "symbols") refuse(file, "", "symbols." + key, "symbol \"" + key + "\" defined twice");
    // Named as the schema names fields: "symbol S: children[0].x".
    std::string symbol, field;
    size_t from = 0;
    if (p.size() > 2 && p[0] == "symbols") {
        symbol = p[1];
        from = 2;
    }
    // Puts a dot before each level except the first and the array indices. The path "symbols",
    // "S", "children", "[0]", "x" gives symbol S and field "children[0].x"; "texts", "a" gives no
    // symbol and "texts.a".
    for (size_t i = from; i < p.size(); ++i) field += (i > from && p[i].rfind('[', 0) != 0 ? "." : "") + p[i];
    refuse(file, symbol, field, doc.error);
}

// A fresh reader per file, so no state carries over from one to the next. The result is not in the
// library yet: parseFile adds it after checkLibrary.
FileArt readArt(const json& root, const std::shared_ptr<Registry>& reg, const std::string& file) {
    return SchemaReader(reg, file).read(root);
}

}  // namespace mh::art
