// Points, rectangles and 2D affine matrices in stage pixels.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace mh {

// Boxes grow by union and matrices carry points and boxes between coordinate spaces, all as plain
// values with no shared state. An invalid box contains nothing, meets nothing, adds nothing to a
// union and passes through a matrix unchanged. Mapping a valid box unites its four mapped corners.
struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool valid = false;  // false for the box of an object with nothing in it
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    Point centre() const { return {x + w / 2, y + h / 2}; }
    bool contains(Point p) const { return valid && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    // Edges count, so boxes spanning x 0 to 10 and 10 to 20 meet if their y ranges do.
    bool intersects(const Rect& o) const {
        return valid && o.valid && x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    void unite(const Rect& o) {
        if (!o.valid) return;
        if (!valid) { *this = o; return; }
        // Taken before x and y move, since right() and bottom() read them.
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        x = std::min(x, o.x); y = std::min(y, o.y); w = r - x; h = b - y;
    }
    void unite(Point p) { unite(Rect{p.x, p.y, 0, 0, true}); }
};

// | a c tx |
// | b d ty |
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o : apply o first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Matrix inverse() const {
        double det = a * d - b * c;
        // A flattened matrix, such as scale 0, has no inverse; the zero matrix sends every point
        // to the origin.
        if (std::fabs(det) < 1e-12) return Matrix{0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Rect apply(const Rect& r) const {
        if (!r.valid) return r;
        Rect out;
        // A quarter turn (a=0, b=1, c=-1, d=0) takes a 10x4 box at the origin to x=-4, y=0, w=4,
        // h=10.
        out.unite(apply(Point{r.x, r.y}));
        out.unite(apply(Point{r.right(), r.y}));
        out.unite(apply(Point{r.x, r.bottom()}));
        out.unite(apply(Point{r.right(), r.bottom()}));
        return out;
    }
};

}  // namespace mh
