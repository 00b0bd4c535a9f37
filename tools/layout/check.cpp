#include "check.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <sstream>

#include "mh/file.h"
#include "mh/render.h"

namespace layout {

namespace {

using mh::DisplayObject;
using mh::Point;
using mh::Rect;

constexpr int kGrid = 10;          // samples per side over a control's box
// Controls covering most of the stage are backdrops (a page that takes every press),
// not buttons a player aims at; the shell band rule leaves them out.
constexpr double kBackdropShare = 0.6;
// The exception and code lists are written by hand; nothing near this size.
constexpr size_t kMaxListBytes = 1u << 20;
// A text changes a pixel by at least this much (0..255) where its ink shows.
constexpr int kInkDiff = 24;

bool pressable(const DisplayObject& o) {
    return o.buttonMode() || o.hasAnyHandler(mh::Ev::Press) || o.hasAnyHandler(mh::Ev::Release) ||
           o.hasAnyHandler(mh::Ev::Tap);
}

// Visible on the stage: it and every ancestor visible.
bool shown(const DisplayObject* o) {
    if (!o->onStage()) return false;
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

// Takes input: it is mouse-enabled and no ancestor switches its children off.
bool takesInput(const DisplayObject* o) {
    if (!o->mouseEnabled()) return false;
    for (const DisplayObject* p = o->parent(); p; p = p->parent())
        if (!p->mouseChildren()) return false;
    return true;
}

// A point on the object's hit area that no ancestor's mask cuts away.
bool onHitArea(const DisplayObject* o, Point p) {
    if (!o->hitTestPoint(p)) return false;
    for (const DisplayObject* a = o->parent(); a; a = a->parent())
        if (a->mask() && !a->mask()->hitTestPoint(p)) return false;
    return true;
}

double alphaChain(const DisplayObject* o) {
    double a = 1;
    for (; o; o = o->parent()) a *= o->alpha();
    return a;
}

const DisplayObject* commonAncestor(const DisplayObject* a, const DisplayObject* b) {
    for (const DisplayObject* p = a; p; p = p->parent())
        if (p->contains(b)) return p;
    return nullptr;
}

Rect intersect(const Rect& a, const Rect& b) {
    if (!a.intersects(b)) return {};
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0, true};
}

std::string fmt(double v, int prec = 1) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(prec);
    s << v;
    return s.str();
}

std::string quoted(const std::string& t) {
    std::string s = t.substr(0, 40);
    for (char& c : s)
        if (c == '\n') c = ' ';
    return "\"" + s + (t.size() > 40 ? "...\"" : "\"");
}

// Points of a grid over the box (cell centres).
std::vector<Point> grid(const Rect& r, int n) {
    std::vector<Point> out;
    if (!r.valid || r.w <= 0 || r.h <= 0) return out;
    int nx = std::clamp(int(std::ceil(r.w / 3)), 1, n), ny = std::clamp(int(std::ceil(r.h / 3)), 1, n);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) out.push_back({r.x + (i + 0.5) * r.w / nx, r.y + (j + 0.5) * r.h / ny});
    return out;
}

// ---- pixels ----

struct Image {
    int x0 = 0, y0 = 0, w = 0, h = 0;  // stage pixels covered
    std::vector<uint32_t> px;          // ARGB, premultiplied (opaque here: the stage is painted white first)
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

Image renderRegion(mh::Renderer& r, const mh::Stage& st, int x0, int y0, int w, int h) {
    Image img;
    img.x0 = x0; img.y0 = y0; img.w = w; img.h = h;
    img.px.assign(size_t(w) * size_t(h), 0);
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.px.data()),
                                                             CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -x0, -y0);
    r.draw(st, cr, int(st.stageWidth()), int(st.stageHeight()));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    return img;
}

double channelLin(double c) {
    // Channels come from 8-bit pixels and colours: a table of the 256 values.
    static const std::vector<double> table = [] {
        std::vector<double> t(256);
        for (int i = 0; i < 256; ++i) {
            double v = i / 255.0;
            t[size_t(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    int i = int(std::lround(std::clamp(c, 0.0, 1.0) * 255));
    return table[size_t(i)];
}

double luminance(double r, double g, double b) {
    return 0.2126 * channelLin(r) + 0.7152 * channelLin(g) + 0.0722 * channelLin(b);
}

void split(uint32_t c, double& r, double& g, double& b) {
    r = ((c >> 16) & 0xFF) / 255.0;
    g = ((c >> 8) & 0xFF) / 255.0;
    b = (c & 0xFF) / 255.0;
}

int maxDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int sh = 0; sh <= 16; sh += 8) d = std::max(d, std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)));
    return d;
}

// What of a text a player sees: the region of its box drawn with and without it,
// and the most it changes any pixel there.
struct Ink {
    Image with, without;
    int peak = 0;
};

Ink inkOf(mh::Renderer& r, const mh::Stage& st, mh::TextField& t, const Rect& boxStage) {
    Ink ink;
    int x0 = int(std::floor(boxStage.x)), y0 = int(std::floor(boxStage.y));
    int x1 = int(std::ceil(boxStage.right())), y1 = int(std::ceil(boxStage.bottom()));
    if (x1 <= x0 || y1 <= y0) return ink;
    ink.with = renderRegion(r, st, x0, y0, x1 - x0, y1 - y0);
    t.setVisible(false);
    ink.without = renderRegion(r, st, x0, y0, x1 - x0, y1 - y0);
    t.setVisible(true);
    for (size_t i = 0; i < ink.with.px.size(); ++i)
        ink.peak = std::max(ink.peak, maxDiff(ink.with.px[i], ink.without.px[i]));
    return ink;
}

// The runs of letters and digits of a text, upper case.
std::vector<std::string> words(const std::string& t) {
    std::vector<std::string> out(1);
    for (unsigned char c : t) {
        if (std::isalnum(c)) out.back() += char(std::toupper(c));
        else if (!out.back().empty()) out.emplace_back();
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// Does the text spell the code: some run of its words, joined, is the code's letters
// and digits ("3 6 9" and "3-6-9" spell 369, "1369" and the clock's "01:23" do not).
bool spells(const std::vector<std::string>& text, const std::string& code) {
    std::string want;
    for (const std::string& w : words(code)) want += w;
    if (want.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string run;
        for (size_t j = i; j < text.size() && run.size() < want.size(); ++j) run += text[j];
        if (run == want) return true;
    }
    return false;
}

// Does a paint put anything on the screen (a clear fill or an alpha-0 colour does not)?
bool paints(const mh::Paint& p) {
    return p.kind != mh::Paint::Kind::None && (p.kind != mh::Paint::Kind::Solid || p.alpha > 0.02);
}

// The box of what a player sees of an object on the stage: as drawnBox, but an object
// with no alpha left, a shape item drawn clear and a text's empty box add nothing (an
// invisible hit area above a card does not move the card's edge). Hidden parts and masks
// are left out, a masked part cut to its mask (a long text scrolled in its window).
Rect visibleBox(mh::Renderer& draw, const DisplayObject& o) {
    if (!o.visible() || o.alpha() <= 0.02) return {};
    Rect r;
    const mh::Matrix g = o.globalMatrix();
    if (auto* sh = dynamic_cast<const mh::Shape*>(&o)) {
        for (const mh::ShapeItem& it : sh->items()) {
            const bool stroke = paints(it.stroke) && it.strokeWidth > 0;
            if (!stroke && !(paints(it.fill) && it.kind != mh::ShapeItem::Kind::Line)) continue;
            if (Rect b = it.box(); b.valid) r.unite(g.apply(b));  // with half the line's width around it
        }
    } else if (auto* t = dynamic_cast<const mh::TextField*>(&o)) {
        if (Rect ink = t->text().empty() ? Rect{} : draw.textInk(*t); ink.valid) r = g.apply(ink);
    } else if (Rect own = o.ownBounds(); own.valid) {
        r = g.apply(own);
    }
    for (auto& c : o.children()) {
        bool isMask = c.get() == o.mask();
        for (auto& d : o.children()) isMask = isMask || d->mask() == c.get();
        if (!isMask) r.unite(visibleBox(draw, *c));
    }
    return o.mask() ? intersect(r, o.mask()->bounds(nullptr)) : r;
}

// Horizontal distance from x to the box (0 within it).
double gapTo(const Rect& r, double x) { return std::max({0.0, r.x - x, x - r.right()}); }

// ---- the walk ----

struct Walk {
    const Screen& s;
    const Limits& lim;
    std::vector<Finding> out;
    std::vector<DisplayObject*> controls;
    std::vector<mh::TextField*> texts;
    std::vector<DisplayObject*> cards;  // what a page shows (its close-up, scene, overlay) and panels with controls
    Rect homeBox;  // the shell's home button on the stage
    std::map<const DisplayObject*, bool> panels;
    mh::Renderer draw{};  // keeps text layouts and images from one check to the next

    void collect(DisplayObject* o) {
        if (!o->visible()) return;
        if (auto* t = dynamic_cast<mh::TextField*>(o)) {
            if (!t->text().empty()) texts.push_back(t);
        }
        if (o != s.game && pressable(*o) && takesInput(o)) controls.push_back(o);
        if (o != s.game && !pressable(*o) && !dynamic_cast<mh::TextField*>(o) && (o->parent() == s.game || panel(o)))
            cards.push_back(o);
        for (auto& c : o->children()) collect(c.get());
    }

    void add(const DisplayObject* o, std::string rule, std::string detail) {
        out.push_back({s.name, objectPath(o), std::move(rule), std::move(detail)});
    }

    Rect stageRect() const { return {0, 0, s.stage->stageWidth(), s.stage->stageHeight(), true}; }

    bool backdrop(const DisplayObject* o) const {
        Rect r = intersect(o->bounds(nullptr, true), stageRect());
        return r.valid && r.w * r.h >= kBackdropShare * stageRect().w * stageRect().h;
    }

    // A panel drawn over the page (the drop-down panel, a zoom page) carries
    // controls of its own: its background covers what lies under it on purpose.
    bool panel(const DisplayObject* q) {
        auto [it, fresh] = panels.try_emplace(q, false);
        if (!fresh) return it->second;
        bool any = false;
        for (auto& c : q->children()) any = any || (c->visible() && pressable(*c)) || panel(c.get());
        return panels[q] = any;
    }

    // Does a press at p land on an overlay that covers most of the stage (a pause
    // screen, the walkthrough scroller) drawn over `o`? What lies under such an
    // overlay is out of play while it is up.
    bool underOverlay(const DisplayObject* o, Point p) const {
        DisplayObject* t = s.stage->hitTarget(p);
        if (!t || o->contains(t)) return false;
        const DisplayObject* common = commonAncestor(t, o);
        for (const DisplayObject* q = t; q && q != common; q = q->parent())
            if (backdrop(q)) return true;
        return false;
    }

    void checkControl(DisplayObject* o) {
        Rect box = intersect(o->bounds(nullptr, true), stageRect());
        if (!box.valid) return;
        int hits = 0, covered = 0, underBanner = 0, underHome = 0;
        const DisplayObject* by = nullptr;
        for (Point p : grid(box, kGrid)) {
            if (!onHitArea(o, p)) continue;
            ++hits;
            if (lim.banner.contains(p)) ++underBanner;
            if (homeBox.contains(p) && s.home->hitTestPoint(p)) ++underHome;
            DisplayObject* t = s.stage->hitTarget(p);
            if (!t || o->contains(t)) continue;
            // Something else takes the press: an overlay over most of the stage puts
            // the control out of play; another control or a panel with controls of
            // its own lies over it on purpose; anything else is decoration in the way.
            const DisplayObject* common = commonAncestor(t, o);
            bool overlay = false, control = false;
            for (const DisplayObject* q = t; q && q != common; q = q->parent()) {
                overlay = overlay || backdrop(q);
                control = control || pressable(*q) || panel(q);
            }
            if (overlay) return;
            if (control) continue;
            ++covered;
            if (!by) by = t;
        }
        if (covered > 0) {
            std::string what = objectPath(by);
            if (auto* tf = dynamic_cast<const mh::TextField*>(by)) what += " (text " + quoted(tf->text()) + ")";
            else if (by->contains(o)) what += " (a shape of that clip drawn over it)";
            add(o, "covered", "a press on " + std::to_string(covered) + " of " + std::to_string(hits) +
                                  " points reaches " + what + " instead");
        }
        // The shell band: its controls sit above the game.
        if (backdrop(o)) return;
        if (underBanner) add(o, "under-banner", "control reaches into the banner band (240..560 x 0..50)");
        if (underHome) add(o, "under-home", "control lies under the shell's home button");
    }

    // What a page shows (a close-up's card, a scene's content, an overlay such as the
    // walkthrough text) and a panel with controls of its own show their outline whole:
    // no edge of what a player sees of them runs under the banner band or the home
    // button, which would cut it. Measured on what shows (visibleBox): an invisible
    // hit area or a lid faded out does not count. An edge on the stage's border is none
    // (a screen dimmed whole runs on under the shell's band), and art without controls
    // that hangs from the stage's top is the room running on under the band. A text is
    // held to the band by its ink (checkText).
    void checkCard(DisplayObject* o) {
        if (alphaChain(o) <= 0.02) return;
        const Rect st = stageRect();
        const Rect r = intersect(visibleBox(draw, *o), st);
        if (!r.valid) return;
        if (!panel(o) && r.y <= st.y + 0.5) return;
        // The edges not on the stage's border, each as a thin box.
        std::vector<Rect> edges;
        if (r.y > st.y + 0.5) edges.push_back({r.x, r.y, r.w, 1, true});
        if (r.bottom() < st.bottom() - 0.5) edges.push_back({r.x, r.bottom() - 1, r.w, 1, true});
        if (r.x > st.x + 0.5) edges.push_back({r.x, r.y, 1, r.h, true});
        if (r.right() < st.right() - 0.5) edges.push_back({r.right() - 1, r.y, 1, r.h, true});
        bool inBanner = false, inHome = false;
        for (const Rect& e : edges) {
            inBanner = inBanner || intersect(e, lim.banner).valid;
            inHome = inHome || (homeBox.valid && intersect(e, homeBox).valid);
        }
        const std::string box = "its edge (" + fmt(r.x, 0) + "," +
                                fmt(r.y, 0) + " " + fmt(r.w, 0) + "x" + fmt(r.h, 0) + ")";
        if (inBanner) add(o, "under-banner", box + " runs in the banner band (240..560 x 0..50)");
        if (inHome) add(o, "under-home", box + " runs under the shell's home button");
    }

    void checkText(mh::TextField* t) {
        mh::Matrix g = t->globalMatrix();
        double scaleY = std::hypot(g.c, g.d);
        double px = t->size() * scaleY;
        double a = alphaChain(t);
        if (a <= 0.02) return;
        Rect boxStage = intersect(g.apply(Rect{0, 0, t->boxWidth(), t->boxHeight(), true}), stageRect());
        if (!boxStage.valid || underOverlay(t, boxStage.centre())) return;

        Ink ink = inkOf(draw, *s.stage, *t, boxStage);
        if (ink.peak < kInkDiff) return;  // hidden behind something, or drawn in the colour behind it
        const Image &with = ink.with, &without = ink.without;
        const int peak = ink.peak, x0 = with.x0, y0 = with.y0, w = with.w, h = with.h;

        std::string what = quoted(t->text());
        if (px < lim.minGlyphPx - 1e-6)
            add(t, "small-text", what + " is " + fmt(px) + " px high on the stage (at least " + fmt(lim.minGlyphPx, 0) + ")");

        Rect laid = draw.textInk(*t);  // as the renderer lays it out and places it
        if (laid.valid && (laid.x < -0.5 || laid.y < -0.5 || laid.right() > t->boxWidth() + 0.5 ||
                           laid.bottom() > t->boxHeight() + 0.5))
            add(t, "ink-outside-box", what + " ink " + fmt(laid.x) + "," + fmt(laid.y) + " " + fmt(laid.w) + "x" +
                                          fmt(laid.h) + " outside its box " + fmt(t->boxWidth(), 0) + "x" +
                                          fmt(t->boxHeight(), 0));

        // Contrast at the ink's core: the pixels the text changes most.
        double tr, tg, tb;
        split(t->color(), tr, tg, tb);
        std::vector<double> ratios;
        bool inBanner = false, inHome = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t cw = with.at(x, y), cb = without.at(x, y);
                int d = maxDiff(cw, cb);
                if (d < kInkDiff) continue;
                Point p{x0 + x + 0.5, y0 + y + 0.5};
                inBanner = inBanner || lim.banner.contains(p);
                inHome = inHome || homeBox.contains(p);
                if (d * 2 < peak) continue;
                double br, bg, bb;
                split(cb, br, bg, bb);
                double er = a * tr + (1 - a) * br, eg = a * tg + (1 - a) * bg, eb = a * tb + (1 - a) * bb;
                double l1 = luminance(er, eg, eb), l2 = luminance(br, bg, bb);
                ratios.push_back((std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05));
            }
        if (!ratios.empty()) {
            std::nth_element(ratios.begin(), ratios.begin() + long(ratios.size() / 2), ratios.end());
            double median = ratios[ratios.size() / 2];
            bool large = px >= lim.largePx || (t->bold() && px >= lim.largeBoldPx);
            double need = large ? lim.largeContrast : lim.contrast;
            if (median < need)
                add(t, "contrast", what + " contrast " + fmt(median, 2) + ":1 against what lies behind it (at least " +
                                       fmt(need, 1) + ":1)");
        }
        if (inBanner) add(t, "under-banner", what + " lies in the banner band (240..560 x 0..50)");
        if (inHome) add(t, "under-home", what + " lies under the shell's home button");
    }

    // Does a text with letters show on the item (its name plate or heading)?
    static bool named(const DisplayObject* o) {
        if (!o->visible() || o->alpha() <= 0.02) return false;
        if (auto* t = dynamic_cast<const mh::TextField*>(o))
            return std::any_of(t->text().begin(), t->text().end(), [](unsigned char c) { return std::isalpha(c); });
        return std::any_of(o->children().begin(), o->children().end(), [](auto& c) { return named(c.get()); });
    }

    // The bar's window masks its strip: an item may be cut only where an arrow stands
    // at the window's edge. A window edge with no arrow there cuts an item scrolled
    // over it in the middle of the bar, with empty bar beside it.
    void checkBar() {
        const Bar& b = s.bar;
        DisplayObject* win = b.strip ? b.strip->mask() : nullptr;
        if (!win || !shown(b.strip)) return;
        const Rect w = win->bounds(nullptr);  // the mask is drawn clear: its whole box
        if (!w.valid) return;
        auto gap = [&](DisplayObject* arrow, double x) {
            Rect r = arrow && shown(arrow) ? arrow->bounds(nullptr, true) : Rect{};
            return r.valid ? gapTo(r, x) : std::numeric_limits<double>::infinity();
        };
        const bool leftOk = gap(b.left, w.x) <= lim.arrowGap, rightOk = gap(b.right, w.right()) <= lim.arrowGap;
        bool items = false;
        for (int i = 1; i < b.strip->numChildren(); ++i) {
            DisplayObject* it = b.strip->childAt(i);
            Rect r = it->visible() ? it->bounds(nullptr, true) : Rect{};
            if (!r.valid || !intersect(r, w).valid) continue;
            items = true;
            std::string cut;
            if (r.x < w.x - 0.5 && !leftOk) cut = "on the left at x " + fmt(w.x, 0);
            if (r.right() > w.right() + 0.5 && !rightOk) cut = "on the right at x " + fmt(w.right(), 0);
            if (r.y < w.y - 0.5 || r.bottom() > w.bottom() + 0.5) cut = "at the window's top or bottom";
            if (!cut.empty()) add(it, "bar-cut", "the item is cut " + cut + ", where no arrow stands");
            if (!named(it)) add(it, "bar-unnamed", "the item shows no name in the bar");
        }
        if (!items || (leftOk && rightOk)) return;
        std::string edges;
        for (auto [ok, side, x, arrow] : {std::tuple{leftOk, "left", w.x, b.left},
                                          std::tuple{rightOk, "right", w.right(), b.right}}) {
            if (ok) continue;
            double d = gap(arrow, x);
            edges += std::string(edges.empty() ? "" : ", its ") + side + " edge at x " + fmt(x, 0) + " " +
                     (std::isfinite(d) ? fmt(d, 0) + " px from the " + side + " arrow" : std::string("with no arrow"));
        }
        add(win, "bar-cut", "the window has its " + edges + ": an item scrolled there is cut in the middle of the bar");
    }
};

}  // namespace

std::string objectPath(const DisplayObject* o) {
    std::vector<std::string> parts;
    for (; o && o->parent(); o = o->parent()) {
        if (!o->name().empty()) parts.push_back(o->name());
        else if (!o->symbolName().empty()) parts.push_back("@" + o->symbolName());
        else parts.push_back("#" + std::to_string(o->parent()->childIndex(o)));
    }
    std::string s;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) s += (s.empty() ? "" : "/") + *it;
    return s;
}

double contrastRatio(uint32_t a, uint32_t b) {
    double r, g, bl;
    split(a, r, g, bl);
    double la = luminance(r, g, bl);
    split(b, r, g, bl);
    double lb = luminance(r, g, bl);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<Finding> checkScreen(const Screen& s, const Limits& lim) {
    Walk w{s, lim, {}, {}, {}, {}, {}, {}};
    if (!s.stage || !s.game || !shown(s.game)) return {};
    w.collect(s.game);
    if (s.home && shown(s.home)) w.homeBox = s.home->bounds(nullptr, true);
    for (DisplayObject* c : w.controls) w.checkControl(c);
    for (DisplayObject* c : w.cards) w.checkCard(c);
    // Text is measured with the shell's own overlays (home button, banner layer)
    // hidden, so what lies under them is seen and reported as such.
    std::vector<std::pair<DisplayObject*, bool>> hidden;
    auto hide = [&](DisplayObject* o) {
        if (!o || !o->visible()) return;
        hidden.push_back({o, true});
        o->setVisible(false);
    };
    hide(s.home);
    for (auto& c : s.stage->children())
        if (!c->contains(s.game)) hide(c.get());
    for (mh::TextField* t : w.texts)
        if (shown(t)) w.checkText(t);
    for (auto& [o, v] : hidden) o->setVisible(v);
    w.checkBar();
    return w.out;
}

std::vector<Finding> checkCodes(const Screen& s, const std::vector<Code>& codes, const std::string& page,
                                const DisplayObject* exempt, const Limits& lim) {
    std::vector<Finding> out;
    if (!s.stage || !s.game || !shown(s.game)) return out;
    mh::Renderer draw;
    const Rect stage{0, 0, s.stage->stageWidth(), s.stage->stageHeight(), true};
    std::function<void(DisplayObject*)> walk = [&](DisplayObject* o) {
        if (!o->visible() || o == exempt) return;
        for (auto& c : o->children()) walk(c.get());
        auto* t = dynamic_cast<mh::TextField*>(o);
        if (!t || alphaChain(t) <= 0.02) return;
        const std::vector<std::string> text = words(t->text());
        mh::Matrix g = t->globalMatrix();
        if (text.empty() || t->size() * std::hypot(g.c, g.d) < lim.legiblePx) return;
        for (const Code& c : codes) {
            if (c.screen == page || !spells(text, c.code)) continue;
            Rect box = intersect(g.apply(Rect{0, 0, t->boxWidth(), t->boxHeight(), true}), stage);
            if (!box.valid || inkOf(draw, *s.stage, *t, box).peak < kInkDiff) return;
            out.push_back({s.name, objectPath(t), "code-before-clue",
                           quoted(t->text()) + " spells the code " + c.code + ", whose clue is " +
                               (c.screen.empty() ? "something done, not a screen" : "the screen " + c.screen)});
        }
    };
    walk(s.game);
    return out;
}

// ---- exceptions ----

bool globMatch(const std::string& p, const std::string& t) {
    size_t pi = 0, ti = 0, star = std::string::npos, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ti;
        } else if (pi < p.size() && p[pi] == t[ti]) {
            ++pi;
            ++ti;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

namespace {

// Reads a hand-written list: one entry of `n` words a line, '#' starting a comment.
// Calls `take` with the words and the line number; false (and `error`) on a mistake.
bool readList(const std::string& file, size_t n, const std::string& form, std::string& error,
              const std::function<void(std::vector<std::string>&, int)>& take) {
    mh::FileRead f = mh::readRegularFile(file, kMaxListBytes);
    if (!f.ok()) {
        error = file + ": cannot read: " + f.error;
        return false;
    }
    std::istringstream in(f.bytes);
    std::string line;
    for (int no = 1; std::getline(in, line); ++no) {
        if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
        std::istringstream ws(line);
        std::vector<std::string> w;
        for (std::string x; ws >> x;) w.push_back(x);
        if (w.empty()) continue;
        if (w.size() != n) {
            error = file + ":" + std::to_string(no) + ": expected " + form;
            return false;
        }
        take(w, no);
    }
    return true;
}

}  // namespace

std::vector<Exception> loadExceptions(const std::string& file, std::string& error) {
    std::vector<Exception> out;
    bool ok = readList(file, 4, "GAME SCREEN PATH RULE", error,
                       [&](std::vector<std::string>& w, int no) { out.push_back({w[0], w[1], w[2], w[3], no}); });
    return ok ? out : std::vector<Exception>{};
}

std::vector<Code> loadCodes(const std::string& file, std::string& error) {
    std::vector<Code> out;
    bool ok = readList(file, 3, "GAME CODE SCREEN", error, [&](std::vector<std::string>& w, int no) {
        out.push_back({w[0], w[1], w[2] == "-" ? "" : w[2], no});
    });
    return ok ? out : std::vector<Code>{};
}

std::vector<Code> codesOf(const std::vector<Code>& all, const std::string& game) {
    std::vector<Code> out;
    for (const Code& c : all)
        if (c.game == game) out.push_back(c);
    return out;
}

bool excused(const std::vector<Exception>& ex, const std::string& game, const Finding& f) {
    for (auto& e : ex)
        if (globMatch(e.game, game) && globMatch(e.screen, f.screen) && globMatch(e.path, f.path) &&
            globMatch(e.rule, f.rule))
            return true;
    return false;
}

}  // namespace layout
