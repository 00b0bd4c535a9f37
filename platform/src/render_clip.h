// Shapes whose device box leaves cairo's fixed-point range (24.8 bits): their outline
// and paint are made in device space, in double precision, and cut to a box around
// the target, so what cairo is given stays near the target. Curves are flattened
// finely only where they come near that box; elsewhere a chord stands for them.
#pragma once
#include <cairo.h>

#include <vector>

#include "mh/display.h"

namespace mh::detail {

struct DPoint {
    double x, y;
};

// A box in device pixels.
struct DBox {
    double x0, y0, x1, y1;
};

// One sub-path of an outline in device space.
struct DevicePath {
    std::vector<DPoint> pts;
    bool closed = false;
};

constexpr double kFlatTolerance = 0.1;  // device pixels a flattened curve strays at most
constexpr size_t kMaxFarPoints = size_t(1) << 20;  // points of one outline at most

// The outline of a shape item drawn with m (its user space to device space). Curves
// whose control box touches `near` are flattened to kFlatTolerance, the rest become
// their chords. Sub-paths follow cairo's path rules (a line or curve without a current
// point starts one; after a close the next one starts where the closed one did).
// False when the outline would take more than kMaxFarPoints points.
bool deviceOutline(const ShapeItem& it, const cairo_matrix_t& m, const DBox& near, std::vector<DevicePath>& out);

// A closed polygon cut to the box (Sutherland-Hodgman): inside the box every point
// keeps its winding number.
std::vector<DPoint> clipPolygon(const std::vector<DPoint>& poly, const DBox& box);

// The runs of an open polyline inside the box.
void clipPolyline(const std::vector<DPoint>& line, const DBox& box, std::vector<std::vector<DPoint>>& out);

// A paint of an item drawn with m as a pattern in device space that is right within
// `box` (alpha multiplies it). A gradient is reduced to the box: the pattern's own
// coordinates stay near it. nullptr when the paint cannot be placed (not finite).
cairo_pattern_t* devicePattern(const Paint& p, const cairo_matrix_t& m, const DBox& box, double alpha);

// The largest factor by which m's linear part stretches a length.
double maxStretch(const cairo_matrix_t& m);

}  // namespace mh::detail
