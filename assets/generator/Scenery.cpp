/*
 * Paints whole scenes, and some cards, buttons and icons, as cairo vector art. Helpers in the
 * unnamed namespace each add one kind of scenery, and the public functions stack them back to
 * front, so the order of calls decides what hides what. Full-window scenes call toDesignSpace
 * first, then work in a 1024 x 768 space whose y grows upward from the floor at 0. The thumbnail,
 * card, button and icon functions draw around a centred origin instead. paintBackground sets up no
 * space of its own, which lets drawBackground and drawBackgroundThumb share it.
 */
#include "Scenery.h"

#include <cmath>

#include "Characters.h"
#include "Draw.h"
#include "Icons.h"
#include "Letters.h"

namespace {

// Size of the design space. Gradients, scatter ranges and tile loops run to these limits, so
// scenery meant to reach the window's edge is measured against them.
const double W = 1024, H = 768;

// With y growing upward, the first colour sits at y = H and the second at y = 0. The rectangle
// covers the full window, so a scene has to call this before its other scenery.
void sky(cairo_t* cr, unsigned top, unsigned bottom) {
    cairo_rectangle(cr, 0, 0, W, H);
    setVerticalGradient(cr, H, hex(top), 0, hex(bottom));
    cairo_fill(cr);
}

// The twelve rays stand 30 degrees apart and start 12 outside the disc: for r = 56 they run from
// 68 to 90 from the centre. Ray length, eye size and line widths are fixed; only the disc and the
// spacing of the face follow r.
void sun(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        strokePolyline(cr,
                       {{x + (r + 12) * std::cos(a), y + (r + 12) * std::sin(a)},
                        {x + (r + 34) * std::cos(a), y + (r + 34) * std::sin(a)}},
                       hex(0xFFB300), 9);
    }
    ellipsePath(cr, x, y, r, r);
    fillOutlineWith(cr, hex(0xFFE14D), hex(0xF39C12), 5);
    ellipsePath(cr, x - r * 0.3, y + r * 0.1, 5, 7);
    ellipsePath(cr, x + r * 0.3, y + r * 0.1, 5, 7);
    fillOnly(cr, hex(0x8D5A00));
    // The middle point lies lowest, 0.45 r below the centre against 0.25 r for the corners, which
    // makes a smile because y grows upward.
    strokePolyline(cr,
                   {{x - r * 0.35, y - r * 0.25}, {x, y - r * 0.45}, {x + r * 0.35, y - r * 0.25}},
                   hex(0x8D5A00), 5, true);
}

// Two passes go over the same five puffs: first pale blue and 4 * s larger, then white at true
// size. Finishing the blue pass first leaves a rim round the cloud as a whole; puff by puff, blue
// edges would show inside it.
void cloud(cairo_t* cr, double x, double y, double s) {
    const Pt puffs[] = {{-50, 0}, {-18, 18}, {20, 22}, {52, 4}, {0, -6}};
    const double rs[] = {30, 38, 34, 28, 34};
    for (int i = 0; i < 5; ++i)
        ellipsePath(cr, x + puffs[i].x * s, y + puffs[i].y * s, (rs[i] + 4) * s, (rs[i] + 4) * s);
    fillOnly(cr, hex(0xB9D7F0));
    for (int i = 0; i < 5; ++i)
        ellipsePath(cr, x + puffs[i].x * s, y + puffs[i].y * s, rs[i] * s, rs[i] * s);
    fillOnly(cr, hex(0xFFFFFF));
}

// Fills everything below a sine wave. The crest swings between baseY - amp and baseY + amp, and
// waves is the number of full periods across the window: baseY 240 with amp 30 gives a ridge
// between 210 and 270. Nearer hills have to be drawn after farther ones.
void hills(cairo_t* cr, double baseY, double amp, double waves, double phase, Rgb colour) {
    // The shape starts and ends 10 outside the window and dips to y = -10, so its outline shows
    // along the ridge but not down the sides or along the bottom.
    std::vector<Pt> pts{{-10, -10}};
    for (int i = 0; i <= 32; ++i) {
        double x = -10 + i * (W + 20) / 32;
        pts.push_back({x, baseY + amp * std::sin(phase + x / W * waves * 2 * M_PI)});
    }
    pts.push_back({W + 10, -10});
    polygonPath(cr, pts);
    fillOutlineWith(cr, colour, shade(colour, 0.7), 5);
}

// Scatters n stars with centres between yMin and the top of the window. Radii run from half of
// size up to size.
void stars(cairo_t* cr, unsigned seed, int n, double yMin, Rgb colour, double size = 8) {
    Scatter sc(seed);
    for (int i = 0; i < n; ++i) {
        // Drawn into a variable because the outer and the inner radius both need the same value;
        // the inner one is 0.42 of it.
        double r = sc.range(size * 0.5, size);
        starPath(cr, sc.range(0, W), sc.range(yMin, H), r, r * 0.42, 5, sc.range(0, 70));
        fillOnly(cr, colour);
    }
}

// The point (x, y) is the foot of the trunk. The trunk goes first and ends at y + 90 * s, while
// the crowns reach down to y + 60 * s, so the leaves hide its top. Outline widths do not scale
// with s.
void tree(cairo_t* cr, double x, double y, double s, Rgb leaves) {
    roundRectPath(cr, x - 14 * s, y, 28 * s, 90 * s, 8 * s);
    fillOutline(cr, hex(0x8D5A3B), 4);
    // Three crowns sit 42 * s apart, and the middle one, drawn at i = 1, is raised by another 40 *
    // s.
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, x + (i - 1) * 42 * s, y + (110 + (i == 1 ? 40 : 0)) * s, 56 * s, 50 * s);
        fillOutline(cr, leaves, 4);
    }
    ellipsePath(cr, x - 20 * s, y + 160 * s, 18 * s, 10 * s);
    fillOnly(cr, withAlpha(tint(leaves, 0.5), 0.6));
}

// Here (x, y) is the middle of the blossom, not the foot: the stem hangs 40 * s below it. Stem,
// petals and centre are drawn in that order, so the centre covers the stem's end and the inner
// edges of the petals.
void flower(cairo_t* cr, double x, double y, double s, Rgb petal) {
    strokePolyline(cr, {{x, y}, {x, y - 40 * s}}, hex(0x2E7D32), 5 * s);
    for (int p = 0; p < 5; ++p) {
        double a = p * 2 * M_PI / 5 + 0.3;
        ellipsePath(cr, x + 12 * s * std::cos(a), y + 12 * s * std::sin(a), 10 * s, 10 * s);
        fillOutline(cr, petal, 2.5);
    }
    ellipsePath(cr, x, y, 8 * s, 8 * s);
    fillOutline(cr, hex(0xFFD54F), 2.5);
}

// The string comes first and the knot last. The body's lowest point is y - 44 and the knot spans y
// - 48 to y - 40, so the knot covers the join.
void balloon(cairo_t* cr, double x, double y, Rgb c) {
    strokePolyline(cr, {{x, y - 50}, {x + 8, y - 90}, {x - 4, y - 130}}, kInk, 2.5, true);
    ellipsePath(cr, x, y, 34, 44);
    fillOutline(cr, c, 4);
    polygonPath(cr, {{x - 6, y - 48}, {x + 6, y - 48}, {x, y - 40}});
    fillOutline(cr, c, 3);
    gloss(cr, x - 12, y + 14, 7, 12, 0.6);
}

// Paints the floor from y = 0 up to top in colour a, then lays b over every second tile. The last
// tile may run past the right edge. A tile width of 0 would never end the loop, so it must be
// positive.
void floorBand(cairo_t* cr, double top, Rgb a, Rgb b, double tile) {
    cairo_rectangle(cr, 0, 0, W, top);
    fillOnly(cr, a);
    for (int i = 0; i * tile < W; ++i)
        if (i % 2 == 0) {
            cairo_rectangle(cr, i * tile, 0, tile, top);
            fillOnly(cr, b);
        }
    strokePolyline(cr, {{0, top}, {W, top}}, shade(a, 0.6), 6);
}

// Three strokes through the centre give six arms 60 degrees apart. The wide blue strokes are
// finished before the narrow white ones start; in a single loop, a later blue stroke would cut
// across the white already drawn at the centre.
void snowflake(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3;
        strokePolyline(cr,
                       {{x - r * std::cos(a), y - r * std::sin(a)},
                        {x + r * std::cos(a), y + r * std::sin(a)}},
                       hex(0x90CAF9), 7);
    }
    for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3;
        strokePolyline(cr,
                       {{x - r * std::cos(a), y - r * std::sin(a)},
                        {x + r * std::cos(a), y + r * std::sin(a)}},
                       hex(0xFFFFFF), 3.5);
    }
}

// Draws a drape on each side and a valance across the top. It covers whatever was painted before
// it at the window's sides, so the floor and the actors' lights have to be placed in the order a
// scene wants them overlapped.
void curtains(cairo_t* cr, Rgb c) {
    for (int side = 0; side < 2; ++side) {
        double x0 = side == 0 ? 0 : W;
        // d mirrors the second drape: offsets are measured inward from x0, so +200 from 0 on the
        // left becomes 1024 - 200 = 824 on the right.
        double d = side == 0 ? 1 : -1;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0, H);
        cairo_line_to(cr, x0 + d * 200, H);
        cairo_curve_to(cr, x0 + d * 150, 500, x0 + d * 60, 300, x0 + d * 110, 0);
        cairo_line_to(cr, x0, 0);
        cairo_close_path(cr);
        fillOutline(cr, c, 5);
        for (int k = 1; k < 4; ++k)
            strokePolyline(
                cr, {{x0 + d * k * 45, H}, {x0 + d * (k * 30 + 10), 300}, {x0 + d * k * 26, 0}},
                shade(c, 0.8), 5, true);
    }
    cairo_rectangle(cr, 0, H - 60, W, 60);
    fillOutline(cr, c, 5);
    for (int i = 0; i < 14; ++i) {
        cairo_new_sub_path(cr);
        // Going from 0 to pi in the negative direction takes the lower half of the circle, so the
        // scallops hang below the valance. Radius 38 and a step of 76 make neighbours just touch.
        cairo_arc_negative(cr, 40 + i * 76, H - 60, 38, 0, M_PI);
        fillOutline(cr, c, 4);
    }
}

}  // namespace

// The caller must already have set up the design space. Each case starts with sky, which covers
// the window, and then works towards the viewer. Number 15 has no label of its own and falls to
// default, as does any number outside 1 to 14.
void paintBackground(cairo_t* cr, int k) {
    switch (k) {
        case 1:  // sunny meadow
            sky(cr, 0x5EC8FF, 0xC9F0FF);
            sun(cr, 780, 640, 56);
            cloud(cr, 250, 650, 1.0);
            cloud(cr, 560, 700, 0.7);
            hills(cr, 240, 30, 1.5, 0.5, hex(0x8BD66A));
            hills(cr, 150, 24, 2.0, 2.0, hex(0x5DBB4A));
            // The blossoms sit at 80, 102 and 124, in turn, which keeps their centres below the
            // near ridge's lowest point of 150 - 24 = 126. i runs past the three colours, so pick
            // has to accept an index beyond the list.
            for (int i = 0; i < 9; ++i)
                flower(cr, 150 + i * 90, 80 + (i % 3) * 22, 0.9,
                       hex(pick({0xFF80AB, 0xFFEB3B, 0xB388FF}, i)));
            break;
        case 2:  // beach
            sky(cr, 0x4FC3F7, 0xFFF3C4);
            sun(cr, 200, 620, 50);
            cloud(cr, 720, 660, 0.9);
            cairo_rectangle(cr, 0, 180, W, 150);
            fillOnly(cr, hex(0x1E88E5));
            // Foam arcs have radius 48 and centres 96 apart, so each ends where the next begins;
            // twelve of them reach beyond the right edge.
            for (int i = 0; i < 12; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, i * 96 + 48, 190, 48, 0, M_PI);
                strokeOnly(cr, hex(0xFFFFFF, 0.8), 5);
            }
            hills(cr, 180, 14, 1.0, 1.0, hex(0xFFE0A3));
            for (int i = 0; i < 6; ++i) {
                starPath(cr, 120 + i * 160, 60 + (i % 2) * 40, 16, 7, 5, i * 10);
                fillOutline(cr, hex(0xFF8A65), 3);
            }
            break;
        case 3:  // starry night
            sky(cr, 0x1A1446, 0x3D3A8C);
            // The far hill peaks at 200 + 40 = 240, so a lower limit of 250 puts every star's
            // centre above it.
            stars(cr, 5, 70, 250, hex(0xFFF59D), 10);
            ellipsePath(cr, 800, 620, 60, 60);
            fillOutline(cr, hex(0xFFF59D), 5);
            // A second disc in a night colour, shifted right and up, bites into the moon and
            // leaves a crescent open at the upper right. The stars are drawn earlier, so none
            // shows on top of either disc.
            ellipsePath(cr, 830, 640, 52, 52);
            fillOnly(cr, hex(0x2A2468));
            hills(cr, 200, 40, 1.2, 1.0, hex(0x283593));
            hills(cr, 110, 30, 1.8, 2.5, hex(0x1A237E));
            break;
        case 4:  // snow land
            sky(cr, 0xB3E5FC, 0xE1F5FE);
            hills(cr, 230, 40, 1.3, 0.2, hex(0xFFFFFF));
            hills(cr, 130, 30, 2.0, 1.5, hex(0xE3F2FD));
            {
                // The braces end the scope of sc before the next case label. C++ does not let a
                // switch jump past an initialised variable that is still in scope.
                Scatter sc(40);
                for (int i = 0; i < 34; ++i)
                    snowflake(cr, sc.range(0, W), sc.range(200, H), sc.range(9, 17));
            }
            // Drawn after the snow, so the tree stands in front of any flakes it overlaps.
            tree(cr, 820, 200, 0.9, hex(0x2E7D32));
            break;
        case 5:  // candy land
            sky(cr, 0xFFC1E3, 0xFFF0F7);
            hills(cr, 200, 36, 1.6, 0.0, hex(0xF8A5D1));
            for (int i = 0; i < 6; ++i) {
                // h is the top of the stick and alternates between 260 and 340. The sweet's centre
                // is at h + 40 with radius 46, so its lower edge reaches h - 6 and hides the end
                // of the stick.
                double x = 120 + i * 160, h = 260 + (i % 2) * 80;
                strokePolyline(cr, {{x, 120}, {x, h}}, hex(0xFFFFFF), 12);
                ellipsePath(cr, x, h + 40, 46, 46);
                fillOutline(cr, hex(pick({0xFF5C8A, 0x7E57C2, 0x29B6F6}, i)), 5);
                cairo_new_sub_path(cr);
                // Three quarters of a circle, left open to suggest the swirl.
                cairo_arc(cr, x, h + 40, 26, 0, M_PI * 1.5);
                strokeOnly(cr, hex(0xFFFFFF), 7);
            }
            stars(cr, 9, 20, 400, hex(0xFFFFFF), 9);
            break;
        case 6:  // under the sea
            sky(cr, 0x0D47A1, 0x4FC3F7);
            {
                Scatter sc(60);
                // Bubbles take separate random radii for width and height, so they come out
                // slightly oval. They are drawn before the sand and the fish, which cover them.
                for (int i = 0; i < 30; ++i) {
                    ellipsePath(cr, sc.range(0, W), sc.range(100, H), sc.range(6, 14),
                                sc.range(6, 14));
                    strokeOnly(cr, hex(0xE1F5FE, 0.8), 3);
                }
            }
            hills(cr, 90, 16, 2.0, 0.0, hex(0xFFD180));
            for (int i = 0; i < 8; ++i)
                strokePolyline(
                    cr, {{80.0 + i * 130, 80}, {100.0 + i * 130, 160}, {70.0 + i * 130, 240}},
                    hex(0x43A047), 16, true);
            for (int i = 0; i < 3; ++i) {
                double x = 240 + i * 280, y = 420 + (i % 2) * 120;
                ellipsePath(cr, x, y, 44, 26);
                fillOutline(cr, hex(pick({0xFF7043, 0xFFEB3B, 0xEC407A}, i)), 4);
                // The fish swims to the left. Its body ends at x + 44 and the tail starts at x +
                // 40, so the two overlap by 4 and leave no gap.
                polygonPath(cr, {{x + 40, y}, {x + 74, y + 24}, {x + 74, y - 24}});
                fillOutline(cr, hex(pick({0xFF7043, 0xFFEB3B, 0xEC407A}, i)), 4);
                ellipsePath(cr, x - 22, y + 6, 5, 5);
                fillOnly(cr, kInk);
            }
            break;
        case 7:  // outer space
            sky(cr, 0x120A2E, 0x4A148C);
            stars(cr, 7, 90, 0, hex(0xFFFFFF), 7);
            ellipsePath(cr, 760, 560, 80, 80);
            fillOutline(cr, hex(0xFF8A65), 5);
            // The ring is a flat ellipse, 130 wide and 22 high from its centre, stroked over the
            // planet of radius 80, so both its near and far sides cross the disc.
            ellipsePath(cr, 760, 560, 130, 22);
            strokeOnly(cr, hex(0xFFE082), 8);
            ellipsePath(cr, 230, 620, 40, 40);
            fillOutline(cr, hex(0x4DD0E1), 5);
            hills(cr, 100, 20, 1.0, 0.0, hex(0x9E9E9E));
            for (int i = 0; i < 6; ++i) {
                ellipsePath(cr, 100 + i * 170, 60 + (i % 2) * 20, 24, 10);
                fillOnly(cr, hex(0x757575));
            }
            break;
        case 8:  // city at sunset
            sky(cr, 0xFF8A65, 0xFFE082);
            sun(cr, 512, 330, 90);
            for (int i = 0; i < 11; ++i) {
                // The remainder shuffles the heights without a random source: i * 53 % 5 gives 0,
                // 3, 1, 4, 2 and then repeats, so the towers are 200, 350, 250, 400 and 300 high.
                double x = i * 96, h = 200 + (i * 53 % 5) * 50;
                roundRectPath(cr, x + 4, 60, 88, h, 6);
                fillOutline(cr, hex(pick({0x5C6BC0, 0x7E57C2, 0x3949AB}, i)), 4);
                // Window rows stop short of the roof. For h = 200 the test passes for r = 0, 1 and
                // 2, and the top windows end at y = 180, while the tower goes from 60 to 260.
                for (int r = 0; r * 40 + 90 < h; ++r)
                    for (int c = 0; c < 3; ++c) {
                        roundRectPath(cr, x + 16 + c * 24, 80 + r * 40, 14, 20, 3);
                        fillOnly(cr, hex(0xFFF59D));
                    }
            }
            // The street's top at 60 is the line on which the towers stand, so changing one means
            // changing the other.
            floorBand(cr, 60, hex(0x616161), hex(0x757575), 80);
            break;
        case 9:  // forest
            sky(cr, 0x81D4FA, 0xE0F7FA);
            hills(cr, 200, 20, 1.0, 0.0, hex(0x66BB6A));
            // Trunks start at 130 or 160, above the near hill, whose ridge is at most 90 + 12 =
            // 102. The two shades of green alternate with the two heights.
            for (int i = 0; i < 7; ++i)
                tree(cr, 70 + i * 150, 130 + (i % 2) * 30, 1.1, hex(i % 2 ? 0x2E7D32 : 0x43A047));
            hills(cr, 90, 12, 3.0, 1.0, hex(0x388E3C));
            break;
        // This case needs its braces because bands is an initialised array, and later case labels
        // must not jump into its scope.
        case 10: {  // rainbow sky
            sky(cr, 0x90CAF9, 0xFFFFFF);
            const unsigned bands[] = {0xE53935, 0xFF9800, 0xFFEB3B, 0x4CAF50, 0x2196F3, 0x9C27B0};
            for (int i = 0; i < 6; ++i) {
                cairo_new_sub_path(cr);
                // The radius shrinks by 34 and the line is 34 wide, so bands meet without gaps:
                // the first covers 487 to 453 and the second starts at 453. A new line width needs
                // the same new step.
                cairo_arc(cr, 512, 60, 470 - i * 34, 0, M_PI);
                strokeOnly(cr, hex(bands[i]), 34);
            }
            // The two large clouds go over the feet of the rainbow, so they have to follow the
            // arcs.
            cloud(cr, 90, 110, 1.4);
            cloud(cr, 930, 110, 1.4);
            cloud(cr, 512, 640, 0.8);
            hills(cr, 70, 16, 2.0, 0.0, hex(0x9CCC65));
            break;
        }
        case 11:  // desert
            sky(cr, 0xFFB74D, 0xFFF3E0);
            sun(cr, 820, 620, 60);
            hills(cr, 220, 40, 1.0, 2.0, hex(0xFFCC80));
            hills(cr, 120, 30, 1.6, 0.5, hex(0xFFB74D));
            for (int i = 0; i < 3; ++i) {
                double x = 180 + i * 330;
                roundRectPath(cr, x - 20, 100, 40, 190, 20);
                fillOutline(cr, hex(0x43A047), 4);
                roundRectPath(cr, x - 64, 170, 30, 80, 15);
                fillOutline(cr, hex(0x43A047), 4);
                roundRectPath(cr, x + 34, 190, 30, 70, 15);
                fillOutline(cr, hex(0x43A047), 4);
            }
            break;
        case 12:  // autumn park
            sky(cr, 0xFFE0B2, 0xFFF8E1);
            hills(cr, 160, 20, 1.4, 0.3, hex(0xC5A35A));
            for (int i = 0; i < 5; ++i)
                tree(cr, 120 + i * 200, 130, 1.15, hex(pick({0xFF7043, 0xFFA726, 0xD84315}, i)));
            {
                Scatter sc(80);
                // Small hearts serve as falling leaves. They are painted after the trees and so
                // can lie across them.
                for (int i = 0; i < 26; ++i) {
                    heartPath(cr, sc.range(0, W), sc.range(40, 700), 8);
                    fillOutline(cr, hex(pick({0xFF7043, 0xFFCA28, 0xE53935}, i)), 2);
                }
            }
            break;
        case 13:  // stage
            sky(cr, 0x4A0E2E, 0x880E4F);
            for (int i = 0; i < 3; ++i) {
                // Each beam widens from 40 at the ceiling to 200 at its foot. The feet are 160
                // apart, so neighbouring beams overlap by 40 and look brighter there. The
                // coordinates begin with 300.0 and the like because brace initialisation refuses
                // to narrow a variable int to double.
                polygonPath(cr, {{300.0 + i * 200, H},
                                 {340.0 + i * 200, H},
                                 {420.0 + i * 160, 60},
                                 {220.0 + i * 160, 60}});
                fillOnly(cr, hex(0xFFF59D, 0.18));
            }
            // The floor goes over the feet of the beams, and the curtains over the ends of the
            // floor. The stars come last and may lie on the curtains.
            floorBand(cr, 110, hex(0xA1887F), hex(0x8D6E63), 110);
            curtains(cr, hex(0xD32F2F));
            stars(cr, 21, 14, 300, hex(0xFFEB3B), 12);
            break;
        case 14:  // garden
            sky(cr, 0xB2EBF2, 0xF1F8E9);
            cloud(cr, 300, 660, 0.9);
            hills(cr, 170, 10, 1.0, 0.0, hex(0x9CCC65));
            for (int i = 0; i < 22; ++i) {
                // Pickets 30 wide stand 48 apart, leaving gaps of 18. They start at y = 150, above
                // the front hill's highest ridge of 128. The two rails are stroked afterwards and
                // cross in front of them.
                roundRectPath(cr, i * 48 + 6, 150, 30, 150, 10);
                fillOutline(cr, hex(0xFFFFFF), 3.5);
            }
            strokePolyline(cr, {{0, 250}, {W, 250}}, hex(0xFFFFFF), 14);
            strokePolyline(cr, {{0, 190}, {W, 190}}, hex(0xFFFFFF), 14);
            hills(cr, 120, 8, 2.0, 1.0, hex(0x7CB342));
            for (int i = 0; i < 12; ++i)
                flower(cr, 40 + i * 86, 100 + (i % 2) * 20, 1.0,
                       hex(pick({0xEC407A, 0xFFEE58, 0xAB47BC, 0xFF7043}, i)));
            break;
        default: {  // balloon party
            sky(cr, 0xE1BEE7, 0xFFF9C4);
            const unsigned cs[] = {0xE53935, 0x1E88E5, 0xFFEB3B, 0x43A047, 0xAB47BC, 0xFF9800};
            for (int i = 0; i < 9; ++i)
                balloon(cr, 80 + i * 110, 480 + (i % 3) * 70, hex(cs[i % 6]));
            Scatter sc(90);
            // Confetti stays between the floor line at 60 and 420, below the lowest balloon
            // centres at 480. The floor is painted last and trims any scrap that hangs below its
            // edge.
            for (int i = 0; i < 60; ++i) {
                roundRectPath(cr, sc.range(0, W), sc.range(60, 420), 10, 6, 2);
                fillOnly(cr, hex(cs[i % 6]));
            }
            floorBand(cr, 60, hex(0xF8BBD0), hex(0xF48FB1), 64);
            break;
        }
    }
}

// toDesignSpace has to come first, since paintBackground takes the window's coordinates for
// granted.
void drawBackground(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    paintBackground(cr, ctx.index);
}

// Draws a white card centred on the origin and shows the real background, scaled down, through a
// rounded window in it. The 6 taken off each side length leaves 3 all round for the outline.
void drawBackgroundThumb(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width - 6, h = ctx.height - 6;
    roundRectPath(cr, -w / 2, -h / 2, w, h, 14);
    fillOutline(cr, hex(0xFFFFFF), 4);
    cairo_save(cr);
    roundRectPath(cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 10);
    cairo_clip(cr);
    // The larger ratio fills the window and crops the other direction. At 120 x 90 the window is
    // 102 x 72, the ratios are about 0.0996 and 0.0938, and the picture comes out 102 x 76.5,
    // losing 4.5 in height. The smaller ratio would leave an empty strip.
    double s = std::max((w - 12) / W, (h - 12) / H);
    cairo_scale(cr, s, s);
    // This moves the middle of the design space to the origin. It is given in design units, so it
    // must follow the scale.
    cairo_translate(cr, -W / 2, -H / 2);
    paintBackground(cr, ctx.index);
    // Lifts the clip together with the scale; otherwise both would affect whatever is drawn next
    // on this context.
    cairo_restore(cr);
}

// Wall, floor, pipe, shelf and mat are laid down in that order. The wall tiles begin at y = 96,
// the same height as the floor's top edge, so the two numbers belong together.
void drawBathRoom(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    cairo_rectangle(cr, 0, 0, W, H);
    fillOnly(cr, hex(0xBDE9FF));
    for (int x = 0; x < W; x += 64)
        for (int y = 96; y < H; y += 64) {
            roundRectPath(cr, x + 3, y + 3, 58, 58, 8);
            // Integer division turns positions into column and row numbers. y starts at 96, which
            // gives row 1, and 160 gives row 2, so the checker pattern still alternates although
            // rows do not start on a multiple of 64.
            fillOnly(cr, ((x / 64 + y / 64) % 2) ? hex(0xD4F1FF) : hex(0xC6ECFF));
        }
    cairo_rectangle(cr, 0, 96, W, 40);
    fillOnly(cr, hex(0x7FCBF5));
    floorBand(cr, 96, hex(0xFFD6E7), hex(0xFFC2DA), 64);
    // Pipe from the valve to the shower head.
    std::vector<Pt> pipe{{230, 481}, {230, 708}, {600, 708}, {600, 740}};
    // The same path is stroked twice, 26 wide in ink and then 18 in grey, which leaves an ink
    // outline of 4 on each side.
    strokePolyline(cr, pipe, kInk, 26);
    strokePolyline(cr, pipe, hex(0xCFD8DC), 18);
    strokePolyline(cr, {{226, 490}, {226, 700}}, hex(0xFFFFFF, 0.7), 4);
    // Painted after the pipe so that the shower head covers its open end at y = 740.
    ellipsePath(cr, 600, 744, 70, 22);
    fillOutline(cr, hex(0xB0BEC5), 5);
    for (int i = -3; i <= 3; ++i) {
        ellipsePath(cr, 600 + i * 16, 738, 4, 3);
        fillOnly(cr, hex(0x546E7A));
    }
    // A shelf with a rubber duck and a soap.
    roundRectPath(cr, 700, 618, 170, 16, 6);
    fillOutline(cr, hex(0xFFFFFF), 4);
    ellipsePath(cr, 750, 650, 30, 22);
    fillOutline(cr, hex(0xFFEB3B), 4);
    ellipsePath(cr, 770, 678, 18, 17);
    fillOutline(cr, hex(0xFFEB3B), 4);
    polygonPath(cr, {{786, 680}, {802, 674}, {786, 668}});
    fillOutline(cr, hex(0xFF9800), 3);
    ellipsePath(cr, 774, 684, 3.5, 3.5);
    fillOnly(cr, kInk);
    roundRectPath(cr, 812, 634, 44, 26, 10);
    fillOutline(cr, hex(0xF8BBD0), 4);
    // Bath mat.
    roundRectPath(cr, 120, 20, 160, 50, 20);
    fillOutline(cr, hex(0x9575CD), 4);
    for (int i = 0; i < 6; ++i) {
        ellipsePath(cr, 140 + i * 24, 45, 6, 6);
        fillOnly(cr, hex(0xD1C4E9));
    }
}

// Paints the room only, with the furniture's places fixed: the mirror spans x = 214 to 814 and
// stays clear of the shelves, which end at 162 on the left and begin at 866 on the right.
void drawSalonRoom(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    cairo_rectangle(cr, 0, 0, W, H);
    fillOnly(cr, hex(0xFFE4EF));
    for (int x = 0; x < W; x += 56) {
        cairo_rectangle(cr, x, 0, 24, H);
        fillOnly(cr, hex(0xFFD3E5));
    }
    floorBand(cr, 70, hex(0xFFFFFF), hex(0x424242), 50);
    // The big mirror behind the chair.
    ellipsePath(cr, 514, 420, 300, 330);
    fillOutline(cr, hex(0xFFC94D), 6);
    // The glass is 26 smaller than the gold ellipse in both radii, and what remains visible of the
    // gold is the frame.
    ellipsePath(cr, 514, 420, 274, 304);
    setVerticalGradient(cr, 740, hex(0xD9F3FF), 100, hex(0xA7DDF5));
    cairo_fill(cr);
    polygonPath(cr, {{360, 640}, {420, 680}, {300, 330}, {250, 300}});
    fillOnly(cr, hex(0xFFFFFF, 0.45));
    // Nine bulbs sit from 18 to 162 degrees in steps of 18, along the upper part of the frame.
    // Their radii 287 and 317 are halfway between frame and glass: (300 + 274) / 2 and (330 + 304)
    // / 2. Resizing the mirror means recomputing them.
    for (int i = 0; i < 9; ++i) {
        double a = M_PI * 0.1 + i * M_PI * 0.1;
        ellipsePath(cr, 514 + 287 * std::cos(a), 420 + 317 * std::sin(a), 9, 9);
        fillOutline(cr, hex(0xFFFFFF), 3);
    }
    // Tool shelf on the left, colour shelf on the right.
    roundRectPath(cr, 14, 6, 148, 680, 30);
    fillOutlineWith(cr, hex(0xFFFFFF, 0.8), hex(0xF06292), 5);
    roundRectPath(cr, 866, 16, 154, 690, 30);
    fillOutlineWith(cr, hex(0xFFFFFF, 0.8), hex(0xF06292), 5);
}

void drawBoutique(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    cairo_rectangle(cr, 0, 0, W, H);
    fillOnly(cr, hex(0xEDE2FF));
    // The wallpaper shifts odd rows by 32, half a step. The extra column at x = 1024 supplies the
    // half diamond that even rows show at the right edge.
    for (int r = 0; r * 64 < H; ++r)
        for (int c = 0; c * 64 < W + 64; ++c) {
            polygonPath(cr, {{c * 64.0 + (r % 2) * 32, r * 64.0 + 20},
                             {c * 64.0 + 10 + (r % 2) * 32, r * 64.0 + 32},
                             {c * 64.0 + (r % 2) * 32, r * 64.0 + 44},
                             {c * 64.0 - 10 + (r % 2) * 32, r * 64.0 + 32}});
            fillOnly(cr, hex(0xDCCBFF));
        }
    // Clothes rail with hangers.
    strokePolyline(cr, {{220, 640}, {800, 640}}, kInk, 14);
    strokePolyline(cr, {{220, 640}, {800, 640}}, hex(0xB0BEC5), 8);
    const unsigned cs[] = {0xFF80AB, 0x4FC3F7, 0xFFD54F, 0x81C784, 0xBA68C8};
    for (int i = 0; i < 5; ++i) {
        double x = 290 + i * 110;
        // One unbroken line draws hook, neck, both shoulders and back to the neck. The garment
        // painted next starts at 598, just below the shoulder bar at 600.
        strokePolyline(cr, {{x, 640}, {x, 626}, {x - 40, 600}, {x + 40, 600}, {x, 626}}, kInk, 4);
        polygonPath(cr, {{x - 36, 598}, {x + 36, 598}, {x + 48, 500}, {x - 48, 500}});
        fillOutline(cr, hex(cs[i]), 4);
    }
    curtains(cr, hex(0xBA68C8));
    // The floor comes after the curtains here and hides their hems below y = 60, the reverse of
    // the order on the stage background.
    floorBand(cr, 60, hex(0xD7CCC8), hex(0xBCAAA4), 90);
}

void drawSelectionStage(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    sky(cr, 0x7E57C2, 0xF8BBD0);
    stars(cr, 31, 30, 0, hex(0xFFFFFF, 0.85), 12);
    // Each pass lights one place for a character. The beam is 120 wide at the ceiling and 440 at
    // the platform, which matches the platform's radius of 220. The two platforms span 30 to 470
    // and 490 to 930, so they do not touch.
    for (Pt p : {Pt{250, 120}, Pt{710, 80}}) {
        polygonPath(cr, {{p.x - 60, H}, {p.x + 60, H}, {p.x + 220, p.y}, {p.x - 220, p.y}});
        fillOnly(cr, hex(0xFFF9C4, 0.3));
        ellipsePath(cr, p.x, p.y, 220, 44);
        fillOutline(cr, hex(0xFFCA28), 5);
        ellipsePath(cr, p.x, p.y + 6, 180, 30);
        fillOnly(cr, hex(0xFFE082));
    }
    Scatter sc(33);
    const unsigned cs[] = {0xE53935, 0x1E88E5, 0xFFEB3B, 0x43A047, 0xFF9800};
    for (int i = 0; i < 50; ++i) {
        roundRectPath(cr, sc.range(0, W), sc.range(0, H), 10, 6, 2);
        fillOnly(cr, hex(cs[i % 5]));
    }
}

void drawSplash(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    sky(cr, 0xFFD54F, 0xFF8A65);
    // Paw prints all over.
    Scatter sc(51);
    for (int i = 0; i < 24; ++i) {
        double x = sc.range(0, W), y = sc.range(0, H);
        ellipsePath(cr, x, y, 22, 18);
        for (int t = 0; t < 4; ++t)
            ellipsePath(cr, x - 24 + t * 16, y + 24 + (t % 3 ? 6 : 0), 8, 9);
        // The pad and its four toes are filled as a single path. Filling them one by one at this
        // low opacity would make any overlap brighter than the rest.
        fillOnly(cr, hex(0xFFFFFF, 0.28));
    }
    ellipsePath(cr, 512, 470, 420, 150);
    fillOutlineWith(cr, hex(0xFFFFFF, 0.85), hex(0xFF7043), 6);
    drawWord(cr, "FANGCOIF", 512, 480, 110,
             {hex(0xFF5C8A), hex(0x42A5F5), hex(0xFFCA28), hex(0x66BB6A), hex(0xAB47BC)}, 1.0);
    // Each head gets its own save and restore. Without them the second translate and scale would
    // apply on top of the first, shrinking the dog to about 0.3 and misplacing it.
    cairo_save(cr);
    cairo_translate(cr, 150, 150);
    cairo_scale(cr, 0.55, 0.55);
    drawHead(cr, Species::Cat, {0, 0}, Mood::Happy, 0);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 880, 150);
    cairo_scale(cr, 0.55, 0.55);
    drawHead(cr, Species::Dog, {0, 0}, Mood::Happy, 1);
    cairo_restore(cr);
}

void drawTitle(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    // The title has two frames that differ by small shifts: the rainbow's colours move on by one
    // band, the clouds move 30, the characters bob and the stars use another seed. Any param other
    // than 1 gives the first frame.
    const bool second = ctx.param == 1;
    sky(cr, 0x64C8FF, 0xE3F7FF);
    const unsigned bands[] = {0xE53935, 0xFF9800, 0xFFEB3B, 0x4CAF50, 0x2196F3, 0x9C27B0};
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 560, 120, 520 - i * 30, 0, M_PI);
        strokeOnly(cr, hex(bands[(i + (second ? 1 : 0)) % 6], 0.85), 30);
    }
    cloud(cr, second ? 140 : 110, 560, 1.1);
    cloud(cr, second ? 930 : 960, 600, 1.0);
    hills(cr, 150, 26, 1.3, 0.8, hex(0x8BD66A));
    for (int i = 0; i < 8; ++i)
        flower(cr, 60 + i * 130, 60 + (i % 2) * 30, 1.0,
               hex(pick({0xFF80AB, 0xFFEB3B, 0xB388FF}, i)));
    drawWord(cr, "FANGCOIF", 560, 520, 84,
             {hex(0xFF5C8A), hex(0x42A5F5), hex(0xFFCA28), hex(0x66BB6A), hex(0xAB47BC)},
             second ? -1.0 : 1.0);
    const Mood mood = second ? Mood::Clean : Mood::Happy;
    cairo_save(cr);
    cairo_translate(cr, 330, 30 + (second ? 12 : 0));
    cairo_scale(cr, 0.58, 0.58);
    // Brings the character's point (517, 40) to the origin, so that it lands on (330, 30) in the
    // first frame and on (330, 42) in the second. The translate before the scale sets the place on
    // screen.
    cairo_translate(cr, -517, -40);
    drawStandingCharacter(cr, Species::Cat, mood);
    cairo_restore(cr);
    cairo_save(cr);
    // The offset is the opposite of the cat's: the dog is 12 higher in the first frame, the cat in
    // the second, so they bob in turn.
    cairo_translate(cr, 560, 30 + (second ? 0 : 12));
    cairo_scale(cr, 0.58, 0.58);
    cairo_translate(cr, -517, -40);
    drawStandingCharacter(cr, Species::Dog, mood);
    cairo_restore(cr);
    stars(cr, second ? 12 : 13, 10, 300, hex(0xFFF176), 14);
}

// A param of 0 shows the cat and any other value the dog. The outer and the inner rounded
// rectangles differ by 14 on each side, which forms the coloured border.
void drawCharacterCard(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width - 8, h = ctx.height - 8;
    const bool cat = ctx.param == 0;
    roundRectPath(cr, -w / 2, -h / 2, w, h, 40);
    fillOutline(cr, cat ? hex(0x9FA8DA) : hex(0xFFB74D), 6);
    roundRectPath(cr, -w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 30);
    fillOnly(cr, cat ? hex(0xE8EAF6) : hex(0xFFF3E0));
    for (int i = 0; i < 6; ++i) {
        // Six hearts have five gaps, hence the division by 5: the first is 40 from the left edge
        // and the last 40 from the right, whatever the card's width.
        heartPath(cr, -w / 2 + 40 + i * (w - 80) / 5, h / 2 - 36, 10);
        fillOnly(cr, cat ? hex(0x7986CB) : hex(0xFF8A65));
    }
    cairo_save(cr);
    // Clips to the same shape as the pale panel, so that a character larger than the panel cannot
    // cover the border. If the panel changes, this line has to change with it.
    roundRectPath(cr, -w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 30);
    cairo_clip(cr);
    cairo_scale(cr, 0.62, 0.62);
    // Puts the character's point (517, 330) at the middle of the card.
    cairo_translate(cr, -517, -330);
    drawStandingCharacter(cr, cat ? Species::Cat : Species::Dog, Mood::Happy);
    cairo_restore(cr);
}

void drawWordButton(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width - 8, h = ctx.height - 8;
    const bool play = ctx.param == 0;
    const Rgb base = play ? hex(0xFF7043) : hex(0x43C35E);
    roundRectPath(cr, -w / 2, -h / 2, w, h, h / 2);
    fillOutline(cr, shade(base, 0.75), 5);
    // The bright face is set 9 above the bottom of the darker pill but only 3 below its top, so
    // the dark colour shows as a thicker lip underneath and the button looks raised.
    roundRectPath(cr, -w / 2 + 3, -h / 2 + 9, w - 6, h - 12, h / 2 - 4);
    fillOnly(cr, base);
    roundRectPath(cr, -w / 2 + 22, h / 2 - 22, w - 44, 10, 5);
    fillOnly(cr, hex(0xFFFFFF, 0.45));
    double textX = 0;
    if (play) {
        polygonPath(cr, {{-w / 2 + 30, -22}, {-w / 2 + 30, 26}, {-w / 2 + 70, 2}});
        fillOutline(cr, hex(0xFFFFFF), 4);
        // Moves the word to the right to balance the triangle, which takes up 30 to 70 from the
        // left edge.
        textX = 32;
    }
    const char* word = play ? "PLAY" : "START";
    // Space for the word: with w = 300 it is 190 for PLAY, which shares the button with the
    // triangle, and 250 for START. Dividing it by the width at size 1 gives the largest size that
    // fits, and h * 0.42 caps it on wide buttons.
    const double room = w - (play ? 110 : 50);
    drawWord(cr, word, textX, 4, std::min(h * 0.42, room / wordWidth(word, 1.0)), {hex(0xFFFFFF)});
}

void drawHomeIcon(cairo_t* cr, const DrawContext& ctx) {
    // The shorter side decides, so the button stays round in an oblong picture, with 4 kept free
    // at the edge.
    const double r = std::min(ctx.width, ctx.height) / 2.0 - 4;
    ellipsePath(cr, 0, -3, r, r - 2);
    fillOutline(cr, hex(0xE65100), 4);
    // The lighter face sits 5 higher than the dark ellipse and is smaller, leaving a dark lip 8
    // deep at the bottom.
    ellipsePath(cr, 0, 2, r - 2, r - 5);
    fillOnly(cr, hex(0xFFA726));
    gloss(cr, -r * 0.3, r * 0.45, r * 0.35, r * 0.14, 0.45);
    const Icon icon =
        ctx.param == 0 ? Icon::Share : (ctx.param == 1 ? Icon::SoundOff : Icon::SoundOn);
    drawIcon(cr, icon, r * 1.45);
}

void drawAppIcon(cairo_t* cr, const DrawContext& ctx) {
    // Full bleed, as the home screens that cut an icon to a circle or a rounded square expect;
    // the face stays inside the middle four fifths they always keep.
    const double side = ctx.width;
    cairo_rectangle(cr, -side / 2, -side / 2, side, side);
    setVerticalGradient(cr, side / 2, hex(0xFFD54F), -side / 2, hex(0xFF8A65));
    cairo_fill(cr);
    // The disc's diameter is 0.8 of the side, so it fills exactly that middle zone.
    ellipsePath(cr, 0, 0, side * 0.4, side * 0.4);
    fillOnly(cr, hex(0xFFFFFF, 0.85));
    cairo_save(cr);
    // The happy cat's head spans about 400 points.
    const double scale = side * 0.62 / 400;
    // Makes the head 62 percent of the icon at any size: a side of 512 gives a scale of about
    // 0.79, and 400 points become about 317 pixels, inside the disc of 410.
    cairo_scale(cr, scale, scale);
    drawHead(cr, Species::Cat, {0, -10}, Mood::Happy, 0);
    cairo_restore(cr);
}
