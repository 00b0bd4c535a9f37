/*
 * Works out where a glow image lies and how far it blurs, turns a silhouette into the glow's
 * alpha, and paints motion-blur copies of a group. glowBox fixes the image size, blur radii and
 * pass count in device pixels. finishGlow then works in place on a surface of that size, so both
 * need the same GlowBox. smear stands apart and needs just a context and a pattern.
 */
#include "render_effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mh::detail {

namespace {

// ---- box blur of an 8-bit alpha image ----
void blurLine(uint8_t* p, int n, int step, int r, std::vector<int>& tmp) {
    if (r <= 0 || n <= 1) return;
    tmp.resize(size_t(n));
    // The line is copied first because the output overwrites samples the window has yet to
    // subtract.
    for (int i = 0; i < n; ++i) tmp[size_t(i)] = p[i * step];
    int win = 2 * r + 1;
    int sum = 0;
    // Samples beyond the ends count as 0 while the divisor stays win, so the ends fade: 90 90 90
    // with r = 1 becomes 60 90 60.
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

}  // namespace

DevBox deviceBox(const cairo_matrix_t& m, const Rect& r) {
    // Starts inside out, so the first corner sets all four sides. All corners are needed, since
    // under rotation any of them can be the outermost.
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

GlowBox glowBox(const Rect& box, const Glow& g, const cairo_matrix_t& ctm, int devW, int devH) {
    GlowBox b;
    if (!box.valid) return b;
    auto [x0, y0, x1, y1] = deviceBox(ctm, box);
    double sx = std::hypot(ctm.xx, ctm.yx), sy = std::hypot(ctm.xy, ctm.yy);
    // The blur in device pixels, at most kMaxGlowBlurPx whatever the scale.
    auto radius = [](double blur, double scale) {
        double px = blur * scale;
        // The radius is half the blur, as the window spans 2r + 1 pixels: blur 10 at scale 2 gives
        // radius 10. A NaN fails px > 0 and gives 0.
        return px > 0 ? int(std::lround(std::min(px, kMaxGlowBlurPx) / 2)) : 0;
    };
    b.q = std::clamp(g.quality, 1, 3);
    b.rx = radius(g.blurX, sx);
    b.ry = radius(g.blurY, sy);
    int pad = std::max(b.rx, b.ry) * b.q + 2;
    double lx = -pad - b.rx * b.q, ly = -pad - b.ry * b.q;
    double hx = devW + pad + b.rx * b.q, hy = devH + pad + b.ry * b.q;
    // Written as a negation so that a NaN side also counts as clamped.
    b.clamped = !(x0 >= lx && y0 >= ly && x1 <= hx && y1 <= hy);
    // fmax and fmin: a box that is not finite is cut to the target too.
    x0 = std::fmax(x0, lx); y0 = std::fmax(y0, ly);
    x1 = std::fmin(x1, hx); y1 = std::fmin(y1, hy);
    b.ox = int(std::floor(x0)) - pad;
    b.oy = int(std::floor(y0)) - pad;
    b.w = int(std::ceil(x1)) + pad - b.ox;
    b.h = int(std::ceil(y1)) + pad - b.oy;
    // Multiplied as double, since the int product could overflow before the limit is checked.
    b.valid = b.w > 0 && b.h > 0 && double(b.w) * b.h <= kMaxGlowImagePx;
    return b;
}

void finishGlow(cairo_surface_t* surf, const Glow& g, const GlowBox& gb) {
    cairo_surface_flush(surf);
    uint8_t* data = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    const int w = gb.w, h = gb.h;
    std::vector<uint8_t> shapeAlpha;
    if (g.inner) {
        // An inner glow blurs the inverse of the shape, then is multiplied by this saved copy
        // below, which keeps it inside the silhouette.
        shapeAlpha.assign(data, data + size_t(stride) * h);
        for (size_t i = 0; i < shapeAlpha.size(); ++i) data[i] = uint8_t(255 - data[i]);
    }
    boxBlur(data, w, h, stride, gb.rx, gb.ry, gb.q);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = data + y * stride;
        for (int x = 0; x < w; ++x) {
            double v = row[x] * g.strength;
            if (g.inner) v = v * shapeAlpha[size_t(y) * stride + x] / 255.0;
            row[x] = uint8_t(std::min(255.0, v));
        }
    }
    cairo_surface_mark_dirty(surf);
}

void smear(cairo_t* cr, cairo_pattern_t* pat, double a, double dx, double dy) {
    constexpr int kCopies = 6;
    cairo_matrix_t base;
    cairo_pattern_get_matrix(pat, &base);
    // Runs from the far end to the object, so the solid copy at i = 0 is painted last, on top.
    for (int i = kCopies - 1; i >= 0; --i) {
        double t = double(i) / (kCopies - 1);
        // Shift the group by a device offset, expressed in this user space.
        double ux = dx * t, uy = dy * t;
        cairo_device_to_user_distance(cr, &ux, &uy);
        cairo_matrix_t shift, m;
        // A pattern matrix maps user space to the pattern, hence the negated shift, applied ahead
        // of base.
        cairo_matrix_init_translate(&shift, -ux, -uy);
        cairo_matrix_multiply(&m, &shift, &base);
        cairo_pattern_set_matrix(pat, &m);
        cairo_set_source(cr, pat);
        // The copy on the object itself is solid, the trail fades.
        cairo_paint_with_alpha(cr, a * (i == 0 ? 1.0 : 0.5 * (1 - t)));
    }
    cairo_pattern_set_matrix(pat, &base);
}

}  // namespace mh::detail
