/*
 * Turns colours, shapes and strokes into cairo calls for the picture code. The path functions
 * mostly append a closed subpath to the context's current path and paint nothing; a fill or stroke
 * function then paints and consumes it, so several shapes can be gathered before one fill. Colours
 * are plain values from 0 to 1, and the helpers that derive one colour from another return a new
 * one. Line width, joins, caps and the source colour stay set on the context after a paint call.
 */
#include "Draw.h"

#include <cmath>

const Rgb kInk{0.16, 0.12, 0.22, 1.0};
const Rgb kWhite{1.0, 1.0, 1.0, 1.0};

// Splits 0xRRGGBB into fractions: 0xFF8A1F gives 1.0, 138/255 = 0.54 and 31/255 = 0.12.
Rgb hex(unsigned rgb, double alpha) {
    return Rgb{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
               alpha};
}

// Alpha is blended too, and t is not clamped, so values outside 0..1 run past the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t};
}

Rgb shade(Rgb c, double factor) {
    // Mixing towards the ink keeps outlines of light colours from turning grey.
    Rgb d{c.r * factor, c.g * factor, c.b * factor, c.a};
    // The ink is opaque, so this also lifts a translucent colour's alpha: 0 becomes 0.35.
    return mix(d, kInk, 0.35);
}

Rgb tint(Rgb c, double towardsWhite) {
    return mix(c, Rgb{1, 1, 1, c.a}, towardsWhite);
}

Rgb withAlpha(Rgb c, double a) {
    return Rgb{c.r, c.g, c.b, a};
}

void setColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The unit circle is built under a scaled matrix, and the matrix is restored before any stroke, so
// the outline keeps an even width. Neither radius may be 0, as cairo rejects a matrix that can't
// be inverted.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void eggPath(cairo_t* cr, double cx, double cy, double rx, double ryTop, double ryBottom) {
    const int steps = 96;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= steps; ++i) {
        double a = 2 * M_PI * i / steps;
        // The radius switches where the sine is 0, so both halves meet at height cy without a
        // step.
        double ry = std::sin(a) >= 0 ? ryTop : ryBottom;
        double x = cx + rx * std::cos(a);
        double y = cy + ry * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Larger radii would make the corner arcs overlap: a 20 by 10 box asked for 8 gets 5.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void smoothPath(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
    const size_t n = p.size();
    if (n < 2) return;
    // Neighbour lookup past the ends: a closed curve wraps, so -1 of 8 points is 7, while an open
    // one repeats its end point.
    auto at = [&](long i) -> Pt {
        if (closed) return p[((i % (long)n) + n) % n];
        if (i < 0) return p[0];
        if (i >= (long)n) return p[n - 1];
        return p[i];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    const long segments = closed ? (long)n : (long)n - 1;
    for (long i = 0; i < segments; ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Each control point lies a sixth of the chord between its knot's neighbours away, which
        // makes the tangents agree where segments meet.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
              double rotationDeg) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? rOuter : rInner;
        // Starts straight up and steps half a point at a time, 36 degrees for five points,
        // alternating tip and notch.
        double a = M_PI / 2 + rotationDeg * M_PI / 180 + i * M_PI / points;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygonPath(cr, pts);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy - s * 0.1, cx - s * 0.9, cy + s * 0.95, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy + s * 0.95, cx + s * 1.2, cy - s * 0.1, cx, cy - s * 0.9);
    cairo_close_path(cr);
}

void fillOutlineWith(cairo_t* cr, Rgb fill, Rgb line, double lineWidth) {
    setColor(cr, fill);
    // Keeps the path for the stroke below, which straddles the edge: half the line width falls
    // outside the shape.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, line);
    cairo_stroke(cr);
}

void fillOutline(cairo_t* cr, Rgb fill, double lineWidth) {
    fillOutlineWith(cr, fill, kInk, lineWidth);
}

void fillOnly(cairo_t* cr, Rgb fill) {
    setColor(cr, fill);
    cairo_fill(cr);
}

void strokeOnly(cairo_t* cr, Rgb line, double lineWidth) {
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, line);
    cairo_stroke(cr);
}

void strokePolyline(cairo_t* cr, const std::vector<Pt>& pts, Rgb line, double lineWidth,
                    bool smooth) {
    if (pts.size() < 2) return;
    if (smooth) {
        smoothPath(cr, pts, false);
    } else {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    strokeOnly(cr, line, lineWidth);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipsePath(cr, cx, cy, rx, ry);
    fillOnly(cr, Rgb{1, 1, 1, alpha});
}

void setVerticalGradient(cairo_t* cr, double y0, Rgb a, double y1, Rgb b) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    // The context holds its own reference, so this drops only ours.
    cairo_pattern_destroy(g);
}

Scatter::Scatter(unsigned seed) {
    // Mix the seed so that neighbouring seeds give unrelated sequences.
    unsigned h = seed + 0x9E3779B9u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    state_ = h;
}

double Scatter::next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 stay below 1; the low bits of such a generator repeat soonest and
    // are dropped.
    return (state_ >> 8) / 16777216.0;
}
