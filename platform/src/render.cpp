// Cairo renderer: the display list to pixels. Shapes and gradients by cairo, text by
// pango, alpha by groups, masks by clipping; glow and motion blur in render_effects.
// Text layouts, glow images and leaf images are kept by the Renderer between frames
// (render_cache).
#include "mh/render.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mh/display.h"
#include "mh/stage.h"
#include "render_cache.h"
#include "render_clip.h"
#include "render_effects.h"

namespace mh {

using detail::Hash;
using detail::ImageEntry;
using detail::LayoutEntry;
using detail::RenderCaches;
using detail::kTextGutter;

namespace {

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

// What cairo can draw. A transform whose entries are not finite or that cannot be
// inverted puts a cairo context in an error state (nothing more is drawn in that
// frame), so an object with one is not drawn; nor is one whose transform goes
// beyond kMaxTransform, where nothing of it can show and whole-pixel offsets would
// lose their precision. Cairo keeps path points in 24.8 fixed point: a shape whose
// device box leaves that range is drawn from an outline made in device space and cut
// near the target (render_clip), one beyond kFarRange (where a double no longer holds
// a device position to an eighth of a pixel) not at all, nor a text beyond the range.
constexpr double kMaxTransform = 1099511627776.0;  // 2^40
constexpr double kCairoRange = 8e6;                // device pixels, inside 2^23
constexpr double kFarRange = 1e15;                 // device pixels
constexpr double kFarEdge = 4;       // a far outline is cut this far (plus a stroke's reach) beyond the target
constexpr double kMaxFarStroke = 2e6;  // device pixels of half stroke width drawn on a far outline
constexpr double kMaxBlurTrail = 4096;             // device pixels a motion blur trails at most

bool drawable(const cairo_matrix_t& m) {
    for (double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
        if (!(std::fabs(v) <= kMaxTransform)) return false;
    double det = m.xx * m.yy - m.yx * m.xy;
    return std::isfinite(det) && det != 0;
}

// Applies m to the context's transform when both m and the result can be drawn.
bool transformBy(cairo_t* cr, const cairo_matrix_t& m) {
    cairo_matrix_t cur, next;
    cairo_get_matrix(cr, &cur);
    cairo_matrix_multiply(&next, &m, &cur);
    double det = m.xx * m.yy - m.yx * m.xy;
    if (!drawable(next) || !std::isfinite(det) || det == 0) return false;
    cairo_transform(cr, &m);
    return true;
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

// Where the layout's left edge stands in the field: a line that is not wrapped is
// aligned in the box by its own width.
double textX(const TextField& t, double width) {
    double x = kTextGutter;
    if (!t.wrap()) {
        double room = t.boxWidth() - 2 * kTextGutter;
        if (t.align() == TextField::Align::Center) x += (room - width) / 2;
        else if (t.align() == TextField::Align::Right) x += room - width;
    }
    return x;
}

// ---- drawing onto one target ----
class Painter {
public:
    Painter(RenderCaches& caches, const Stage& stage, cairo_t* cr, int devW, int devH)
        : cc_(caches), stage_(stage), cr_(cr), devW_(devW), devH_(devH) {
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
        if (!transformBy(cr_, toCairo(o.localMatrix()))) {
            cairo_restore(cr_);
            return;
        }
        // A moving object stands on whole device pixels: its content keeps the
        // sub-pixel place it has in it, so every image of it is drawn once, not
        // once a frame. It is drawn at its exact place again when it comes to rest.
        bool wasMoving = moving_;
        if (stage_.movingSince(o.moveFrame())) {
            cairo_matrix_t m;
            cairo_get_matrix(cr_, &m);
            m.x0 = std::round(m.x0);
            m.y0 = std::round(m.y0);
            cairo_set_matrix(cr_, &m);
            moving_ = true;
        }
        if (o.mask()) clipToMask(o, *o.mask());
        double a = o.alpha() * alphaMul;
        if (blur) blur = blurReach(o);
        if (o.glow() || blur || (a < 1 && !isSimpleLeaf(o))) {
            Rect box = o.bounds(&o, true);
            if (box.valid) {
                double pad = effectSpread(o.glow() ? &*o.glow() : nullptr, blur ? o.motionBlur() : 0);
                clipToDeviceBox(box, pad, blur ? blurDX_ : 0, blur ? blurDY_ : 0);
                cairo_push_group(cr_);
                if (o.glow() && !o.glow()->inner) paintGlow(o);
                body(o, 1);
                if (o.glow() && o.glow()->inner) paintGlow(o);
                cairo_pattern_t* pat = cairo_pop_group(cr_);
                if (blur) detail::smear(cr_, pat, a, blurDX_, blurDY_);
                else {
                    cairo_set_source(cr_, pat);
                    cairo_paint_with_alpha(cr_, a);
                }
                cairo_pattern_destroy(pat);
            }
        } else {
            body(o, a);
        }
        moving_ = wasMoving;
        cairo_restore(cr_);
    }

private:
    static bool isSimpleLeaf(const DisplayObject& o) {
        if (!o.children().empty()) return false;
        if (auto* s = dynamic_cast<const Shape*>(&o)) return s->items().size() <= 1;
        return dynamic_cast<const TextField*>(&o) != nullptr;
    }

    // The object's own drawing and its children, in the current (object) space.
    void body(const DisplayObject& o, double a) {
        if (auto* s = dynamic_cast<const Shape*>(&o)) drawShape(*s, a);
        else if (auto* t = dynamic_cast<const TextField*>(&o)) drawText(*t, a);
        for (auto& c : o.children()) draw(*c, a);
    }

    bool inCairoRange(const Rect& r) const {
        auto [x0, y0, x1, y1] = detail::deviceBox(ctmOf(cr_), r);
        return x0 >= -kCairoRange && y0 >= -kCairoRange && x1 <= kCairoRange && y1 <= kCairoRange;
    }

    // Where a local box lies: off the target (or not finite), on it within cairo's
    // range, or on it and beyond that range.
    enum class Reach { Off, Near, Far };
    Reach reach(const Rect& r, double pad = 0) const {
        if (!r.valid) return Reach::Off;
        auto [x0, y0, x1, y1] = detail::deviceBox(ctmOf(cr_), r);
        if (!(x1 >= clipX0_ - pad && y1 >= clipY0_ - pad && x0 <= clipX1_ + pad && y0 <= clipY1_ + pad))
            return Reach::Off;
        if (inCairoRange(r)) return Reach::Near;
        bool inFar = x0 >= -kFarRange && y0 >= -kFarRange && x1 <= kFarRange && y1 <= kFarRange;
        return inFar ? Reach::Far : Reach::Off;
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
        Reach at = reach(box, 2);
        if (at == Reach::Off) return;
        const bool far = at == Reach::Far;
        // Only a plain fill of an upright rect on whole device pixels draws straight
        // onto the target. Any other shape comes from an image drawn whole at its device place: cairo
        // rasterises a curved or slanted edge cut by the clip a little differently
        // along the rows of the cut, and a redrawn part must match the whole.
        // Gradients and many-part shapes are worth an image anyway.
        cairo_matrix_t ctm;
        cairo_get_matrix(cr_, &ctm);
        auto [x0, y0, x1, y1] = detail::deviceBox(ctm, box);
        auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
        bool plainRect = s.items().size() == 1 && ctm.xy == 0 && ctm.yx == 0 && whole(x0) && whole(y0) && whole(x1) &&
                         whole(y1);
        for (auto& it : s.items())
            plainRect = plainRect && it.kind == ShapeItem::Kind::Rect && it.stroke.kind == Paint::Kind::None &&
                        it.fill.kind == Paint::Kind::Solid;
        if (!plainRect) {
            bool opaque = s.items().size() == 1 && s.items()[0].kind == ShapeItem::Kind::Rect &&
                          s.items()[0].stroke.kind == Paint::Kind::None && opaquePaint(s.items()[0].fill);
            cached(s, box, a, opaque, [&](Painter& r, double al) { r.shapeDirect(s, al, far); });
            return;
        }
        shapeDirect(s, a, far);
    }

    static bool opaquePaint(const Paint& p) {
        if (p.kind == Paint::Kind::None) return false;
        if (p.kind == Paint::Kind::Solid) return p.alpha >= 1;
        for (auto& st : p.stops)
            if (st.alpha < 1) return false;
        return !p.stops.empty();
    }

    void shapeDirect(const Shape& s, double a, bool far) {
        for (auto& it : s.items()) {
            bool fill = it.fill.kind != Paint::Kind::None && it.kind != ShapeItem::Kind::Line;
            bool stroke = it.stroke.kind != Paint::Kind::None;
            if (!fill && !stroke) continue;
            if (far) {
                farItem(it, a, fill, stroke);
                continue;
            }
            path(it);
            if (fill) {
                source(it.fill, a);
                if (stroke) cairo_fill_preserve(cr_);
                else cairo_fill(cr_);
            }
            if (stroke) {
                cairo_set_line_width(cr_, strokeWidth(it));
                cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
                source(it.stroke, a);
                cairo_stroke(cr_);
            }
            cairo_new_path(cr_);
        }
    }

    // The item's line width in user space; a hairline is one device pixel wide.
    double strokeWidth(const ShapeItem& it) const {
        if (it.strokeWidth > 0) return it.strokeWidth;
        double w = 1, h = 0;
        cairo_device_to_user_distance(cr_, &w, &h);
        return std::hypot(w, h);
    }

    // ---- shapes beyond cairo's range ----
    // The target grown by a margin, in device pixels: what lies beyond never shows.
    detail::DBox farBox(double margin) const { return {-margin, -margin, devW_ + margin, devH_ + margin}; }

    // Adds the item's outline, made in device space and cut to box, to the path
    // (in device space). Every sub-path is taken as closed, as a fill or clip closes it.
    void farOutline(const ShapeItem& it, const detail::DBox& box) {
        std::vector<detail::DevicePath> outline;
        if (!detail::deviceOutline(it, ctmOf(cr_), box, outline)) return;
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        for (auto& sub : outline) {
            std::vector<detail::DPoint> poly = detail::clipPolygon(sub.pts, box);
            if (poly.size() < 3) continue;
            cairo_move_to(cr_, poly[0].x, poly[0].y);
            for (size_t i = 1; i < poly.size(); ++i) cairo_line_to(cr_, poly[i].x, poly[i].y);
            cairo_close_path(cr_);
        }
        cairo_restore(cr_);
    }

    // Draws an item of a leaf beyond cairo's range. The fill and the paints are placed
    // in device space; a stroke is made on the outline cut to the target grown by its
    // half width, with the pen of the item's own transform (its linear part), and is
    // not drawn when that half width goes beyond kMaxFarStroke device pixels.
    void farItem(const ShapeItem& it, double a, bool fill, bool stroke) {
        const cairo_matrix_t ctm = ctmOf(cr_);
        if (fill) {
            detail::DBox box = farBox(kFarEdge);
            if (cairo_pattern_t* pat = detail::devicePattern(it.fill, ctm, box, a)) {
                cairo_new_path(cr_);
                farOutline(it, box);
                cairo_save(cr_);
                cairo_identity_matrix(cr_);
                cairo_set_source(cr_, pat);
                cairo_fill(cr_);
                cairo_restore(cr_);
                cairo_pattern_destroy(pat);
            }
        }
        if (!stroke) return;
        const double width = strokeWidth(it);
        double half = width / 2 * detail::maxStretch(ctm);
        if (!(half <= kMaxFarStroke)) return;
        detail::DBox box = farBox(half + kFarEdge);
        std::vector<detail::DevicePath> outline;
        cairo_pattern_t* pat = detail::devicePattern(it.stroke, ctm, box, a);
        if (!pat) return;
        if (detail::deviceOutline(it, ctm, box, outline)) {
            // The pen's space: the item's transform without its offset, so every
            // point given is the device point taken back through it.
            cairo_matrix_t pen = ctm, back;
            pen.x0 = pen.y0 = 0;
            back = pen;
            cairo_matrix_invert(&back);
            cairo_save(cr_);
            cairo_identity_matrix(cr_);
            cairo_set_source(cr_, pat);
            cairo_set_matrix(cr_, &pen);
            cairo_new_path(cr_);
            auto emit = [&](const std::vector<detail::DPoint>& pts, bool closed) {
                for (size_t i = 0; i < pts.size(); ++i) {
                    double x = pts[i].x, y = pts[i].y;
                    cairo_matrix_transform_point(&back, &x, &y);
                    if (i == 0) cairo_move_to(cr_, x, y);
                    else cairo_line_to(cr_, x, y);
                }
                if (closed) cairo_close_path(cr_);
            };
            std::vector<std::vector<detail::DPoint>> runs;
            for (auto& sub : outline) {
                if (sub.closed) emit(detail::clipPolygon(sub.pts, box), true);
                else detail::clipPolyline(sub.pts, box, runs);
            }
            for (auto& run : runs) emit(run, false);
            cairo_set_line_width(cr_, width);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr_);
            cairo_restore(cr_);
        }
        cairo_pattern_destroy(pat);
    }

    // ---- text ----
    void drawText(const TextField& t, double a) {
        if (t.text().empty() || reach(t.ownBounds()) != Reach::Near) return;
        cached(t, t.ownBounds(), a, false, [&](Painter& r, double al) { r.textDirect(t, al); });
    }

    void textDirect(const TextField& t, double a) {
        LayoutEntry& e = cc_.layoutOf(t);
        e.used = cc_.generation();
        const double x = textX(t, e.width);
        cairo_save(cr_);
        cairo_rectangle(cr_, 0, 0, t.boxWidth(), t.boxHeight());
        cairo_clip(cr_);
        double r, g, b;
        rgb(t.color(), r, g, b);
        cairo_set_source_rgba(cr_, r, g, b, a);
        cairo_move_to(cr_, x, kTextGutter);
        pango_cairo_show_layout(cr_, e.layout);
        cairo_restore(cr_);
    }

    // The key of an object's image at the current scale. An object in motion keeps
    // its image at rest beside the one it moves with.
    uint64_t imageKey(const DisplayObject& o, const cairo_matrix_t& ctm) const {
        Hash key;
        key.u(reinterpret_cast<uintptr_t>(&o));
        key.u(moving_);
        key.d(ctm.xx); key.d(ctm.yx); key.d(ctm.xy); key.d(ctm.yy);
        return key.h;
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
        auto [x0, y0, x1, y1] = detail::deviceBox(ctm, box);
        // An opaque axis-aligned rect on whole device pixels covers its image exactly.
        bool aligned = ctm.xy == 0 && ctm.yx == 0 && std::fabs(x0 - std::round(x0)) < 1e-6 &&
                       std::fabs(y0 - std::round(y0)) < 1e-6 && std::fabs(x1 - std::round(x1)) < 1e-6 &&
                       std::fabs(y1 - std::round(y1)) < 1e-6;
        opaque = opaque && aligned;
        int pad = opaque ? 0 : 2;
        // An image is cut to the target grown by its own size each way: what slides
        // in or out across an edge keeps its one image.
        const double mx = devW_ + pad, my = devH_ + pad;
        bool clamped = x0 < -mx || y0 < -my || x1 > devW_ + mx || y1 > devH_ + my;
        x0 = std::max(x0, -mx); y0 = std::max(y0, -my);
        x1 = std::min(x1, devW_ + mx); y1 = std::min(y1, devH_ + my);
        int ox = int(std::floor(x0 + (opaque ? 0.5 : 0))) - pad, oy = int(std::floor(y0 + (opaque ? 0.5 : 0))) - pad;
        int w = int(std::ceil(x1 - (opaque ? 0.5 : 0))) + pad - ox, h = int(std::ceil(y1 - (opaque ? 0.5 : 0))) + pad - oy;
        if (w <= 0 || h <= 0) return;
        if (double(w) * h > 16e6) {
            direct(*this, a);
            return;
        }
        Hash sig;
        sig.u(o.contentVersion());
        auto [bx, qx] = snap16(ctm.x0);
        auto [by, qy] = snap16(ctm.y0);
        sig.d(qx); sig.d(qy);
        sig.u(opaque);
        if (clamped) { sig.d(bx); sig.d(by); }  // a cut image fits only this place
        ImageEntry& e = cc_.leaves.at(imageKey(o, ctm));
        e.used = cc_.generation();
        if (!(e.surf && detail::same(e.who, o) && e.sig == sig.h)) {
            e.who = o.weak_from_this();
            e.sig = 0;
            cc_.leaves.clear(e);
            cairo_surface_t* surf = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
            if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(surf);
                direct(*this, a);
                return;
            }
            cairo_t* c2 = cairo_create(surf);
            cairo_matrix_t m = ctm;
            m.x0 = bx + qx / 16 - ox;
            m.y0 = by + qy / 16 - oy;
            cairo_set_matrix(c2, &m);
            Painter sub(cc_, stage_, c2, w, h);
            direct(sub, 1.0);
            cairo_destroy(c2);
            cairo_surface_flush(surf);
            cc_.leaves.store(e, surf);
            e.sig = sig.h;
            e.dx = ox - int64_t(bx);
            e.dy = oy - int64_t(by);
        }
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_set_source_surface(cr_, e.surf, bx + double(e.dx), by + double(e.dy));
        if (a >= 1) cairo_paint(cr_);
        else cairo_paint_with_alpha(cr_, a);
        cairo_restore(cr_);
    }

    // ---- masks ----
    void maskPath(const DisplayObject& m, const Matrix& toObj) {
        cairo_save(cr_);
        // A part that cannot be placed clips with nothing.
        if (!transformBy(cr_, toCairo(toObj))) {
        } else if (auto* s = dynamic_cast<const Shape*>(&m)) {
            for (auto& it : s->items()) {
                if (it.kind == ShapeItem::Kind::Line) continue;
                if (inCairoRange(it.box())) path(it);
                else if (reach(it.box()) == Reach::Far) farOutline(it, farBox(kFarEdge));
            }
        } else if (auto* t = dynamic_cast<const TextField*>(&m)) {
            cairo_rectangle(cr_, 0, 0, t->boxWidth(), t->boxHeight());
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
        auto [x0, y0, x1, y1] = detail::deviceBox(ctmOf(cr_), box);
        // pad and smear are in stage pixels: take them to device pixels.
        double px = pad, py = pad;
        cairo_user_to_device_distance(cr_, &px, &py);
        double dp = std::max(std::fabs(px), std::fabs(py));
        x0 -= dp + std::max(0.0, -sx); x1 += dp + std::max(0.0, sx);
        y0 -= dp + std::max(0.0, -sy); y1 += dp + std::max(0.0, sy);
        // Cut to the clip there is (a box beyond it changes nothing), which also
        // keeps far or non-finite boxes out of cairo.
        x0 = std::fmax(x0, clipX0_ - 1); y0 = std::fmax(y0, clipY0_ - 1);
        x1 = std::fmin(x1, clipX1_ + 1); y1 = std::fmin(y1, clipY1_ + 1);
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
        Hash sig;
        sig.u(o.contentVersion());
        sig.u(g.color); sig.d(g.alpha); sig.d(g.blurX); sig.d(g.blurY);
        sig.d(g.strength); sig.u(uint64_t(g.quality)); sig.u(g.inner);
        // A mask cuts the silhouette where it stands relative to the object.
        if (const DisplayObject* m = o.mask()) {
            Matrix rel = o.globalMatrix().inverse() * m->globalMatrix();
            sig.u(m->contentVersion());
            sig.d(rel.a); sig.d(rel.b); sig.d(rel.c); sig.d(rel.d); sig.d(rel.tx); sig.d(rel.ty);
        }
        // Made at the sub-pixel offset rounded to sixteenths, like leaf images.
        auto [bx, qx] = snap16(ctm.x0);
        auto [by, qy] = snap16(ctm.y0);
        sig.d(qx); sig.d(qy);
        cairo_matrix_t at = ctm;
        at.x0 = bx + qx / 16;
        at.y0 = by + qy / 16;
        detail::GlowBox gb = detail::glowBox(o.bounds(&o, true), g, at, devW_, devH_);
        if (gb.clamped) { sig.d(bx); sig.d(by); }  // a cut image fits only this place
        ImageEntry& e = cc_.glows.at(imageKey(o, ctm));
        if (!e.surf || e.sig != sig.h || !detail::same(e.who, o)) {
            cc_.glows.clear(e);
            e.who = o.weak_from_this();
            e.sig = sig.h;
            if (gb.valid) makeGlow(o, g, at, gb, e);
        }
        e.used = cc_.generation();
        if (!e.surf) return;
        double r, gg, b;
        rgb(g.color, r, gg, b);
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_set_source_rgba(cr_, r, gg, b, g.alpha);
        cairo_mask_surface(cr_, e.surf, bx + double(e.dx), by + double(e.dy));
        cairo_restore(cr_);
    }

    void makeGlow(const DisplayObject& o, const Glow& g, const cairo_matrix_t& ctm, const detail::GlowBox& gb,
                  ImageEntry& e) {
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_A8, gb.w, gb.h);
        if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surf);
            return;
        }
        cairo_t* c2 = cairo_create(surf);
        cairo_matrix_t m = ctm;
        m.x0 -= gb.ox;
        m.y0 -= gb.oy;
        cairo_set_matrix(c2, &m);
        Painter sub(cc_, stage_, c2, gb.w, gb.h);
        sub.moving_ = moving_;
        sub.silhouette(o);
        cairo_destroy(c2);
        detail::finishGlow(surf, g, gb);
        cc_.glows.store(e, surf);
        e.dx = gb.ox - int64_t(std::floor(ctm.x0));
        e.dy = gb.oy - int64_t(std::floor(ctm.y0));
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
        if (!(len >= 1e-9 && std::isfinite(len))) return false;
        blurDX_ = -mx / len;
        blurDY_ = -my / len;
        return true;
    }

    // Smears back along the step, as long as the blur strength (in the object's
    // space, taken to device pixels).
    bool blurReach(const DisplayObject& o) {
        double sx = o.motionBlur(), sy = 0;
        cairo_user_to_device_distance(cr_, &sx, &sy);
        double reach = std::fmin(std::hypot(sx, sy), kMaxBlurTrail);
        blurDX_ *= reach;
        blurDY_ *= reach;
        return reach >= 0.5;
    }

    RenderCaches& cc_;
    const Stage& stage_;  // says what is in motion
    cairo_t* cr_;
    int devW_, devH_;
    bool moving_ = false;  // drawing inside an object in motion
    double clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // device box of the clip
    double blurDX_ = 0, blurDY_ = 0;
};

}  // namespace

namespace {

constexpr int kEdgePx = 2;  // anti-aliasing and hairlines reach this far past a box

// Runs fn with a cairo context drawing into the ARGB buffer.
template <class F>
void onBuffer(uint32_t* pixels, int width, int height, F&& fn) {
    if (!pixels || width <= 0 || height <= 0) return;
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                             CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(s);
    fn(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

}  // namespace

Renderer::Renderer() : Renderer(kGlowBudgetBytes) {}
Renderer::Renderer(size_t glowBudgetBytes) : caches_(std::make_unique<RenderCaches>(glowBudgetBytes)) {}
Renderer::~Renderer() = default;

void Renderer::drawWhole(const Stage& stage, cairo_t* cr, int width, int height) {
    cairo_save(cr);
    double sw = stage.stageWidth() > 0 ? stage.stageWidth() : 800;
    double sh = stage.stageHeight() > 0 ? stage.stageHeight() : 480;
    cairo_scale(cr, width / sw, height / sh);
    cairo_rectangle(cr, 0, 0, sw, sh);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Painter p(*caches_, stage, cr, width, height);
    for (auto& c : stage.children()) p.draw(*c);
    cairo_restore(cr);
}

void Renderer::draw(const Stage& stage, cairo_t* cr, int width, int height) {
    if (!cr || width <= 0 || height <= 0) return;
    caches_->sweep();
    drawWhole(stage, cr, width, height);
}

void Renderer::drawRects(const Stage& stage, cairo_t* cr, int width, int height, const std::vector<PixelRect>& rects) {
    if (!cr || width <= 0 || height <= 0 || rects.empty()) return;
    caches_->sweep();
    // One rect at a time: cairo keeps a clip of one box out of the arithmetic
    // of what it draws, so each pixel comes out as in a full redraw.
    for (auto& r : rects) {
        cairo_save(cr);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
        drawWhole(stage, cr, width, height);
        cairo_restore(cr);
    }
}

void Renderer::toBuffer(const Stage& stage, uint32_t* pixels, int width, int height) {
    onBuffer(pixels, width, height, [&](cairo_t* cr) { draw(stage, cr, width, height); });
}

void Renderer::rectsToBuffer(const Stage& stage, uint32_t* pixels, int width, int height,
                             const std::vector<PixelRect>& rects) {
    onBuffer(pixels, width, height, [&](cairo_t* cr) { drawRects(stage, cr, width, height, rects); });
}

bool Renderer::writePng(const Stage& stage, const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_t* cr = cairo_create(s);
    draw(stage, cr, width, height);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

Rect Renderer::textInk(const TextField& t) {
    if (t.text().empty()) return {};
    LayoutEntry& e = caches_->layoutOf(t);
    PangoRectangle ink, logical;
    pango_layout_get_extents(e.layout, &ink, &logical);
    if (ink.width <= 0 || ink.height <= 0) return {};
    const double s = PANGO_SCALE;
    return {textX(t, e.width) + ink.x / s, kTextGutter + ink.y / s, ink.width / s, ink.height / s, true};
}

size_t Renderer::glowBytes() const { return caches_->glows.bytes(); }
size_t Renderer::imagesMade() const { return caches_->leaves.made() + caches_->glows.made(); }

void renderStage(const Stage& stage, cairo_t* cr, int width, int height) { Renderer().draw(stage, cr, width, height); }

void renderToBuffer(const Stage& stage, uint32_t* pixels, int width, int height) {
    Renderer().toBuffer(stage, pixels, width, height);
}

void renderStageRects(const Stage& stage, cairo_t* cr, int width, int height, const std::vector<PixelRect>& rects) {
    Renderer().drawRects(stage, cr, width, height, rects);
}

void renderRectsToBuffer(const Stage& stage, uint32_t* pixels, int width, int height,
                         const std::vector<PixelRect>& rects) {
    Renderer().rectsToBuffer(stage, pixels, width, height, rects);
}

bool writePng(const Stage& stage, const std::string& path, int width, int height) {
    return Renderer().writePng(stage, path, width, height);
}

Rect textInk(const TextField& t) { return Renderer().textInk(t); }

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

}  // namespace mh
