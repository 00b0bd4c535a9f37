#include "render_clip.h"

#include <algorithm>
#include <cmath>

namespace mh::detail {

namespace {

DPoint apply(const cairo_matrix_t& m, double x, double y) {
    return {m.xx * x + m.xy * y + m.x0, m.yx * x + m.yy * y + m.y0};
}
DPoint applyLinear(const cairo_matrix_t& m, double x, double y) { return {m.xx * x + m.xy * y, m.yx * x + m.yy * y}; }

DPoint mid(DPoint a, DPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

bool touches(std::initializer_list<DPoint> pts, const DBox& b) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (DPoint p : pts) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return x1 >= b.x0 && x0 <= b.x1 && y1 >= b.y0 && y0 <= b.y1;
}

// Distance from p to the segment a-b.
double segmentDistance(DPoint p, DPoint a, DPoint b) {
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

constexpr int kMaxSplits = 60;  // halvings of one curve: far below a pixel at any range drawn

class Flattener {
public:
    Flattener(const DBox& near, std::vector<DevicePath>& out) : near_(near), out_(out) {}

    bool ok() const { return count_ <= kMaxFarPoints && finite_; }
    bool open() const { return !out_.empty() && !closed_; }

    void move(DPoint p) {
        finite_ = finite_ && std::isfinite(p.x) && std::isfinite(p.y);
        out_.push_back({{p}, false});
        start_ = p;
        closed_ = false;
        ++count_;
    }
    void line(DPoint p) {
        begin();
        finite_ = finite_ && std::isfinite(p.x) && std::isfinite(p.y);
        if (count_++ <= kMaxFarPoints) out_.back().pts.push_back(p);
    }
    void close() {
        if (!open()) return;
        out_.back().closed = true;
        closed_ = true;
    }
    // Where drawing goes on from (a new sub-path starts there after a close).
    DPoint here() {
        begin();
        return current();
    }

    // A cubic from the current point.
    void cubic(DPoint p1, DPoint p2, DPoint p3) {
        cubicFrom(here(), p1, p2, p3, 0);
    }

    // An arc of the ellipse c + u cos t + v sin t from angle a to b (b - a at most a
    // quarter turn), from the current point (which is at angle a).
    void arc(DPoint c, DPoint u, DPoint v, double a, double b) {
        // radius bounds how far the ellipse strays from a chord over an angle.
        arcFrom(c, u, v, std::hypot(std::hypot(u.x, u.y), std::hypot(v.x, v.y)), a, b, here(), 0);
    }

private:
    DPoint current() const { return out_.back().pts.back(); }

    // After a close, drawing goes on in a new sub-path from where the closed one began.
    void begin() {
        if (out_.empty()) out_.push_back({{{0, 0}}, false});
        else if (closed_) move(start_);
    }

    void cubicFrom(DPoint p0, DPoint p1, DPoint p2, DPoint p3, int depth) {
        if (count_ > kMaxFarPoints) return;
        if (depth >= kMaxSplits || !touches({p0, p1, p2, p3}, near_) ||
            std::max(segmentDistance(p1, p0, p3), segmentDistance(p2, p0, p3)) <= kFlatTolerance) {
            line(p3);
            return;
        }
        DPoint a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3), ab = mid(a, b), bc = mid(b, c), m = mid(ab, bc);
        cubicFrom(p0, a, ab, m, depth + 1);
        cubicFrom(m, bc, c, p3, depth + 1);
    }

    static DPoint at(DPoint c, DPoint u, DPoint v, double t) {
        double co = std::cos(t), si = std::sin(t);
        return {c.x + u.x * co + v.x * si, c.y + u.y * co + v.y * si};
    }

    void arcFrom(DPoint c, DPoint u, DPoint v, double radius, double a, double b, DPoint pa, int depth) {
        if (count_ > kMaxFarPoints) return;
        DPoint pb = at(c, u, v, b);
        double half = (b - a) / 2, m = a + half;
        // The arc lies in the triangle of its ends and where their tangents meet.
        double k = 1 / std::cos(half);
        DPoint tip{c.x + (u.x * std::cos(m) + v.x * std::sin(m)) * k, c.y + (u.y * std::cos(m) + v.y * std::sin(m)) * k};
        double sag = radius * 2 * std::pow(std::sin(half / 2), 2);
        if (depth >= kMaxSplits || sag <= kFlatTolerance || !touches({pa, pb, tip}, near_)) {
            line(pb);
            return;
        }
        DPoint pm = at(c, u, v, m);
        arcFrom(c, u, v, radius, a, m, pa, depth + 1);
        arcFrom(c, u, v, radius, m, b, pm, depth + 1);
    }

    const DBox& near_;
    std::vector<DevicePath>& out_;
    DPoint start_{0, 0};
    bool closed_ = false, finite_ = true;
    size_t count_ = 0;
};

// ---- gradients ----
struct Stop {
    double offset, r, g, b, a;
};

std::vector<Stop> stopsOf(const Paint& p, double alpha) {
    std::vector<Stop> s;
    for (auto& st : p.stops)
        s.push_back({std::clamp(st.offset, 0.0, 1.0), ((st.color >> 16) & 0xFF) / 255.0,
                     ((st.color >> 8) & 0xFF) / 255.0, (st.color & 0xFF) / 255.0, st.alpha * alpha});
    std::stable_sort(s.begin(), s.end(), [](const Stop& x, const Stop& y) { return x.offset < y.offset; });
    return s;
}

// The colour at t, as a padded gradient interpolates its stops.
Stop colourAt(const std::vector<Stop>& s, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t <= s.front().offset) return {t, s.front().r, s.front().g, s.front().b, s.front().a};
    for (size_t i = 1; i < s.size(); ++i) {
        if (t >= s[i].offset) continue;
        const Stop &l = s[i - 1], &h = s[i];
        double f = (t - l.offset) / (h.offset - l.offset);
        return {t, l.r + (h.r - l.r) * f, l.g + (h.g - l.g) * f, l.b + (h.b - l.b) * f, l.a + (h.a - l.a) * f};
    }
    return {t, s.back().r, s.back().g, s.back().b, s.back().a};
}

// A gradient parameter t = tq + g.(q - centre) over the box as a linear gradient that
// runs across the box only, its stops taken to that span.
cairo_pattern_t* acrossBox(const std::vector<Stop>& s, double tq, DPoint g, const DBox& box) {
    DPoint q{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    double hx = (box.x1 - box.x0) / 2, hy = (box.y1 - box.y0) / 2;
    double spread = std::fabs(g.x) * hx + std::fabs(g.y) * hy;
    double t0 = tq - spread, t1 = tq + spread;
    if (!std::isfinite(t0) || !std::isfinite(t1)) return nullptr;
    if (t1 - t0 < 1e-9 || t1 <= s.front().offset || t0 >= s.back().offset) {
        Stop c = colourAt(s, tq);
        return cairo_pattern_create_rgba(c.r, c.g, c.b, c.a);
    }
    double g2 = g.x * g.x + g.y * g.y;
    cairo_pattern_t* pat = cairo_pattern_create_linear(q.x - spread * g.x / g2, q.y - spread * g.y / g2,
                                                       q.x + spread * g.x / g2, q.y + spread * g.y / g2);
    auto add = [&](double u, const Stop& c) { cairo_pattern_add_color_stop_rgba(pat, u, c.r, c.g, c.b, c.a); };
    add(0, colourAt(s, t0));
    for (const Stop& st : s)
        if (st.offset > t0 && st.offset < t1) add((st.offset - t0) / (t1 - t0), st);
    add(1, colourAt(s, t1));
    return pat;
}

// A radial gradient whose centre and radius stay this near the box in device pixels
// is placed as it is; a larger one is taken as straight across the box, which it is to
// well within a pixel there.
constexpr double kNearGradient = 1e6;

}  // namespace

double maxStretch(const cairo_matrix_t& m) {
    double a = m.xx * m.xx + m.yx * m.yx, b = m.xx * m.xy + m.yx * m.yy, c = m.xy * m.xy + m.yy * m.yy;
    return std::sqrt((a + c) / 2 + std::hypot((a - c) / 2, b));
}

bool deviceOutline(const ShapeItem& it, const cairo_matrix_t& m, const DBox& near, std::vector<DevicePath>& out) {
    out.clear();
    Flattener f(near, out);
    auto P = [&](double x, double y) { return apply(m, x, y); };
    auto rectangle = [&](double x, double y, double w, double h) {
        f.move(P(x, y));
        f.line(P(x + w, y));
        f.line(P(x + w, y + h));
        f.line(P(x, y + h));
        f.close();
    };
    switch (it.kind) {
        case ShapeItem::Kind::Rect: rectangle(it.x, it.y, it.w, it.h); break;
        case ShapeItem::Kind::RoundRect: {
            double x = std::min(it.x, it.x + it.w), y = std::min(it.y, it.y + it.h);
            double w = std::fabs(it.w), h = std::fabs(it.h);
            double r = std::clamp(it.radius, 0.0, std::min(w, h) / 2);
            if (r <= 0) {
                rectangle(x, y, w, h);
                break;
            }
            DPoint u = applyLinear(m, r, 0), v = applyLinear(m, 0, r);
            const double corners[4][3] = {{x + w - r, y + r, -M_PI / 2}, {x + w - r, y + h - r, 0},
                                          {x + r, y + h - r, M_PI / 2}, {x + r, y + r, M_PI}};
            for (auto& c : corners) {
                DPoint at = P(c[0], c[1]);
                DPoint from{at.x + u.x * std::cos(c[2]) + v.x * std::sin(c[2]),
                            at.y + u.y * std::cos(c[2]) + v.y * std::sin(c[2])};
                if (&c == &corners[0]) f.move(from);
                else f.line(from);
                f.arc(at, u, v, c[2], c[2] + M_PI / 2);
            }
            f.close();
            break;
        }
        case ShapeItem::Kind::Ellipse: {
            double rx = std::fabs(it.w) / 2, ry = std::fabs(it.h) / 2;
            if (rx <= 0 || ry <= 0) break;
            DPoint c = P(it.x + it.w / 2, it.y + it.h / 2), u = applyLinear(m, rx, 0), v = applyLinear(m, 0, ry);
            f.move({c.x + u.x, c.y + u.y});
            for (int q = 0; q < 4; ++q) f.arc(c, u, v, q * M_PI / 2, (q + 1) * M_PI / 2);
            f.close();
            break;
        }
        case ShapeItem::Kind::Polygon:
            for (size_t i = 0; i < it.points.size(); ++i) {
                if (i == 0) f.move(P(it.points[i].x, it.points[i].y));
                else f.line(P(it.points[i].x, it.points[i].y));
            }
            f.close();
            break;
        case ShapeItem::Kind::Path: {
            bool current = false;  // as cairo: a line or curve with none starts a sub-path
            for (auto& c : it.path) {
                switch (c.op) {
                    case PathCmd::Op::Move: f.move(P(c.v[0], c.v[1])); break;
                    case PathCmd::Op::Line:
                        if (current) f.line(P(c.v[0], c.v[1]));
                        else f.move(P(c.v[0], c.v[1]));
                        break;
                    case PathCmd::Op::Quad: {
                        DPoint k = P(c.v[0], c.v[1]), e = P(c.v[2], c.v[3]);
                        if (!current) f.move(k);
                        DPoint s = f.here();
                        f.cubic({s.x + 2.0 / 3 * (k.x - s.x), s.y + 2.0 / 3 * (k.y - s.y)},
                                {e.x + 2.0 / 3 * (k.x - e.x), e.y + 2.0 / 3 * (k.y - e.y)}, e);
                        break;
                    }
                    case PathCmd::Op::Cubic:
                        if (!current) f.move(P(c.v[0], c.v[1]));
                        f.cubic(P(c.v[0], c.v[1]), P(c.v[2], c.v[3]), P(c.v[4], c.v[5]));
                        break;
                    case PathCmd::Op::Close: f.close(); break;
                }
                current = !out.empty();
            }
            break;
        }
        case ShapeItem::Kind::Line:
            f.move(P(it.x, it.y));
            f.line(P(it.w, it.h));
            break;
    }
    return f.ok();
}

std::vector<DPoint> clipPolygon(const std::vector<DPoint>& poly, const DBox& box) {
    std::vector<DPoint> in = poly, out;
    // Each side of the box in turn: which points keep, and where an edge crosses it.
    auto side = [&](auto inside, auto cross) {
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            DPoint a = in[i], b = in[(i + 1) % in.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia && ib) out.push_back(b);
            else if (ia) out.push_back(cross(a, b));
            else if (ib) {
                out.push_back(cross(a, b));
                out.push_back(b);
            }
        }
        std::swap(in, out);
    };
    auto atX = [](double x) {
        return [x](DPoint a, DPoint b) { return DPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](double y) {
        return [y](DPoint a, DPoint b) { return DPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    side([&](DPoint p) { return p.x >= box.x0; }, atX(box.x0));
    side([&](DPoint p) { return p.x <= box.x1; }, atX(box.x1));
    side([&](DPoint p) { return p.y >= box.y0; }, atY(box.y0));
    side([&](DPoint p) { return p.y <= box.y1; }, atY(box.y1));
    return in;
}

void clipPolyline(const std::vector<DPoint>& line, const DBox& box, std::vector<std::vector<DPoint>>& out) {
    bool joined = false;  // the last run ends at the start of this segment
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        DPoint a = line[i], b = line[i + 1];
        // Liang-Barsky: the part of a-b inside the box, as t from t0 to t1.
        double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
        auto edge = [&](double p, double q) {  // keeps p t <= q
            if (p == 0) return q >= 0;
            double r = q / p;
            if (p < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
            return t0 <= t1;
        };
        if (!(edge(-dx, a.x - box.x0) && edge(dx, box.x1 - a.x) && edge(-dy, a.y - box.y0) &&
              edge(dy, box.y1 - a.y))) {
            joined = false;
            continue;
        }
        DPoint p0 = t0 > 0 ? DPoint{a.x + t0 * dx, a.y + t0 * dy} : a;
        DPoint p1 = t1 < 1 ? DPoint{a.x + t1 * dx, a.y + t1 * dy} : b;
        if (!joined || t0 > 0) out.push_back({p0});
        out.back().push_back(p1);
        joined = t1 >= 1;
    }
}

cairo_pattern_t* devicePattern(const Paint& p, const cairo_matrix_t& m, const DBox& box, double alpha) {
    if (!std::isfinite(p.alpha * alpha)) return nullptr;
    for (auto& st : p.stops)
        if (!std::isfinite(st.offset) || !std::isfinite(st.alpha * alpha)) return nullptr;
    if (p.kind == Paint::Kind::Solid)
        return cairo_pattern_create_rgba(((p.color >> 16) & 0xFF) / 255.0, ((p.color >> 8) & 0xFF) / 255.0,
                                         (p.color & 0xFF) / 255.0, p.alpha * alpha);
    for (double v : {p.x0, p.y0, p.x1, p.y1, p.r})
        if (!std::isfinite(v)) return nullptr;
    std::vector<Stop> s = stopsOf(p, alpha);
    if (s.empty()) return cairo_pattern_create_rgba(0, 0, 0, 0);  // as cairo draws a gradient without stops
    // li: m's linear part inverted; o: the box's centre in user space.
    double det = m.xx * m.yy - m.yx * m.xy;
    cairo_matrix_t li{m.yy / det, -m.yx / det, -m.xy / det, m.xx / det, 0, 0};
    DPoint q{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    DPoint o = applyLinear(li, q.x - m.x0, q.y - m.y0);
    // A gradient of t in user space (gx, gy) is li's transpose times it on the device.
    auto toDevice = [&](double gx, double gy) { return DPoint{li.xx * gx + li.yx * gy, li.xy * gx + li.yy * gy}; };
    if (p.kind == Paint::Kind::Linear) {
        double dx = p.x1 - p.x0, dy = p.y1 - p.y0, d2 = dx * dx + dy * dy;
        if (!(d2 > 0)) {  // no direction: as cairo draws one, placed at the box
            cairo_pattern_t* pat = cairo_pattern_create_linear(q.x, q.y, q.x, q.y);
            for (const Stop& st : s) cairo_pattern_add_color_stop_rgba(pat, st.offset, st.r, st.g, st.b, st.a);
            return pat;
        }
        double tq = ((o.x - p.x0) * dx + (o.y - p.y0) * dy) / d2;
        return acrossBox(s, tq, toDevice(dx / d2, dy / d2), box);
    }
    double r = std::max(p.r, 1e-6), stretch = maxStretch(m);
    DPoint c = apply(m, p.x0, p.y0);
    if (std::fabs(c.x - q.x) <= kNearGradient && std::fabs(c.y - q.y) <= kNearGradient &&
        stretch * r <= kNearGradient) {
        // Pattern space: user space about the centre, scaled to about device pixels.
        cairo_pattern_t* pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, stretch * r);
        for (const Stop& st : s) cairo_pattern_add_color_stop_rgba(pat, st.offset, st.r, st.g, st.b, st.a);
        cairo_matrix_t pm{li.xx * stretch, li.yx * stretch, li.xy * stretch, li.yy * stretch, 0, 0};
        DPoint at = applyLinear(pm, c.x, c.y);
        pm.x0 = -at.x;
        pm.y0 = -at.y;
        double pdet = pm.xx * pm.yy - pm.yx * pm.xy;
        if (!std::isfinite(pdet) || pdet == 0 || !std::isfinite(pm.x0) || !std::isfinite(pm.y0)) {
            cairo_pattern_destroy(pat);  // a pattern that cannot be inverted would stop the context
            return nullptr;
        }
        cairo_pattern_set_matrix(pat, &pm);
        return pat;
    }
    double vx = o.x - p.x0, vy = o.y - p.y0, len = std::hypot(vx, vy);
    if (!(len > 0)) return acrossBox(s, 0, {0, 0}, box);
    return acrossBox(s, len / r, toDevice(vx / (len * r), vy / (len * r)), box);
}

}  // namespace mh::detail
