/*
 * Draws the small pictures for buttons and tool badges, and also on their own. Each icon function
 * paints in a box of about 100 by 100 units centred on the origin with y up, and drawIcon scales
 * that box to the wanted size and picks the function. The three drawing functions at the end
 * unpack the icon from the context's parameter, paint any backing and then call drawIcon. Icons
 * are layered from back to front, so the order of the shapes decides what hides what.
 */
#include "Icons.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace {

// In icon units, so it scales with the icon: drawn at size 50, the line is 1.75 wide.
const double kLine = 3.5;

void iconHome(cairo_t* cr) {
    polygonPath(cr, {{-30, 0}, {-30, -34}, {30, -34}, {30, 0}});
    fillOutline(cr, hex(0xFFF3D6), kLine);
    // The roof comes after the walls, covering their top edge and overhanging by 12 on each side.
    polygonPath(cr, {{-42, -2}, {0, 38}, {42, -2}});
    fillOutline(cr, hex(0xEF5350), kLine);
    roundRectPath(cr, -9, -34, 18, 24, 5);
    fillOutline(cr, hex(0x8D5A3B), kLine - 1);
    roundRectPath(cr, 14, -18, 11, 11, 2);
    fillOutline(cr, hex(0x81D4FA), 2);
}

void speaker(cairo_t* cr) {
    polygonPath(cr, {{-36, -12}, {-22, -12}, {-4, -30}, {-4, 30}, {-22, 12}, {-36, 12}});
    fillOutline(cr, hex(0xFFFFFF), kLine);
}

void iconSound(cairo_t* cr, bool on) {
    speaker(cr);
    if (on) {
        // Two waves, at radii 24 and 36, opening about 46 degrees either way. A white stroke over
        // a dark one twice as wide gives the open arc an outline.
        for (int k = 1; k <= 2; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 12 + k * 12, -0.8, 0.8);
            strokeOnly(cr, kInk, 9);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 12 + k * 12, -0.8, 0.8);
            strokeOnly(cr, hex(0xFFFFFF), 4.5);
        }
    } else {
        // The whole cross is laid down in ink before any red; finishing one bar at a time would
        // leave an ink edge across the middle.
        for (int k = 0; k < 2; ++k) {
            Rgb c = k == 0 ? kInk : hex(0xFF5252);
            double w = k == 0 ? 12 : 6;
            strokePolyline(cr, {{8, -16}, {36, 16}}, c, w);
            strokePolyline(cr, {{8, 16}, {36, -16}}, c, w);
        }
    }
}

void iconShare(cairo_t* cr) {
    roundRectPath(cr, -28, -34, 56, 40, 8);
    fillOutline(cr, hex(0xFFFFFF), kLine);
    // Drawn over the tray, so the arrow seems to rise out of it.
    polygonPath(cr, {{-8, -14}, {-8, 14}, {-20, 14}, {0, 36}, {20, 14}, {8, 14}, {8, -14}});
    fillOutline(cr, hex(0x66BB6A), kLine);
}

void iconTub(cairo_t* cr) {
    // The bubbles come first, at alternating heights, so the tub and its rim hide their lower
    // parts and they float in the water.
    for (int i = 0; i < 4; ++i) {
        ellipsePath(cr, -22 + i * 15, 6 + (i % 2) * 8, 10, 10);
        fillOutlineWith(cr, hex(0xFFFFFF), hex(0x5DA9E0), 2.5);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -40, 2);
    cairo_line_to(cr, 40, 2);
    cairo_curve_to(cr, 40, -24, 28, -30, 16, -30);
    cairo_line_to(cr, -16, -30);
    cairo_curve_to(cr, -28, -30, -40, -24, -40, 2);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xFFFFFF), kLine);
    // The rim is wider than the tub and covers its upper edge, where the side curves start.
    roundRectPath(cr, -44, -2, 88, 10, 5);
    fillOutline(cr, hex(0x90CAF9), kLine - 1);
    strokePolyline(cr, {{-26, -30}, {-30, -38}}, kInk, 5);
    strokePolyline(cr, {{26, -30}, {30, -38}}, kInk, 5);
}

void iconDress(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -12, 36);
    cairo_line_to(cr, 12, 36);
    cairo_line_to(cr, 18, 10);
    // The right side flares from waist to hem; the curve after the hem mirrors it with the points
    // in reverse order.
    cairo_curve_to(cr, 30, -10, 38, -26, 40, -38);
    cairo_line_to(cr, -40, -38);
    cairo_curve_to(cr, -38, -26, -30, -10, -18, 10);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xEC407A), kLine);
    strokePolyline(cr, {{-18, 10}, {18, 10}}, hex(0xFFFFFF), 5);
    for (int i = -1; i <= 1; ++i) {
        ellipsePath(cr, i * 20, -22, 4, 4);
        fillOnly(cr, hex(0xFFFFFF));
    }
    strokePolyline(cr, {{-12, 36}, {-16, 44}}, kInk, 4);
    strokePolyline(cr, {{12, 36}, {16, 44}}, kInk, 4);
}

void iconScissors(cairo_t* cr) {
    polygonPath(cr, {{-6, -6}, {30, 38}, {36, 34}, {6, -8}});
    fillOutline(cr, hex(0xE0E6EE), kLine - 0.5);
    // The second blade mirrors the first and crosses over it, near the pivot that is painted last.
    polygonPath(cr, {{6, -6}, {-30, 38}, {-36, 34}, {-6, -8}});
    fillOutline(cr, hex(0xE0E6EE), kLine - 0.5);
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, side * 16, -24, 14, 12);
        // Both ellipses run the same way round, so the default winding rule would fill the finger
        // hole. With even-odd the inner one is left open, and the single stroke outlines both
        // edges.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ellipsePath(cr, side * 16, -24, 7, 5);
        fillOutline(cr, hex(0xFF5C8A), kLine - 0.5);
        // The rule stays on the context, so it is put back before other shapes are filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    ellipsePath(cr, 0, -4, 4, 4);
    fillOutline(cr, hex(0xFFD54F), 2);
}

void iconHat(cairo_t* cr) {
    ellipsePath(cr, 0, -22, 44, 12);
    fillOutline(cr, hex(0xAB47BC), kLine);
    // The crown goes over the brim and hides the back of its outline; the band then covers the
    // join between them.
    roundRectPath(cr, -26, -24, 52, 52, 10);
    fillOutline(cr, hex(0xAB47BC), kLine);
    roundRectPath(cr, -26, -18, 52, 12, 3);
    fillOutline(cr, hex(0xFFD54F), 2.5);
    starPath(cr, 22, 20, 11, 4.5, 5, 0);
    fillOutline(cr, hex(0xFFEB3B), 2.5);
}

void iconGlasses(cairo_t* cr) {
    // The bridge is drawn first: its ends at x = -12 and 12 lie inside the lenses, which start at
    // 6 from the middle and cover them.
    strokePolyline(cr, {{-12, 4}, {0, 10}, {12, 4}}, kInk, 5, true);
    for (double side : {-1.0, 1.0}) {
        roundRectPath(cr, side * 24 - 18, -14, 36, 28, 12);
        fillOutline(cr, hex(0x37474F), kLine);
        gloss(cr, side * 24 - 6, 4, 7, 4, 0.6);
    }
    strokePolyline(cr, {{-42, 6}, {-48, 12}}, kInk, 4);
    strokePolyline(cr, {{42, 6}, {48, 12}}, kInk, 4);
}

void iconFrame(cairo_t* cr) {
    roundRectPath(cr, -40, -32, 80, 64, 6);
    fillOutline(cr, hex(0xFFB74D), kLine);
    roundRectPath(cr, -30, -22, 60, 44, 3);
    fillOutline(cr, hex(0x81D4FA), 2.5);
    // The hills share the inner picture's bottom corners, so the green fills it right to the edge.
    polygonPath(cr, {{-30, -22}, {-8, 6}, {6, -8}, {14, 0}, {30, -14}, {30, -22}});
    fillOutline(cr, hex(0x66BB6A), 2.5);
    ellipsePath(cr, 14, 10, 7, 7);
    fillOutline(cr, hex(0xFFEB3B), 2);
}

void iconShower(cairo_t* cr) {
    // The pipe is stroked twice, 11 wide in ink and 6 in grey, for a rim of 2.5. The shower head
    // is painted afterwards and covers the pipe's lower end.
    strokePolyline(cr, {{-30, 40}, {-30, 26}, {-6, 26}, {0, 18}}, kInk, 11);
    strokePolyline(cr, {{-30, 40}, {-30, 26}, {-6, 26}, {0, 18}}, hex(0xB0BEC5), 6);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -26, 0);
    cairo_curve_to(cr, -24, 24, 24, 24, 26, 0);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xCFD8DC), kLine);
    for (int i = -2; i <= 2; ++i) {
        double x = i * 10;
        // The upper drops fan out: they sit at -16 in the middle, then -19 and -22 towards the
        // sides.
        ellipsePath(cr, x * 1.3, -16 - std::abs(i) * 3, 4, 7);
        fillOutlineWith(cr, hex(0x4FC3F7), hex(0x0277BD), 2);
        ellipsePath(cr, x * 1.5, -34 - (i % 2) * 4, 4, 6);
        fillOutlineWith(cr, hex(0x4FC3F7), hex(0x0277BD), 2);
    }
}

// The cap is painted first and reaches 4 units into the body, which hides its lower edge. The
// heart takes the cap's colour, so two colours are enough to define a bottle.
void bottle(cairo_t* cr, Rgb body, Rgb cap) {
    roundRectPath(cr, -9, 18, 18, 20, 4);
    fillOutline(cr, cap, kLine);
    roundRectPath(cr, -22, -38, 44, 60, 14);
    fillOutline(cr, body, kLine);
    roundRectPath(cr, -14, -22, 28, 26, 5);
    fillOutline(cr, hex(0xFFFFFF), 2.5);
    heartPath(cr, 0, -9, 8);
    fillOnly(cr, cap);
    gloss(cr, -12, 6, 4, 10, 0.6);
}

void iconTowel(cairo_t* cr) {
    // The three towels are stacked from the bottom up, each overlapping the one below by 4, so no
    // gap shows between them.
    roundRectPath(cr, -38, -28, 76, 26, 8);
    fillOutline(cr, hex(0x4DB6AC), kLine);
    roundRectPath(cr, -34, -6, 68, 24, 8);
    fillOutline(cr, hex(0xFFB74D), kLine);
    roundRectPath(cr, -30, 14, 60, 22, 8);
    fillOutline(cr, hex(0xF06292), kLine);
    // The stripes lie at heights -20, 2 and 24, one on each towel.
    for (int k = 0; k < 3; ++k)
        strokePolyline(cr, {{-26, -20.0 + k * 22}, {26, -20.0 + k * 22}}, hex(0xFFFFFF, 0.8), 3);
}

void iconJar(cairo_t* cr, Rgb cream, Rgb lid) {
    roundRectPath(cr, -32, -34, 64, 46, 12);
    fillOutline(cr, hex(0xFFFFFF), kLine);
    roundRectPath(cr, -24, -26, 48, 24, 6);
    fillOnly(cr, cream);
    cairo_new_sub_path(cr);
    // The mound is left open at the bottom: the fill closes it by itself, but the stroke draws no
    // line there. The lid painted next covers that edge.
    cairo_move_to(cr, -26, 12);
    cairo_curve_to(cr, -20, 40, 20, 40, 26, 12);
    fillOutline(cr, cream, kLine);
    roundRectPath(cr, -36, 8, 72, 14, 6);
    fillOutline(cr, lid, kLine);
    starPath(cr, 0, -14, 9, 4, 5, 0);
    fillOutline(cr, hex(0xFFF176), 2);
}

void iconTube(cairo_t* cr, Rgb body) {
    // The tube stands on its cap, so the wide end is at the top.
    polygonPath(cr, {{-24, 26}, {24, 26}, {16, -26}, {-16, -26}});
    fillOutline(cr, body, kLine);
    roundRectPath(cr, -10, -40, 20, 16, 4);
    fillOutline(cr, hex(0xFFFFFF), kLine);
    // A thick ink line over the wide end reads as the crimped seam.
    strokePolyline(cr, {{-24, 26}, {24, 26}}, kInk, 7);
    heartPath(cr, 0, 0, 10);
    fillOutline(cr, hex(0xFFFFFF), 2);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 10, -40);
    cairo_curve_to(cr, 26, -40, 30, -30, 34, -22);
    // The squeezed-out strand is a lighter tint of the tube's colour, so it follows whatever
    // colour is passed in.
    strokeOnly(cr, tint(body, 0.3), 6);
}

void iconTissue(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The sheet goes in before the box, whose top at 8 hides the sheet's lower edge at 4; the slit
    // is then painted on the box.
    cairo_move_to(cr, -14, 4);
    cairo_curve_to(cr, -22, 30, 4, 20, 0, 42);
    cairo_curve_to(cr, 12, 26, 22, 28, 14, 4);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xFFFFFF), kLine - 0.5);
    roundRectPath(cr, -36, -34, 72, 42, 8);
    fillOutline(cr, hex(0x7E57C2), kLine);
    roundRectPath(cr, -18, 0, 36, 8, 4);
    fillOnly(cr, hex(0x4527A0));
    for (int i = -1; i <= 1; ++i) {
        ellipsePath(cr, i * 20, -18, 5, 5);
        fillOnly(cr, hex(0xFFFFFF, 0.85));
    }
}

void iconComb(cairo_t* cr) {
    cairo_save(cr);
    // A tilt of about 17 degrees, clockwise since y points up. The save and restore keep it from
    // reaching later shapes, as when iconSalon goes on to draw the scissors.
    cairo_rotate(cr, -0.3);
    roundRectPath(cr, -40, 4, 80, 20, 10);
    fillOutline(cr, hex(0xFF7043), kLine);
    for (int i = 0; i < 9; ++i) {
        // Nine teeth spaced 8.6 apart span -36 to 37.8, within the 80 wide back, and reach 4 units
        // up into it so they look joined.
        roundRectPath(cr, -36 + i * 8.6, -24, 5, 32, 2.5);
        fillOutline(cr, hex(0xFF7043), 2.2);
    }
    gloss(cr, -14, 17, 18, 3, 0.6);
    cairo_restore(cr);
}

void iconDryer(cairo_t* cr) {
    roundRectPath(cr, -6, -40, 20, 42, 8);
    fillOutline(cr, hex(0x7E57C2), kLine);
    // The barrel covers the top of the handle, and the nozzle then overlaps the barrel's front
    // end.
    roundRectPath(cr, -38, -2, 62, 36, 18);
    fillOutline(cr, hex(0xAB47BC), kLine);
    roundRectPath(cr, 22, 2, 18, 28, 5);
    fillOutline(cr, hex(0x616161), kLine);
    ellipsePath(cr, -16, 16, 10, 10);
    fillOutline(cr, hex(0xE1BEE7), 2.5);
    for (int k = 0; k < 3; ++k)
        strokePolyline(cr, {{44, 6.0 + k * 9}, {50, 6.0 + k * 9}, {54, 8.0 + k * 9}}, hex(0x4FC3F7),
                       3.5, true);
}

void iconOil(cairo_t* cr) {
    roundRectPath(cr, -20, -36, 40, 46, 10);
    fillOutline(cr, hex(0xFFC107), kLine);
    roundRectPath(cr, -8, 8, 16, 12, 3);
    fillOutline(cr, hex(0x8D6E63), kLine - 1);
    ellipsePath(cr, 0, 28, 10, 10);
    fillOutline(cr, hex(0x8D6E63), kLine - 1);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 26, -4);
    // The two curves go down one side of the drop and back up the other, meeting at the pointed
    // top (26, -4).
    cairo_curve_to(cr, 36, -18, 36, -26, 26, -28);
    cairo_curve_to(cr, 16, -26, 16, -18, 26, -4);
    fillOutline(cr, hex(0xFFD54F), 2.5);
    starPath(cr, 0, -14, 10, 4, 5, 0);
    fillOutline(cr, hex(0xFFFFFF), 2);
}

void iconRoller(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, 0.5);
    roundRectPath(cr, -16, -36, 32, 72, 14);
    fillOutline(cr, hex(0x29B6F6), kLine);
    // Six rows of bristles, 11 apart from -28 to 27. The ink stroke is both longer and wider than
    // the pale one, so it shows as an outline at the ends as well.
    for (int i = 0; i < 6; ++i) {
        double y = -28 + i * 11;
        strokePolyline(cr, {{-22, y}, {22, y}}, kInk, 6);
        strokePolyline(cr, {{-20, y}, {20, y}}, hex(0xE1F5FE), 3);
    }
    roundRectPath(cr, -8, 34, 16, 10, 3);
    fillOutline(cr, hex(0xEC407A), 2.5);
    cairo_restore(cr);
}

void iconStraightener(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -0.45);
    roundRectPath(cr, -9, -40, 18, 84, 8);
    fillOutline(cr, hex(0x424242), kLine);
    // The two plates lie over the dark body with a gap of 8 between them, through which the body
    // still shows.
    roundRectPath(cr, -14, -40, 10, 50, 4);
    fillOutline(cr, hex(0xEC407A), kLine - 0.5);
    roundRectPath(cr, 4, -40, 10, 50, 4);
    fillOutline(cr, hex(0xEC407A), kLine - 0.5);
    ellipsePath(cr, 0, 30, 5, 5);
    fillOutline(cr, hex(0xFF5252), 2);
    cairo_restore(cr);
}

void iconArrow(cairo_t* cr, bool up) {
    // The sign flips the heights of the points and of the gloss, so one outline serves both
    // directions.
    double d = up ? 1 : -1;
    polygonPath(cr,
                {{-14, -28 * d}, {-14, 0}, {-32, 0}, {0, 30 * d}, {32, 0}, {14, 0}, {14, -28 * d}});
    fillOutline(cr, hex(0xFFCA28), kLine + 0.5);
    gloss(cr, -6, 10 * d, 5, 8, 0.5);
}

void iconTrash(cairo_t* cr) {
    polygonPath(cr, {{-22, 16}, {22, 16}, {16, -34}, {-16, -34}});
    fillOutline(cr, hex(0xEF5350), kLine);
    roundRectPath(cr, -28, 16, 56, 10, 4);
    fillOutline(cr, hex(0xE57373), kLine);
    roundRectPath(cr, -8, 26, 16, 8, 3);
    fillOutline(cr, hex(0xE57373), kLine - 1);
    for (int i = -1; i <= 1; ++i)
        strokePolyline(cr, {{i * 9.0, 6}, {i * 7.0, -24}}, hex(0xFFFFFF), 3.5);
}

void iconRotate(cairo_t* cr, bool left) {
    double d = left ? -1 : 1;
    cairo_save(cr);
    // Mirrors the whole icon for the left version. A scale of -1 leaves line widths unchanged.
    cairo_scale(cr, d, 1);
    cairo_new_sub_path(cr);
    // Three quarters of a circle, from 135 degrees round the bottom to 45, leaving the gap at the
    // top. The second stroke, 7 narrower, leaves a rim of 3.5 that matches kLine.
    cairo_arc(cr, 0, -2, 24, M_PI * 0.75, M_PI * 2.25);
    strokeOnly(cr, kInk, 15);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -2, 24, M_PI * 0.75, M_PI * 2.25);
    strokeOnly(cr, hex(0x42A5F5), 8);
    // The arc's end at 45 degrees, about (17, 15); the arrow head is placed round it and hides the
    // round cap.
    double ax = 24 * std::cos(M_PI * 0.25), ay = -2 + 24 * std::sin(M_PI * 0.25);
    polygonPath(cr, {{ax - 16, ay + 2}, {ax + 10, ay + 14}, {ax + 8, ay - 14}});
    fillOutline(cr, hex(0x42A5F5), kLine);
    cairo_restore(cr);
}

void iconSalon(cairo_t* cr) {
    // Each tool gets its own save and restore, so the scissors' shift and scale do not add to the
    // comb's. The scissors come second and lie on top.
    cairo_save(cr);
    cairo_translate(cr, -10, 0);
    cairo_scale(cr, 0.8, 0.8);
    iconComb(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 12, 2);
    cairo_scale(cr, 0.85, 0.85);
    iconScissors(cr);
    cairo_restore(cr);
}

void iconSettings(cairo_t* cr) {
    // Eight points with shallow notches, 26 against 36, read as gear teeth. The hub is a white
    // disc, not a hole.
    starPath(cr, 0, 0, 36, 26, 8, 0);
    fillOutline(cr, hex(0xB0BEC5), kLine);
    ellipsePath(cr, 0, 0, 12, 12);
    fillOutline(cr, hex(0xFFFFFF), kLine);
}

Rgb paletteColour(Palette p) {
    switch (p) {
        case Palette::Bath:
            return hex(0x4FC3F7);
        case Palette::Salon:
            return hex(0xFF80AB);
        case Palette::Dressup:
            return hex(0xB388FF);
        case Palette::Home:
            return hex(0xFFB300);
    }
    // Reached only for a value outside the listed ones, which is possible because drawButton casts
    // a computed number. Such a button gets the bath colour.
    return hex(0x4FC3F7);
}

}  // namespace

// The scale is undone at the end, so the caller's units are untouched. The size must not be 0, as
// cairo can't work with that matrix, and an icon value that matches no case draws nothing.
void drawIcon(cairo_t* cr, Icon icon, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (icon) {
        case Icon::Home:
            iconHome(cr);
            break;
        case Icon::SoundOn:
            iconSound(cr, true);
            break;
        case Icon::SoundOff:
            iconSound(cr, false);
            break;
        case Icon::Share:
            iconShare(cr);
            break;
        case Icon::Tub:
            iconTub(cr);
            break;
        case Icon::Dress:
            iconDress(cr);
            break;
        case Icon::Scissors:
            iconScissors(cr);
            break;
        case Icon::Hat:
            iconHat(cr);
            break;
        case Icon::Glasses:
            iconGlasses(cr);
            break;
        case Icon::Frame:
            iconFrame(cr);
            break;
        case Icon::Shower:
            iconShower(cr);
            break;
        case Icon::Shampoo:
            // The same bottle shape can serve other products by passing different colours.
            bottle(cr, hex(0xBA68C8), hex(0xF06292));
            break;
        case Icon::Towel:
            iconTowel(cr);
            break;
        case Icon::Cream1:
            iconJar(cr, hex(0xA5D6A7), hex(0x43A047));
            break;
        case Icon::Cream2:
            iconTube(cr, hex(0xF48FB1));
            break;
        case Icon::Tissue:
            iconTissue(cr);
            break;
        case Icon::Comb:
            iconComb(cr);
            break;
        case Icon::Dryer:
            iconDryer(cr);
            break;
        case Icon::Oil:
            iconOil(cr);
            break;
        case Icon::Roller:
            iconRoller(cr);
            break;
        case Icon::Straightener:
            iconStraightener(cr);
            break;
        case Icon::ArrowUp:
            iconArrow(cr, true);
            break;
        case Icon::ArrowDown:
            iconArrow(cr, false);
            break;
        case Icon::Trash:
            iconTrash(cr);
            break;
        case Icon::RotateLeft:
            iconRotate(cr, true);
            break;
        case Icon::RotateRight:
            iconRotate(cr, false);
            break;
        case Icon::Salon:
            iconSalon(cr);
            break;
        case Icon::Settings:
            iconSettings(cr);
            break;
    }
    cairo_restore(cr);
}

void drawButton(cairo_t* cr, const DrawContext& ctx) {
    // The parameter packs two numbers as palette * 100 + icon: 207 means palette 2 and icon 7.
    // Icon numbers must therefore stay below 100.
    const Icon icon = Icon(ctx.param % 100);
    const Rgb base = paletteColour(Palette(ctx.param / 100));
    // Leaves 4 points free on each side; the lip's outline, 4 wide, uses 2 of them.
    const double w = ctx.width - 8, h = ctx.height - 8;
    // A raised candy button: a darker lip below, the face, a gloss on top.
    roundRectPath(cr, -w / 2, -h / 2, w, h, std::min(w, h) * 0.3);
    fillOutline(cr, shade(base, 0.75), 4);
    // The face stops 2 short of the top and sides but 7 above the bottom, so the darker lip shows
    // mostly below and the button looks raised.
    roundRectPath(cr, -w / 2 + 2, -h / 2 + 7, w - 4, h - 9, std::min(w, h) * 0.28);
    fillOnly(cr, base);
    roundRectPath(cr, -w / 2 + 10, h / 2 - 16, w - 20, 9, 4.5);
    fillOnly(cr, hex(0xFFFFFF, 0.45));
    cairo_save(cr);
    // The face's middle lies 2.5 above the button's, so the icon moves up with it to look centred.
    cairo_translate(cr, 0, 3);
    // Sized by the shorter side: a 100 by 100 button has a 92 point body and an icon of about 75.
    drawIcon(cr, icon, std::min(w, h) * 0.82);
    cairo_restore(cr);
}

void drawToolBadge(cairo_t* cr, const DrawContext& ctx) {
    // Half the shorter side less 3, so the rim's 2 points of outward stroke stay inside the
    // picture.
    const double r = std::min(ctx.width, ctx.height) / 2.0 - 3;
    ellipsePath(cr, 0, 0, r, r);
    fillOutlineWith(cr, hex(0xFFFFFF, 0.92), hex(0xF06292), 4);
    ellipsePath(cr, 0, 0, r - 7, r - 7);
    strokeOnly(cr, hex(0xFCE4EC), 3);
    // Here the parameter is the icon number alone, with no palette packed in. For a 100 point
    // badge r is 47 and the icon about 75 across, leaving room inside the pale ring.
    drawIcon(cr, Icon(ctx.param), r * 1.6);
}

void drawBareIcon(cairo_t* cr, const DrawContext& ctx) {
    // The 4 points taken off leave a margin of 2 round the icon's nominal box.
    drawIcon(cr, Icon(ctx.param), std::min(ctx.width, ctx.height) - 4);
}
