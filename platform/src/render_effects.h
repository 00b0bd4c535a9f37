// The renderer's effects: glow (a blurred silhouette of the object in the glow's
// colour) and motion blur (copies of the object trailing back along its step).
#pragma once
#include <cairo.h>

#include <cstdint>

#include "mh/display.h"

namespace mh::detail {

// The device-space box around a box in the user space of `m`.
struct DevBox {
    double x0, y0, x1, y1;
};
DevBox deviceBox(const cairo_matrix_t& m, const Rect& r);

// A glow blurs at most this many device pixels (at any scale), and its image holds
// at most so many pixels (one byte each); a larger one is not drawn.
constexpr double kMaxGlowBlurPx = 255;
constexpr double kMaxGlowImagePx = 16e6;

// The device box of a glow image and the blur that makes it.
struct GlowBox {
    bool valid = false, clamped = false;
    int ox = 0, oy = 0, w = 0, h = 0;  // the image's device box
    int rx = 0, ry = 0, q = 1;         // blur radii in device pixels, passes
};

// The glow image's box for an object whose visible box is `box`, drawn with `ctm`
// on a devW x devH target: the box padded by the blur's reach, never larger than the
// target plus that reach.
GlowBox glowBox(const Rect& box, const Glow& g, const cairo_matrix_t& ctm, int devW, int devH);

// Turns the silhouette in `surf` (an A8 image of gb's size) into the glow's alpha.
void finishGlow(cairo_surface_t* surf, const Glow& g, const GlowBox& gb);

// Paints the group `pat` with its motion blur: `a` on the object, fading copies
// back along the device offset (dx, dy).
void smear(cairo_t* cr, cairo_pattern_t* pat, double a, double dx, double dy);

}  // namespace mh::detail
