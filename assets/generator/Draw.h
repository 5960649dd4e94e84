// Small vector-drawing vocabulary on top of cairo: colours, paths and the
// "bold flat shape with an outline" fill that every picture of the game uses.
// All coordinates are points with y pointing up (the game's design space).
#pragma once

#include <cairo.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

struct Rgb {
    double r, g, b, a = 1.0;
};

struct Pt {
    double x, y;
};

Rgb hex(unsigned rgb, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);
// Outline colour derived from a fill: same hue, much darker.
Rgb shade(Rgb c, double factor = 0.5);
Rgb tint(Rgb c, double towardsWhite = 0.45);
Rgb withAlpha(Rgb c, double a);

// The dark ink of every outline.
extern const Rgb kInk;
extern const Rgb kWhite;

void setColor(cairo_t* cr, Rgb c);

// The i-th colour of a list, cycling.
inline unsigned pick(std::initializer_list<unsigned> colours, std::size_t i) {
    return *(colours.begin() + i % colours.size());
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// An egg: upper half with radius ryTop, lower half with ryBottom.
void eggPath(cairo_t* cr, double cx, double cy, double rx, double ryTop, double ryBottom);
// x, y is the lower-left corner.
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void polygonPath(cairo_t* cr, const std::vector<Pt>& pts);
// Catmull-Rom spline through the points, as cubic Beziers.
void smoothPath(cairo_t* cr, const std::vector<Pt>& pts, bool closed);
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
              double rotationDeg);
void heartPath(cairo_t* cr, double cx, double cy, double size);

// Fills the current path and outlines it; the path is consumed.
void fillOutline(cairo_t* cr, Rgb fill, double lineWidth = 4.0);
void fillOutlineWith(cairo_t* cr, Rgb fill, Rgb line, double lineWidth);
void fillOnly(cairo_t* cr, Rgb fill);
void strokeOnly(cairo_t* cr, Rgb line, double lineWidth);
// Round-capped polyline (smooth when asked).
void strokePolyline(cairo_t* cr, const std::vector<Pt>& pts, Rgb line, double lineWidth,
                    bool smooth = false);
// A soft white gloss spot: the one touch of light on flat shapes.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
// Vertical gradient between two colours from y0 (colour a) to y1 (colour b) as the source.
void setVerticalGradient(cairo_t* cr, double y0, Rgb a, double y1, Rgb b);

// Deterministic pseudo-random numbers for scattering decorations (same bytes every run).
class Scatter {
  public:
    explicit Scatter(unsigned seed);
    double next();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    unsigned state_;
};
