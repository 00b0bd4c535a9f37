// Cairo renderer: the display list to pixels. Shapes and gradients by cairo, text by
// pango, alpha by groups, masks by clipping, glow by a blurred silhouette. Text layouts
// and glow images are cached per object between frames.
#include "mh/render.h"

#include <cairo.h>
#include <dlfcn.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "mh/display.h"
#include "mh/stage.h"

namespace mh {

namespace {

constexpr double kTextGutter = 2;  // text sits this far inside its box

cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

cairo_matrix_t ctmOf(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return m;
}

struct DevBox {
    double x0, y0, x1, y1;
};

// The device-space box around a box in the user space of `m`.
DevBox deviceBox(const cairo_matrix_t& m, const Rect& r) {
    DevBox b{1e300, 1e300, -1e300, -1e300};
    for (double x : {r.x, r.right()})
        for (double y : {r.y, r.bottom()}) {
            double dx = x, dy = y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            b.x0 = std::min(b.x0, dx); b.x1 = std::max(b.x1, dx);
            b.y0 = std::min(b.y0, dy); b.y1 = std::max(b.y1, dy);
        }
    return b;
}

// A device coordinate as a whole pixel and sixteenths of a pixel (0..15).
struct Snapped {
    double whole, sixteenths;
};
Snapped snap16(double v) {
    double w = std::floor(v), q = std::round((v - w) * 16);
    if (q >= 16) { w += 1; q = 0; }
    return {w, q};
}

void rgb(uint32_t c, double& r, double& g, double& b) {
    r = ((c >> 16) & 0xFF) / 255.0;
    g = ((c >> 8) & 0xFF) / 255.0;
    b = (c & 0xFF) / 255.0;
}

// ---- hashing of what an object draws (glow cache keys) ----
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    void d(double v) { bytes(&v, sizeof v); }
    void u(uint64_t v) { bytes(&v, sizeof v); }
    void s(const std::string& v) { u(v.size()); bytes(v.data(), v.size()); }
    void paint(const Paint& p) {
        u(uint64_t(p.kind));
        if (p.kind == Paint::Kind::None) return;
        u(p.color); d(p.alpha); d(p.x0); d(p.y0); d(p.x1); d(p.y1); d(p.r);
        for (auto& st : p.stops) { d(st.offset); u(st.color); d(st.alpha); }
    }
};

void hashContent(const DisplayObject& o, Hash& h, bool root) {
    if (!root) {
        Matrix m = o.localMatrix();
        h.d(m.a); h.d(m.b); h.d(m.c); h.d(m.d); h.d(m.tx); h.d(m.ty);
        h.d(o.alpha());
    }
    h.u(o.visible());
    if (!o.visible()) return;
    if (auto* s = dynamic_cast<const Shape*>(&o)) {
        h.u(s->items.size());
        for (auto& it : s->items) {
            h.u(uint64_t(it.kind));
            h.d(it.x); h.d(it.y); h.d(it.w); h.d(it.h); h.d(it.radius); h.d(it.strokeWidth);
            for (auto& p : it.points) { h.d(p.x); h.d(p.y); }
            for (auto& c : it.path) { h.u(uint64_t(c.op)); h.bytes(c.v, sizeof c.v); }
            h.paint(it.fill);
            h.paint(it.stroke);
        }
    } else if (auto* t = dynamic_cast<const TextField*>(&o)) {
        h.s(t->text); h.s(t->font); h.d(t->size); h.u(t->color); h.u(t->bold);
        h.u(uint64_t(t->align)); h.d(t->boxWidth); h.d(t->boxHeight); h.u(t->wrap);
    }
    if (o.glow()) {
        const Glow& g = *o.glow();
        h.u(g.color); h.d(g.alpha); h.d(g.blurX); h.d(g.blurY); h.d(g.strength); h.u(uint64_t(g.quality)); h.u(g.inner);
    }
    h.u(o.children().size());
    for (auto& c : o.children()) hashContent(*c, h, false);
}

// ---- caches ----
struct LayoutEntry {
    std::weak_ptr<const DisplayObject> who;
    uint64_t sig = 0;
    PangoLayout* layout = nullptr;
    double width = 0;  // logical width in pixels
    uint64_t used = 0;
};

struct GlowEntry {
    std::weak_ptr<const DisplayObject> who;
    uint64_t sig = 0;
    cairo_surface_t* surf = nullptr;
    int dx = 0, dy = 0;  // surface origin relative to the object's whole-pixel position
    uint64_t used = 0;
};

// A leaf (shape or text) drawn into an image and blitted while it stays the same.
struct RasterEntry {
    std::weak_ptr<const DisplayObject> who;
    uint64_t sig = 0;      // what the image shows
    cairo_surface_t* surf = nullptr;
    int dx = 0, dy = 0;
    uint64_t used = 0;
};

struct Caches {
    PangoContext* pango = nullptr;
    std::unordered_map<const DisplayObject*, LayoutEntry> layouts;
    std::unordered_map<uint64_t, GlowEntry> glows;  // by object and scale
    std::unordered_map<uint64_t, RasterEntry> rasters;  // by object and scale
    uint64_t generation = 0;

    Caches() {
        pango = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // Unhinted metrics: a layout is the same at every scale, so it is made once.
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(pango, fo);
        cairo_font_options_destroy(fo);
    }
    ~Caches() {
        for (auto& [k, e] : layouts) g_object_unref(e.layout);
        for (auto& [k, e] : glows) cairo_surface_destroy(e.surf);
        for (auto& [k, e] : rasters)
            if (e.surf) cairo_surface_destroy(e.surf);
        g_object_unref(pango);
        // Hand back what pango, cairo and fontconfig keep for the process, so leak
        // checkers see a clean exit. Pango's fontconfig start-up thread holds the
        // font map for a while; when it still does, it frees the map's fonts itself
        // later, and resetting cairo's data under it would crash: then leave it be.
        PangoFontMap* map = pango_cairo_font_map_get_default();
        g_object_ref(map);
        pango_cairo_font_map_set_default(nullptr);
        bool last = G_OBJECT(map)->ref_count == 1;
        g_object_unref(map);
        if (!last) return;
        cairo_debug_reset_static_data();
        if (auto fini = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini"))) fini();
    }
    Caches(const Caches&) = delete;
    Caches& operator=(const Caches&) = delete;

    // Drops entries of objects that are gone or were not drawn for a while.
    void sweep() {
        ++generation;
        if (generation % 64) return;
        auto old = [&](uint64_t used) { return generation - used > 256; };
        for (auto it = layouts.begin(); it != layouts.end();) {
            if (it->second.who.expired() || old(it->second.used)) {
                g_object_unref(it->second.layout);
                it = layouts.erase(it);
            } else ++it;
        }
        for (auto it = glows.begin(); it != glows.end();) {
            if (it->second.who.expired() || old(it->second.used)) {
                cairo_surface_destroy(it->second.surf);
                it = glows.erase(it);
            } else ++it;
        }
        for (auto it = rasters.begin(); it != rasters.end();) {
            if (it->second.who.expired() || old(it->second.used)) {
                if (it->second.surf) cairo_surface_destroy(it->second.surf);
                it = rasters.erase(it);
            } else ++it;
        }
    }
};

Caches& caches() {
    static Caches c;
    return c;
}

// Is this cache entry still about this very object (not a new one at the same address)?
bool same(const std::weak_ptr<const DisplayObject>& w, const DisplayObject& o) {
    auto p = w.lock();
    return p && p.get() == &o;
}

// The text's layout, made again only when what it depends on changed.
LayoutEntry& layoutOf(const TextField& t) {
    Caches& cc = caches();
    Hash h;
    h.s(t.text); h.s(t.font); h.d(t.size); h.u(t.bold); h.u(uint64_t(t.align)); h.u(t.wrap);
    if (t.wrap) h.d(t.boxWidth);
    LayoutEntry& e = cc.layouts[&t];
    if (e.layout && e.sig == h.h && same(e.who, t)) return e;
    if (!e.layout) e.layout = pango_layout_new(cc.pango);
    e.who = t.weak_from_this();
    e.sig = h.h;
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, t.font.c_str());
    pango_font_description_set_weight(fd, t.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(fd, std::max(1.0, t.size) * PANGO_SCALE);
    pango_layout_set_font_description(e.layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(e.layout, t.text.c_str(), -1);
    pango_layout_set_alignment(e.layout, t.align == TextField::Align::Center ? PANGO_ALIGN_CENTER
                                         : t.align == TextField::Align::Right ? PANGO_ALIGN_RIGHT
                                                                               : PANGO_ALIGN_LEFT);
    if (t.wrap) {
        pango_layout_set_width(e.layout, int(std::max(1.0, t.boxWidth - 2 * kTextGutter) * PANGO_SCALE));
        pango_layout_set_wrap(e.layout, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(e.layout, -1);
    }
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(e.layout, &ink, &logical);
    e.width = logical.width;
    return e;
}


// Where the layout's left edge stands in the field: a line that is not wrapped is
// aligned in the box by its own width.
double textX(const TextField& t, double width) {
    double x = kTextGutter;
    if (!t.wrap) {
        double room = t.boxWidth - 2 * kTextGutter;
        if (t.align == TextField::Align::Center) x += (room - width) / 2;
        else if (t.align == TextField::Align::Right) x += room - width;
    }
    return x;
}

// ---- box blur of an 8-bit alpha image ----
void blurLine(uint8_t* p, int n, int step, int r, std::vector<int>& tmp) {
    if (r <= 0 || n <= 1) return;
    tmp.resize(size_t(n));
    for (int i = 0; i < n; ++i) tmp[size_t(i)] = p[i * step];
    int win = 2 * r + 1;
    int sum = 0;
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? tmp[size_t(i)] : 0;
    for (int i = 0; i < n; ++i) {
        p[i * step] = uint8_t(sum / win);
        int add = i + r + 1, sub = i - r;
        if (add < n) sum += tmp[size_t(add)];
        if (sub >= 0) sum -= tmp[size_t(sub)];
    }
}

void boxBlur(uint8_t* data, int w, int h, int stride, int rx, int ry, int passes) {
    std::vector<int> tmp;
    for (int q = 0; q < passes; ++q) {
        if (rx > 0)
            for (int y = 0; y < h; ++y) blurLine(data + y * stride, w, 1, rx, tmp);
        if (ry > 0)
            for (int x = 0; x < w; ++x) blurLine(data + x, h, stride, ry, tmp);
    }
}

// ---- the renderer ----
class Renderer {
public:
    Renderer(cairo_t* cr, int devW, int devH) : cr_(cr), devW_(devW), devH_(devH) {
        // Leaves wholly outside the clip (the damaged region) are skipped.
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_clip_extents(cr_, &clipX0_, &clipY0_, &clipX1_, &clipY1_);
        cairo_restore(cr_);
    }

    void draw(const DisplayObject& o, double alphaMul = 1) {
        if (!o.visible() || o.alpha() <= 0 || alphaMul <= 0) return;
        if (o.isMask()) return;
        cairo_save(cr_);
        // The blur's step is in the parent's space: taken to device space before
        // the object's own transform.
        bool blur = o.motionBlur() > 0 && motionOf(o);
        cairo_matrix_t m = toCairo(o.localMatrix());
        cairo_transform(cr_, &m);
        if (o.mask()) clipToMask(o, *o.mask());
        double a = o.alpha() * alphaMul;
        if (blur) blur = blurReach(o);
        if (o.glow() || blur || (a < 1 && !isSimpleLeaf(o))) {
            Rect box = o.bounds(&o, true);
            if (box.valid) {
                double pad = blur ? o.motionBlur() + 2 : 2;
                if (o.glow()) pad += o.glow()->reach();
                clipToDeviceBox(box, pad, blur ? blurDX_ : 0, blur ? blurDY_ : 0);
                cairo_push_group(cr_);
                if (o.glow() && !o.glow()->inner) paintGlow(o);
                body(o, 1);
                if (o.glow() && o.glow()->inner) paintGlow(o);
                cairo_pattern_t* pat = cairo_pop_group(cr_);
                if (blur) smear(pat, a);
                else {
                    cairo_set_source(cr_, pat);
                    cairo_paint_with_alpha(cr_, a);
                }
                cairo_pattern_destroy(pat);
            }
        } else {
            body(o, a);
        }
        cairo_restore(cr_);
    }

private:
    static bool isSimpleLeaf(const DisplayObject& o) {
        if (!o.children().empty()) return false;
        if (auto* s = dynamic_cast<const Shape*>(&o)) return s->items.size() <= 1;
        return dynamic_cast<const TextField*>(&o) != nullptr;
    }

    // The object's own drawing and its children, in the current (object) space.
    void body(const DisplayObject& o, double a) {
        if (auto* s = dynamic_cast<const Shape*>(&o)) drawShape(*s, a);
        else if (auto* t = dynamic_cast<const TextField*>(&o)) drawText(*t, a);
        for (auto& c : o.children()) draw(*c, a);
    }

    // Does the local box lie (partly) on the target?
    bool onTarget(const Rect& r, double pad = 0) const {
        if (!r.valid) return false;
        auto [x0, y0, x1, y1] = deviceBox(ctmOf(cr_), r);
        return x1 >= clipX0_ - pad && y1 >= clipY0_ - pad && x0 <= clipX1_ + pad && y0 <= clipY1_ + pad;
    }

    // ---- shapes ----
    void path(const ShapeItem& it) {
        switch (it.kind) {
            case ShapeItem::Kind::Rect: cairo_rectangle(cr_, it.x, it.y, it.w, it.h); break;
            case ShapeItem::Kind::RoundRect: {
                double x = std::min(it.x, it.x + it.w), y = std::min(it.y, it.y + it.h);
                double w = std::fabs(it.w), h = std::fabs(it.h);
                double r = std::clamp(it.radius, 0.0, std::min(w, h) / 2);
                if (r <= 0) { cairo_rectangle(cr_, x, y, w, h); break; }
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
                cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
                cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
                cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr_);
                break;
            }
            case ShapeItem::Kind::Ellipse: {
                double rx = std::fabs(it.w) / 2, ry = std::fabs(it.h) / 2;
                if (rx <= 0 || ry <= 0) break;
                cairo_save(cr_);
                cairo_translate(cr_, it.x + it.w / 2, it.y + it.h / 2);
                cairo_scale(cr_, rx, ry);
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
                cairo_close_path(cr_);
                cairo_restore(cr_);
                break;
            }
            case ShapeItem::Kind::Polygon:
                for (size_t i = 0; i < it.points.size(); ++i) {
                    if (i == 0) cairo_move_to(cr_, it.points[i].x, it.points[i].y);
                    else cairo_line_to(cr_, it.points[i].x, it.points[i].y);
                }
                if (!it.points.empty()) cairo_close_path(cr_);
                break;
            case ShapeItem::Kind::Path:
                for (auto& c : it.path) {
                    switch (c.op) {
                        case PathCmd::Op::Move: cairo_move_to(cr_, c.v[0], c.v[1]); break;
                        case PathCmd::Op::Line: cairo_line_to(cr_, c.v[0], c.v[1]); break;
                        case PathCmd::Op::Quad: {
                            double x0 = c.v[0], y0 = c.v[1];
                            if (cairo_has_current_point(cr_)) cairo_get_current_point(cr_, &x0, &y0);
                            cairo_curve_to(cr_, x0 + 2.0 / 3 * (c.v[0] - x0), y0 + 2.0 / 3 * (c.v[1] - y0),
                                           c.v[2] + 2.0 / 3 * (c.v[0] - c.v[2]), c.v[3] + 2.0 / 3 * (c.v[1] - c.v[3]),
                                           c.v[2], c.v[3]);
                            break;
                        }
                        case PathCmd::Op::Cubic: cairo_curve_to(cr_, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]); break;
                        case PathCmd::Op::Close: cairo_close_path(cr_); break;
                    }
                }
                break;
            case ShapeItem::Kind::Line:
                cairo_move_to(cr_, it.x, it.y);
                cairo_line_to(cr_, it.w, it.h);
                break;
        }
    }

    void source(const Paint& p, double a) {
        if (p.kind == Paint::Kind::Solid) {
            double r, g, b;
            rgb(p.color, r, g, b);
            cairo_set_source_rgba(cr_, r, g, b, p.alpha * a);
            return;
        }
        cairo_pattern_t* pat = p.kind == Paint::Kind::Linear
                                   ? cairo_pattern_create_linear(p.x0, p.y0, p.x1, p.y1)
                                   : cairo_pattern_create_radial(p.x0, p.y0, 0, p.x0, p.y0, std::max(p.r, 1e-6));
        for (auto& st : p.stops) {
            double r, g, b;
            rgb(st.color, r, g, b);
            cairo_pattern_add_color_stop_rgba(pat, st.offset, r, g, b, st.alpha * a);
        }
        cairo_set_source(cr_, pat);
        cairo_pattern_destroy(pat);
    }

    void drawShape(const Shape& s, double a) {
        Rect box = s.ownBounds();
        if (!onTarget(box, 2)) return;
        // Gradients and many-part shapes are worth an image; plain shapes draw fast.
        // Strokes always come from an image: cairo strokes a shape cut by the clip a
        // little differently near the cut, and a redrawn part must match the whole.
        bool gradient = false, stroked = false, plainRect = s.items.size() == 1;
        for (auto& it : s.items) {
            gradient = gradient || it.fill.kind == Paint::Kind::Linear || it.fill.kind == Paint::Kind::Radial ||
                       it.stroke.kind == Paint::Kind::Linear || it.stroke.kind == Paint::Kind::Radial;
            stroked = stroked || it.stroke.kind != Paint::Kind::None;
            plainRect = plainRect && it.kind == ShapeItem::Kind::Rect && it.stroke.kind == Paint::Kind::None;
        }
        if (gradient || stroked || s.items.size() >= 2 || (!plainRect && deviceArea(box) >= 4096)) {
            bool opaque = s.items.size() == 1 && s.items[0].kind == ShapeItem::Kind::Rect &&
                          s.items[0].stroke.kind == Paint::Kind::None && opaquePaint(s.items[0].fill);
            cached(s, box, a, opaque, [&](Renderer& r, double al) { r.shapeDirect(s, al); });
            return;
        }
        shapeDirect(s, a);
    }

    static bool opaquePaint(const Paint& p) {
        if (p.kind == Paint::Kind::None) return false;
        if (p.kind == Paint::Kind::Solid) return p.alpha >= 1;
        for (auto& st : p.stops)
            if (st.alpha < 1) return false;
        return !p.stops.empty();
    }

    double deviceArea(const Rect& r) const {
        double w = r.w, h = r.h;
        cairo_user_to_device_distance(cr_, &w, &h);
        return std::fabs(w * h);
    }

    void shapeDirect(const Shape& s, double a) {
        for (auto& it : s.items) {
            bool fill = it.fill.kind != Paint::Kind::None && it.kind != ShapeItem::Kind::Line;
            bool stroke = it.stroke.kind != Paint::Kind::None;
            if (!fill && !stroke) continue;
            path(it);
            if (fill) {
                source(it.fill, a);
                if (stroke) cairo_fill_preserve(cr_);
                else cairo_fill(cr_);
            }
            if (stroke) {
                if (it.strokeWidth > 0) cairo_set_line_width(cr_, it.strokeWidth);
                else {  // hairline: one device pixel
                    double w = 1, h = 0;
                    cairo_device_to_user_distance(cr_, &w, &h);
                    cairo_set_line_width(cr_, std::hypot(w, h));
                }
                cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
                source(it.stroke, a);
                cairo_stroke(cr_);
            }
            cairo_new_path(cr_);
        }
    }

    // ---- text ----
    void drawText(const TextField& t, double a) {
        if (t.text.empty() || !onTarget(t.ownBounds())) return;
        cached(t, t.ownBounds(), a, false, [&](Renderer& r, double al) { r.textDirect(t, al); });
    }

    void textDirect(const TextField& t, double a) {
        LayoutEntry& e = layoutOf(t);
        e.used = caches().generation;
        const double x = textX(t, e.width);
        cairo_save(cr_);
        cairo_rectangle(cr_, 0, 0, t.boxWidth, t.boxHeight);
        cairo_clip(cr_);
        double r, g, b;
        rgb(t.color, r, g, b);
        cairo_set_source_rgba(cr_, r, g, b, a);
        cairo_move_to(cr_, x, kTextGutter);
        pango_cairo_show_layout(cr_, e.layout);
        cairo_restore(cr_);
    }

    // ---- leaf images ----
    // Draws a leaf from its image, made for the leaf as it is and its place (scale,
    // sub-pixel offset in sixteenths of a pixel). The image is drawn at that rounded
    // offset, so what shows depends only on the leaf and its place, never on what
    // was drawn before: a redraw of any part of the stage matches a full redraw.
    template <class F>
    void cached(const DisplayObject& o, const Rect& box, double a, bool opaque, F&& direct) {
        cairo_matrix_t ctm;
        cairo_get_matrix(cr_, &ctm);
        auto [x0, y0, x1, y1] = deviceBox(ctm, box);
        // An opaque axis-aligned rect on whole device pixels covers its image exactly.
        bool aligned = ctm.xy == 0 && ctm.yx == 0 && std::fabs(x0 - std::round(x0)) < 1e-6 &&
                       std::fabs(y0 - std::round(y0)) < 1e-6 && std::fabs(x1 - std::round(x1)) < 1e-6 &&
                       std::fabs(y1 - std::round(y1)) < 1e-6;
        opaque = opaque && aligned;
        int pad = opaque ? 0 : 2;
        bool clamped = x0 < -pad || y0 < -pad || x1 > devW_ + pad || y1 > devH_ + pad;
        x0 = std::max(x0, double(-pad)); y0 = std::max(y0, double(-pad));
        x1 = std::min(x1, double(devW_ + pad)); y1 = std::min(y1, double(devH_ + pad));
        int ox = int(std::floor(x0 + (opaque ? 0.5 : 0))) - pad, oy = int(std::floor(y0 + (opaque ? 0.5 : 0))) - pad;
        int w = int(std::ceil(x1 - (opaque ? 0.5 : 0))) + pad - ox, h = int(std::ceil(y1 - (opaque ? 0.5 : 0))) + pad - oy;
        if (w <= 0 || h <= 0) return;
        if (double(w) * h > 16e6) {
            direct(*this, a);
            return;
        }
        Caches& cc = caches();
        Hash key;
        key.u(reinterpret_cast<uintptr_t>(&o));
        key.d(ctm.xx); key.d(ctm.yx); key.d(ctm.xy); key.d(ctm.yy);
        Hash sig;
        hashContent(o, sig, true);
        auto [bx, qx] = snap16(ctm.x0);
        auto [by, qy] = snap16(ctm.y0);
        sig.d(qx); sig.d(qy);
        sig.u(opaque);
        if (clamped) { sig.d(bx); sig.d(by); }  // a cut image fits only this place
        RasterEntry& e = cc.rasters[key.h];
        e.used = cc.generation;
        if (!(e.surf && same(e.who, o) && e.sig == sig.h)) {
            e.who = o.weak_from_this();
            e.sig = 0;
            if (e.surf) cairo_surface_destroy(e.surf);
            e.surf = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
            if (cairo_surface_status(e.surf) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(e.surf);
                e.surf = nullptr;
                direct(*this, a);
                return;
            }
            cairo_t* c2 = cairo_create(e.surf);
            cairo_matrix_t m = ctm;
            m.x0 = bx + qx / 16 - ox;
            m.y0 = by + qy / 16 - oy;
            cairo_set_matrix(c2, &m);
            Renderer sub(c2, w, h);
            direct(sub, 1.0);
            cairo_destroy(c2);
            cairo_surface_flush(e.surf);
            e.sig = sig.h;
            e.dx = ox - int(bx);
            e.dy = oy - int(by);
        }
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_set_source_surface(cr_, e.surf, bx + e.dx, by + e.dy);
        if (a >= 1) cairo_paint(cr_);
        else cairo_paint_with_alpha(cr_, a);
        cairo_restore(cr_);
    }

    // ---- masks ----
    void maskPath(const DisplayObject& m, const Matrix& toObj) {
        cairo_matrix_t cm = toCairo(toObj);
        cairo_save(cr_);
        cairo_transform(cr_, &cm);
        if (auto* s = dynamic_cast<const Shape*>(&m)) {
            for (auto& it : s->items) {
                if (it.kind == ShapeItem::Kind::Line) continue;
                path(it);
            }
        } else if (auto* t = dynamic_cast<const TextField*>(&m)) {
            cairo_rectangle(cr_, 0, 0, t->boxWidth, t->boxHeight);
        }
        cairo_restore(cr_);
        for (auto& c : m.children()) maskPath(*c, toObj * c->localMatrix());
    }

    // Clips the current drawing to the mask's shapes (the mask may live anywhere).
    void clipToMask(const DisplayObject& o, const DisplayObject& m) {
        Matrix toObj = o.globalMatrix().inverse() * m.globalMatrix();
        cairo_new_path(cr_);
        maskPath(m, toObj);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr_);
    }

    // Clips to the device-pixel box around a local box (keeps groups small).
    void clipToDeviceBox(const Rect& box, double pad, double sx, double sy) {
        auto [x0, y0, x1, y1] = deviceBox(ctmOf(cr_), box);
        // pad and smear are in stage pixels: take them to device pixels.
        double px = pad, py = pad;
        cairo_user_to_device_distance(cr_, &px, &py);
        double dp = std::max(std::fabs(px), std::fabs(py));
        x0 -= dp + std::max(0.0, -sx); x1 += dp + std::max(0.0, sx);
        y0 -= dp + std::max(0.0, -sy); y1 += dp + std::max(0.0, sy);
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_rectangle(cr_, std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0), std::ceil(y1) - std::floor(y0));
        cairo_restore(cr_);
        cairo_clip(cr_);
    }

    // ---- glow ----
    // Paints the glow of o (its blurred silhouette in the glow colour) in object space.
    void paintGlow(const DisplayObject& o) {
        const Glow& g = *o.glow();
        if (g.alpha <= 0 || g.strength <= 0) return;
        cairo_matrix_t ctm;
        cairo_get_matrix(cr_, &ctm);
        Caches& cc = caches();
        Hash key;
        key.u(reinterpret_cast<uintptr_t>(&o));
        key.d(ctm.xx); key.d(ctm.yx); key.d(ctm.xy); key.d(ctm.yy);
        Hash sig;
        hashContent(o, sig, true);
        // Made at the sub-pixel offset rounded to sixteenths, like leaf images.
        auto [bx, qx] = snap16(ctm.x0);
        auto [by, qy] = snap16(ctm.y0);
        sig.d(qx); sig.d(qy);
        cairo_matrix_t at = ctm;
        at.x0 = bx + qx / 16;
        at.y0 = by + qy / 16;
        GlowBox gb = glowBox(o, g, at);
        if (gb.clamped) { sig.d(bx); sig.d(by); }  // a cut image fits only this place
        GlowEntry& e = cc.glows[key.h];
        if (!e.surf || e.sig != sig.h || !same(e.who, o)) {
            if (e.surf) cairo_surface_destroy(e.surf);
            e.surf = nullptr;
            e.who = o.weak_from_this();
            e.sig = sig.h;
            if (gb.valid) makeGlow(o, g, at, gb, e);
        }
        e.used = cc.generation;
        if (!e.surf) return;
        double r, gg, b;
        rgb(g.color, r, gg, b);
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_set_source_rgba(cr_, r, gg, b, g.alpha);
        cairo_mask_surface(cr_, e.surf, bx + e.dx, by + e.dy);
        cairo_restore(cr_);
    }

    struct GlowBox {
        bool valid = false, clamped = false;
        int ox = 0, oy = 0, w = 0, h = 0;  // the image's device box
        int rx = 0, ry = 0, q = 1;         // blur radii in device pixels, passes
    };

    // The device box of the glow image of o drawn with `ctm`: the object's box padded
    // by the blur's reach, never larger than the target plus that reach.
    GlowBox glowBox(const DisplayObject& o, const Glow& g, const cairo_matrix_t& ctm) const {
        GlowBox b;
        Rect box = o.bounds(&o, true);
        if (!box.valid) return b;
        auto [x0, y0, x1, y1] = deviceBox(ctm, box);
        double sx = std::hypot(ctm.xx, ctm.yx), sy = std::hypot(ctm.xy, ctm.yy);
        b.q = std::clamp(g.quality, 1, 3);
        b.rx = int(std::lround(g.blurX * sx / 2));
        b.ry = int(std::lround(g.blurY * sy / 2));
        int pad = std::max(b.rx, b.ry) * b.q + 2;
        double lx = -pad - b.rx * b.q, ly = -pad - b.ry * b.q;
        double hx = devW_ + pad + b.rx * b.q, hy = devH_ + pad + b.ry * b.q;
        b.clamped = x0 < lx || y0 < ly || x1 > hx || y1 > hy;
        x0 = std::max(x0, lx); y0 = std::max(y0, ly);
        x1 = std::min(x1, hx); y1 = std::min(y1, hy);
        b.ox = int(std::floor(x0)) - pad;
        b.oy = int(std::floor(y0)) - pad;
        b.w = int(std::ceil(x1)) + pad - b.ox;
        b.h = int(std::ceil(y1)) + pad - b.oy;
        b.valid = b.w > 0 && b.h > 0 && double(b.w) * b.h <= 64e6;
        return b;
    }

    void makeGlow(const DisplayObject& o, const Glow& g, const cairo_matrix_t& ctm, const GlowBox& gb, GlowEntry& e) {
        const int ox = gb.ox, oy = gb.oy, w = gb.w, h = gb.h, rx = gb.rx, ry = gb.ry, q = gb.q;
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surf);
            return;
        }
        {
            cairo_t* c2 = cairo_create(surf);
            cairo_matrix_t m = ctm;
            m.x0 -= ox;
            m.y0 -= oy;
            cairo_set_matrix(c2, &m);
            Renderer sub(c2, w, h);
            sub.silhouette(o);
            cairo_destroy(c2);
        }
        cairo_surface_flush(surf);
        uint8_t* data = cairo_image_surface_get_data(surf);
        int stride = cairo_image_surface_get_stride(surf);
        std::vector<uint8_t> shapeAlpha;
        if (g.inner) {
            shapeAlpha.assign(data, data + size_t(stride) * h);
            for (size_t i = 0; i < shapeAlpha.size(); ++i) data[i] = uint8_t(255 - data[i]);
        }
        boxBlur(data, w, h, stride, rx, ry, q);
        for (int y = 0; y < h; ++y) {
            uint8_t* row = data + y * stride;
            for (int x = 0; x < w; ++x) {
                double v = row[x] * g.strength;
                if (g.inner) v = v * shapeAlpha[size_t(y) * stride + x] / 255.0;
                row[x] = uint8_t(std::min(255.0, v));
            }
        }
        cairo_surface_mark_dirty(surf);
        e.surf = surf;
        e.dx = ox - int(std::floor(ctm.x0));
        e.dy = oy - int(std::floor(ctm.y0));
    }

    // Draws o's content (not its glow) into an alpha image for its glow.
    void silhouette(const DisplayObject& o) {
        if (o.mask()) clipToMask(o, *o.mask());
        body(o, 1);
    }

    // ---- motion blur ----
    // The direction of the object's last step on the target (called in its parent's
    // space). The trail depends only on the object, never on earlier drawing.
    bool motionOf(const DisplayObject& o) {
        Point step = o.motionStep();
        double mx = step.x, my = step.y;
        cairo_user_to_device_distance(cr_, &mx, &my);
        double len = std::hypot(mx, my);
        if (len < 1e-9) return false;
        blurDX_ = -mx / len;
        blurDY_ = -my / len;
        return true;
    }

    // Smears back along the step, as long as the blur strength (in the object's
    // space, taken to device pixels).
    bool blurReach(const DisplayObject& o) {
        double sx = o.motionBlur(), sy = 0;
        cairo_user_to_device_distance(cr_, &sx, &sy);
        double reach = std::hypot(sx, sy);
        blurDX_ *= reach;
        blurDY_ *= reach;
        return reach >= 0.5;
    }

    void smear(cairo_pattern_t* pat, double a) {
        constexpr int kCopies = 6;
        cairo_matrix_t base;
        cairo_pattern_get_matrix(pat, &base);
        for (int i = kCopies - 1; i >= 0; --i) {
            double t = double(i) / (kCopies - 1);
            // Shift the group by a device offset, expressed in this user space.
            double ux = blurDX_ * t, uy = blurDY_ * t;
            cairo_device_to_user_distance(cr_, &ux, &uy);
            cairo_matrix_t shift, m;
            cairo_matrix_init_translate(&shift, -ux, -uy);
            cairo_matrix_multiply(&m, &shift, &base);
            cairo_pattern_set_matrix(pat, &m);
            cairo_set_source(cr_, pat);
            // The copy on the object itself is solid, the trail fades.
            cairo_paint_with_alpha(cr_, a * (i == 0 ? 1.0 : 0.5 * (1 - t)));
        }
        cairo_pattern_set_matrix(pat, &base);
    }

    cairo_t* cr_;
    int devW_, devH_;
    double clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // device box of the clip
    double blurDX_ = 0, blurDY_ = 0;
};

}  // namespace

Rect textInk(const TextField& t) {
    if (t.text.empty()) return {};
    LayoutEntry& e = layoutOf(t);
    PangoRectangle ink, logical;
    pango_layout_get_extents(e.layout, &ink, &logical);
    if (ink.width <= 0 || ink.height <= 0) return {};
    const double s = PANGO_SCALE;
    return {textX(t, e.width) + ink.x / s, kTextGutter + ink.y / s, ink.width / s, ink.height / s, true};
}

namespace {

constexpr int kEdgePx = 2;  // anti-aliasing and hairlines reach this far past a box

// Draws the stage, or with `rects` only those parts of it (the rest of the image is kept).
void drawStage(const Stage& stage, cairo_t* cr, int width, int height, const std::vector<PixelRect>* rects) {
    if (!cr || width <= 0 || height <= 0) return;
    if (rects && rects->empty()) return;
    caches().sweep();
    if (rects) {
        // One rect at a time: cairo keeps a clip of one box out of the arithmetic
        // of what it draws, so each pixel comes out as in a full redraw.
        for (auto& r : *rects) {
            cairo_save(cr);
            cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            cairo_clip(cr);
            drawStage(stage, cr, width, height, nullptr);
            cairo_restore(cr);
        }
        return;
    }
    cairo_save(cr);
    double sw = stage.stageWidth() > 0 ? stage.stageWidth() : 800;
    double sh = stage.stageHeight() > 0 ? stage.stageHeight() : 480;
    cairo_scale(cr, width / sw, height / sh);
    cairo_rectangle(cr, 0, 0, sw, sh);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Renderer r(cr, width, height);
    for (auto& c : stage.children()) r.draw(*c);
    cairo_restore(cr);
}

void drawToBuffer(const Stage& stage, uint32_t* pixels, int width, int height, const std::vector<PixelRect>* rects) {
    if (!pixels || width <= 0 || height <= 0) return;
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                             CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(s);
    drawStage(stage, cr, width, height, rects);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

}  // namespace

void renderStage(const Stage& stage, cairo_t* cr, int width, int height) {
    drawStage(stage, cr, width, height, nullptr);
}

void renderToBuffer(const Stage& stage, uint32_t* pixels, int width, int height) {
    drawToBuffer(stage, pixels, width, height, nullptr);
}

std::vector<PixelRect> damagePixels(const Stage& stage, const Damage& damage, int width, int height) {
    std::vector<PixelRect> out;
    if (width <= 0 || height <= 0 || damage.empty()) return out;
    if (damage.full) return {PixelRect{0, 0, width, height}};
    double sw = stage.stageWidth() > 0 ? stage.stageWidth() : 800;
    double sh = stage.stageHeight() > 0 ? stage.stageHeight() : 480;
    double sx = width / sw, sy = height / sh;
    double covered = 0;
    for (const Rect& r : damage.rects) {
        if (!r.valid) continue;
        int x0 = std::max(0, int(std::floor(r.x * sx)) - kEdgePx);
        int y0 = std::max(0, int(std::floor(r.y * sy)) - kEdgePx);
        int x1 = std::min(width, int(std::ceil(r.right() * sx)) + kEdgePx);
        int y1 = std::min(height, int(std::ceil(r.bottom() * sy)) + kEdgePx);
        if (x1 <= x0 || y1 <= y0) continue;
        out.push_back({x0, y0, x1 - x0, y1 - y0});
        covered += double(x1 - x0) * (y1 - y0);
    }
    // Mostly everything: one pass over the whole image is cheaper.
    if (covered > 0.75 * width * height) return {PixelRect{0, 0, width, height}};
    return out;
}

void renderStageRects(const Stage& stage, cairo_t* cr, int width, int height, const std::vector<PixelRect>& rects) {
    drawStage(stage, cr, width, height, &rects);
}

void renderRectsToBuffer(const Stage& stage, uint32_t* pixels, int width, int height,
                         const std::vector<PixelRect>& rects) {
    drawToBuffer(stage, pixels, width, height, &rects);
}

bool writePng(const Stage& stage, const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_t* cr = cairo_create(s);
    renderStage(stage, cr, width, height);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace mh
