/*
 * Draws words from polylines. glyph() describes a letter as strokes in a box of height 1, and
 * drawWord() scales and places those strokes, then paints them in three passes: wide ink, colour
 * and a thin highlight. wordWidth() adds up the same widths and gaps that drawWord() advances by,
 * which keeps the word centred, so a change to the spacing belongs in both.
 */
#include "Letters.h"

#include <cmath>
#include <string>

namespace {

struct Stroke {
    std::vector<Pt> pts;
    bool smooth;
};

struct Glyph {
    double width;
    std::vector<Stroke> strokes;
};

// Samples the ellipse at 15 points, both ends included. With y up, growing angles run
// anticlockwise from the right, so 90 to -90 goes from the top down the right side to the bottom.
std::vector<Pt> arc(double cx, double cy, double rx, double ry, double fromDeg, double toDeg) {
    std::vector<Pt> pts;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        double a = (fromDeg + (toDeg - fromDeg) * i / n) * M_PI / 180;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

// Letters in a box of height 1 (y up), width as given.
Glyph glyph(char c) {
    switch (c) {
        case 'A':
            return {
                0.85,
                {{{{0, 0}, {0.425, 1}, {0.85, 0}}, false}, {{{0.18, 0.38}, {0.67, 0.38}}, false}}};
        case 'C':
            // Runs from 50 degrees round the left to 310, which leaves a 100-degree opening on the
            // right.
            return {0.8, {{arc(0.45, 0.5, 0.42, 0.5, 50, 310), true}}};
        case 'F':
            return {0.7, {{{{0.7, 1}, {0, 1}, {0, 0}}, false}, {{{0, 0.52}, {0.55, 0.52}}, false}}};
        case 'G': {
            std::vector<Pt> g = arc(0.45, 0.5, 0.42, 0.5, 50, 330);
            g.push_back({0.86, 0.42});
            return {0.85, {{g, true}, {{{0.86, 0.42}, {0.5, 0.42}}, false}}};
        }
        case 'I':
            return {0.3, {{{{0.15, 0}, {0.15, 1}}, false}}};
        case 'L':
            return {0.65, {{{{0, 1}, {0, 0}, {0.65, 0}}, false}}};
        case 'N':
            return {0.8, {{{{0, 0}, {0, 1}, {0.8, 0}, {0.8, 1}}, false}}};
        case 'O':
            return {0.9, {{arc(0.45, 0.5, 0.45, 0.5, 0, 360), true}}};
        case 'P': {
            std::vector<Pt> p{{0, 0}, {0, 1}};
            // The bowl starts at (0.38, 1), level with the stem's top, and ends at (0.38, 0.46),
            // level with the point that brings it back to the stem.
            for (Pt q : arc(0.38, 0.73, 0.32, 0.27, 90, -90)) p.push_back(q);
            p.push_back({0, 0.46});
            return {0.72, {{p, false}}};
        }
        case 'R': {
            std::vector<Pt> p{{0, 0}, {0, 1}};
            for (Pt q : arc(0.38, 0.73, 0.32, 0.27, 90, -90)) p.push_back(q);
            p.push_back({0, 0.46});
            return {0.75, {{p, false}, {{{0.32, 0.46}, {0.75, 0}}, false}}};
        }
        case 'S':
            return {0.75,
                    {{{{0.7, 0.86},
                       {0.4, 1},
                       {0.06, 0.82},
                       {0.16, 0.56},
                       {0.6, 0.44},
                       {0.72, 0.18},
                       {0.38, 0},
                       {0.04, 0.14}},
                      true}}};
        case 'T':
            return {0.8, {{{{0, 1}, {0.8, 1}}, false}, {{{0.4, 1}, {0.4, 0}}, false}}};
        case 'Y':
            return {0.82,
                    {{{{0, 1}, {0.41, 0.5}, {0.82, 1}}, false}, {{{0.41, 0.5}, {0.41, 0}}, false}}};
        default:
            // A character with no case above, such as a space, draws nothing but still takes up
            // room.
            return {0.5, {}};
    }
}

const double kGap = 0.32;

}  // namespace

double wordWidth(const char* word, double height) {
    double w = 0;
    for (const char* p = word; *p; ++p) w += (glyph(*p).width + kGap) * height;
    // No gap follows the last letter.
    return w - kGap * height;
}

void drawWord(cairo_t* cr, const char* word, double cx, double cy, double height,
              const std::vector<Rgb>& colours, double bounce) {
    const double thick = height * 0.24;
    double x = cx - wordWidth(word, height) / 2;
    const double y = cy - height / 2;
    int i = 0;
    for (const char* p = word; *p; ++p, ++i) {
        Glyph g = glyph(*p);
        // Even positions sink and odd ones rise: bounce 1 at height 100 moves them by 6.
        double dy = bounce * height * ((i % 2) ? 0.06 : -0.06);
        auto place = [&](const Stroke& s) {
            std::vector<Pt> pts;
            for (Pt q : s.pts) pts.push_back({x + q.x * height, y + dy + q.y * height});
            return pts;
        };
        // The list must hold at least one colour, since its size is the divisor.
        Rgb colour = colours[i % colours.size()];
        // Ink for the whole letter goes down first; done stroke by stroke, the outline of A's bar
        // would cut across its coloured legs.
        for (const Stroke& s : g.strokes) strokePolyline(cr, place(s), kInk, thick + 9, s.smooth);
        for (const Stroke& s : g.strokes) strokePolyline(cr, place(s), colour, thick, s.smooth);
        for (const Stroke& s : g.strokes) {
            std::vector<Pt> shine = place(s);
            for (Pt& q : shine) {
                q.x -= thick * 0.18;
                q.y += thick * 0.18;
            }
            strokePolyline(cr, shine, withAlpha(tint(colour, 0.7), 0.7), thick * 0.22, s.smooth);
        }
        x += (g.width + kGap) * height;
    }
}
