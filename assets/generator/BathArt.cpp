/*
 * Draws the bath's pictures with cairo: water, foam, the washing things, the face masks and the
 * character. Loose things are drawn round the origin in their own picture, while the shower,
 * masks, face and body first switch to design space and use scene coordinates, which is what makes
 * a mask fit the head beneath it. Irregular shapes come from Scatter with a set seed, so changing
 * a seed, or the number or order of the draws, changes the picture. The context's index chooses a
 * frame or variant, and its param the species and look.
 */
#include "BathArt.h"

#include <cmath>

#include "Characters.h"
#include "Draw.h"
#include "Layout.h"

namespace {

const Rgb kWater = hex(0x7FD4FF);
const Rgb kWaterLine = hex(0x2E8BD8);

void bubbleCluster(cairo_t* cr, Scatter& sc, double w, double h, int count) {
    struct B {
        double x, y, r;
    };
    std::vector<B> bs;
    for (int i = 0; i < count; ++i) {
        // The centre is kept r away from the edges, so w must be at least 0.6 h for the largest
        // bubble to fit. The rim adds 3 outside that area, which callers have to leave free.
        double r = sc.range(h * 0.16, h * 0.3);
        // Braces evaluate from left to right, so x is drawn from the scatter before y with every
        // compiler.
        bs.push_back({sc.range(-w / 2 + r, w / 2 - r), sc.range(-h / 2 + r, h / 2 - r), r});
    }
    // All rims are filled before all the white discs, so overlapping bubbles merge into one heap
    // with an edge round the outside. Bubble by bubble, each rim would cut across its neighbour.
    for (const B& b : bs) ellipsePath(cr, b.x, b.y, b.r + 3, b.r + 3);
    fillOnly(cr, hex(0x9CC7E8));
    for (const B& b : bs) ellipsePath(cr, b.x, b.y, b.r, b.r);
    fillOnly(cr, hex(0xFFFFFF));
    for (const B& b : bs) {
        // Without a new sub-path cairo would join the arc to the previous point with a straight
        // line. The arc runs from 207 to 306 degrees, the underside of the bubble.
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.x, b.y, b.r * 0.65, M_PI * 1.15, M_PI * 1.7);
        strokeOnly(cr, hex(0xD6ECFA), 3);
        gloss(cr, b.x - b.r * 0.35, b.y + b.r * 0.35, b.r * 0.18, b.r * 0.14, 0.9);
    }
}

}  // namespace

void drawShowerWater(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    const double topY = 736, bottomY = 262, cx = 600;
    // Falling streams: dashes that move down one period per 3.5 frames, so 35 frames
    // bring every dash exactly ten periods further and the loop closes without a jump.
    const double period = 104;
    // The index counts from 1, so the first frame has no shift.
    const double shift = (ctx.index - 1) * period * 10.0 / kShowerFrames;
    cairo_save(cr);
    // The spray is 62 wide to each side at the top and 205 at the bottom. The clip cuts off dashes
    // that stick out above or below, and the restore after the loop lifts it for the droplets.
    polygonPath(cr, {{cx - 62, topY}, {cx + 62, topY}, {cx + 205, bottomY}, {cx - 205, bottomY}});
    cairo_clip(cr);
    setVerticalGradient(cr, topY, hex(0xBFEAFF, 0.35), bottomY, hex(0x9ADCFF, 0.12));
    cairo_paint(cr);
    for (int col = 0; col < 15; ++col) {
        double u = (col - 7) / 7.0;
        // Staggers the columns so that the dashes do not form rows: 0, 37, 74, then 111 wraps to
        // 7.
        double phase = std::fmod(col * 37.0, period);
        for (int k = -1; k < 7; ++k) {
            double yTop = topY - phase - k * period - std::fmod(shift, period);
            double yBottom = yTop - 58;
            auto xAt = [&](double y) {
                // Follows the slanted sides of the clip: half the width is 62 at the top and 62 +
                // 143 = 205 at the bottom, and u from -1 to 1 spreads the columns between them.
                return cx + u * (62 + (topY - y) * (143.0 / (topY - bottomY)));
            };
            strokePolyline(cr, {{xAt(yTop), yTop}, {xAt(yBottom), yBottom}},
                           withAlpha(kWaterLine, 0.55), 9);
            strokePolyline(cr, {{xAt(yTop), yTop}, {xAt(yBottom), yBottom}}, withAlpha(kWater, 0.9),
                           5.5);
            strokePolyline(cr, {{xAt(yTop) - 1, yTop - 6}, {xAt(yTop - 20) - 1, yTop - 20}},
                           hex(0xFFFFFF, 0.9), 2);
        }
    }
    cairo_restore(cr);
    // Droplets bouncing off at the bottom, cycling with the frame.
    Scatter sc(3);
    // The seed is the same in each frame, so a droplet keeps its x0 and starting phase and only
    // the index moves it.
    for (int i = 0; i < 14; ++i) {
        double x0 = sc.range(cx - 210, cx + 210);
        // Three whole cycles over the frames, so the loop closes. Halfway through a cycle a
        // droplet is 60 above its start and 15 outwards; at the end it is back down and 30 out.
        double ph = std::fmod(sc.next() + (ctx.index - 1) * 3.0 / kShowerFrames, 1.0);
        double y = bottomY + 10 + 60 * std::sin(ph * M_PI);
        double x = x0 + (x0 < cx ? -1 : 1) * ph * 30;
        ellipsePath(cr, x, y, 6, 8);
        fillOutlineWith(cr, withAlpha(kWater, 0.9), withAlpha(kWaterLine, 0.8), 2);
    }
}

void drawFoam(cairo_t* cr, const DrawContext& ctx) {
    // Each index has its own seed and so its own heap. The 8 taken off each dimension leaves 4 per
    // side, enough for the rim of 3.
    Scatter sc(100 + ctx.index);
    bubbleCluster(cr, sc, ctx.width - 8, ctx.height - 8, 9);
}

void drawBubble(cairo_t* cr, const DrawContext& ctx) {
    const double r = ctx.width / 2.0 - 3;
    ellipsePath(cr, 0, 0, r, r);
    fillOnly(cr, hex(0xE1F5FE, 0.35));
    const unsigned rim[] = {0xFF80AB, 0xFFE082, 0x80DEEA, 0xB39DDB};
    // Four quarter arcs, one colour each, make up the full circle; the thin blue line afterwards
    // covers their outer edge.
    for (int i = 0; i < 4; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r - 1.5, i * M_PI / 2, (i + 1) * M_PI / 2);
        strokeOnly(cr, hex(rim[i], 0.9), 3.5);
    }
    ellipsePath(cr, 0, 0, r, r);
    strokeOnly(cr, hex(0x4FA3D9, 0.8), 1.5);
    gloss(cr, -r * 0.35, r * 0.38, r * 0.22, r * 0.14, 0.9);
    gloss(cr, r * 0.4, -r * 0.4, r * 0.08, r * 0.08, 0.8);
}

void drawValve(cairo_t* cr, const DrawContext& ctx) {
    const double r = ctx.width / 2.0 - 4;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Each arm is drawn straight up and then turned by a quarter. The single red one makes a
        // rotation visible on an otherwise symmetrical wheel.
        cairo_rotate(cr, i * M_PI / 2);
        roundRectPath(cr, -12, 0, 24, r, 12);
        fillOutline(cr, i == 0 ? hex(0xEF5350) : hex(0xECEFF1), 4);
        cairo_restore(cr);
    }
    // The hub comes after the arms to cover the ends where they meet.
    ellipsePath(cr, 0, 0, r * 0.42, r * 0.42);
    fillOutline(cr, hex(0x90A4AE), 4);
    ellipsePath(cr, 0, 0, r * 0.2, r * 0.2);
    fillOutline(cr, hex(0xEF5350), 3);
    gloss(cr, -6, 8, 6, 4, 0.7);
}

void drawShampooBottle(cairo_t* cr, const DrawContext&) {
    // Nozzle on top: tipped 45 degrees clockwise it pours to the right.
    polygonPath(cr, {{-8, 64}, {8, 64}, {5, 86}, {-5, 86}});
    fillOutline(cr, hex(0xF06292), 3.5);
    // The parts overlap so that no gap shows: the cap reaches 68 over the nozzle's foot at 64, and
    // the body reaches 46 over the cap's lower edge at 40.
    roundRectPath(cr, -22, 40, 44, 28, 6);
    fillOutline(cr, hex(0xF06292), 4);
    roundRectPath(cr, -44, -84, 88, 130, 26);
    fillOutline(cr, hex(0xBA68C8), 4.5);
    roundRectPath(cr, -30, -52, 60, 64, 10);
    fillOutline(cr, hex(0xFFFFFF), 3);
    heartPath(cr, 0, -20, 16);
    fillOutline(cr, hex(0xF06292), 2.5);
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, -16 + i * 16, 2, 4, 4);
        fillOnly(cr, hex(0xCE93D8));
    }
    gloss(cr, -32, 0, 6, 30, 0.55);
}

void drawShampooDrop(cairo_t* cr, const DrawContext& ctx) {
    const double h = ctx.height / 2.0 - 3, w = ctx.width / 2.0 - 3;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, h);
    // The lower control point is level with the end point, so the halves meet in a round bottom,
    // while the slanted start gives a pointed tip. The curve does not reach its control points:
    // the drop is widest at about 0.71 w.
    cairo_curve_to(cr, w * 0.9, h * 0.1, w, -h, 0, -h);
    cairo_curve_to(cr, -w, -h, -w * 0.9, h * 0.1, 0, h);
    fillOutline(cr, hex(0xE573C9), 3);
    gloss(cr, -w * 0.35, -h * 0.2, w * 0.2, h * 0.22, 0.75);
}

void drawNoseDrop(cairo_t* cr, const DrawContext& ctx) {
    const double h = ctx.height / 2.0 - 3, w = ctx.width / 2.0 - 3;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, h);
    // Built like the shampoo drop, but with the upper control points closer in and higher, which
    // gives a slimmer neck.
    cairo_curve_to(cr, w * 0.8, h * 0.2, w, -h, 0, -h);
    cairo_curve_to(cr, -w, -h, -w * 0.8, h * 0.2, 0, h);
    fillOutlineWith(cr, hex(0xA8E6CF, 0.92), hex(0x3A9D7A), 3);
    gloss(cr, -w * 0.35, -h * 0.25, w * 0.22, h * 0.25, 0.85);
}

void drawFoamHand(cairo_t* cr, const DrawContext&) {
    // A rubber glove under a heap of foam.
    const Rgb glove = hex(0xFFD54F);
    roundRectPath(cr, -26, -66, 52, 40, 12);
    fillOutline(cr, hex(0x4FC3F7), 4);
    for (int f = 0; f < 4; ++f) {
        // The middle fingers are longer: 48 - 4 = 44 against 48 - 12 = 36 for the outer ones. The
        // palm drawn next hides their lower ends.
        roundRectPath(cr, -36 + f * 19, -10, 16, 48 - std::abs(f - 1.5) * 8, 8);
        fillOutline(cr, glove, 4);
    }
    ellipsePath(cr, 0, -12, 40, 28);
    fillOutline(cr, glove, 4);
    cairo_save(cr);
    cairo_translate(cr, -46, -4);
    // About 40 degrees anticlockwise, so the thumb leans away from the palm. The move comes first,
    // which makes it turn about its own base.
    cairo_rotate(cr, 0.7);
    roundRectPath(cr, -8, -10, 16, 40, 8);
    fillOutline(cr, glove, 4);
    cairo_restore(cr);
    Scatter sc(41);
    cairo_save(cr);
    cairo_translate(cr, 0, 40);
    bubbleCluster(cr, sc, 120, 52, 8);
    cairo_restore(cr);
}

void drawTowel(cairo_t* cr, const DrawContext&) {
    // A fluffy striped towel, a little crumpled, with fringes at both ends.
    const Rgb towel = hex(0x4DD0E1);
    cairo_save(cr);
    cairo_rotate(cr, -0.12);
    // The outline is needed twice, once to fill and once as a clip, because filling uses up the
    // path.
    auto body = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -70, -44);
        cairo_curve_to(cr, -30, -52, 30, -36, 70, -44);
        cairo_curve_to(cr, 64, -10, 76, 20, 70, 44);
        cairo_curve_to(cr, 30, 52, -30, 36, -70, 44);
        cairo_curve_to(cr, -76, 20, -64, -10, -70, -44);
        cairo_close_path(cr);
    };
    // The fringes go under the body, so their inner ends disappear beneath its outline.
    for (double side : {-1.0, 1.0})
        for (int k = 0; k < 7; ++k) {
            double y = -38 + k * 12.5;
            strokePolyline(cr, {{side * 70, y}, {side * 82, y + side * 2}}, shade(towel, 0.6), 4);
        }
    body();
    fillOutline(cr, towel, 5);
    // This inner save holds only the clip. Its restore frees the crease line from the clip but
    // keeps the tilt, which the outer restore ends.
    cairo_save(cr);
    body();
    cairo_clip(cr);
    for (double x : {-50.0, -38.0, 38.0, 50.0}) {
        cairo_rectangle(cr, x - 4, -60, 8, 120);
        fillOnly(cr, x < 0 ? hex(0xFFF59D) : hex(0xFF8AB5));
    }
    for (int k = 0; k < 9; ++k)
        for (int j = 0; j < 5; ++j) {
            // Odd columns sit 9 higher, half the row step of 18. The dots stay between x -28 and
            // 28, clear of the stripes that begin at 34.
            ellipsePath(cr, -28 + k * 7, -36 + j * 18 + (k % 2) * 9, 2, 2);
            fillOnly(cr, hex(0xFFFFFF, 0.6));
        }
    cairo_restore(cr);
    strokePolyline(cr, {{-20, -40}, {-10, 0}, {-24, 40}}, shade(towel, 0.75), 3.5, true);
    cairo_restore(cr);
}

void drawTissue(cairo_t* cr, const DrawContext&) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -50, -40);
    cairo_curve_to(cr, -30, -50, 20, -34, 50, -44);
    cairo_curve_to(cr, 40, -10, 56, 20, 46, 44);
    cairo_curve_to(cr, 20, 36, -20, 52, -48, 42);
    cairo_curve_to(cr, -38, 10, -56, -10, -50, -40);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xFFFFFF), 4);
    strokePolyline(cr, {{-40, 0}, {0, 6}, {42, -2}}, hex(0xD1C4E9), 3, true);
    strokePolyline(cr, {{-4, -40}, {2, 0}, {-6, 40}}, hex(0xD1C4E9), 3, true);
    for (int i = 0; i < 3; ++i) {
        double x = -24 + i * 24, y = (i % 2) ? -18 : 20;
        for (int p = 0; p < 5; ++p) {
            double a = p * 2 * M_PI / 5;
            // Neighbouring petal centres are about 7 apart and each petal is 9 wide, so the five
            // overlap into one flower.
            ellipsePath(cr, x + 6 * std::cos(a), y + 6 * std::sin(a), 4.5, 4.5);
        }
        fillOnly(cr, hex(0xF8BBD0));
        ellipsePath(cr, x, y, 3, 3);
        fillOnly(cr, hex(0xFFD54F));
    }
}

void drawEraserBrush(cairo_t* cr, const DrawContext& ctx) {
    // Only the alpha matters: the bath multiplies its snapshot's alpha by (1 - this alpha).
    const double r = ctx.width / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 1.0);
    // Fully opaque up to 0.6 of the radius, then fading to nothing. At 0.8 the alpha is 0.5, so
    // one pass leaves half of the snapshot there and two leave a quarter. Past the radius the last
    // stop continues, so the corners erase nothing.
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void drawFaceMask(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    // The tens of param give the species and the units the kind: 0 is mud, 1 the green cream and 2
    // the pink one. So 12 is the dog with pink cream.
    const bool cat = ctx.param / 10 == 0;
    const int kind = ctx.param % 10;
    const Pt c = cat ? layout::kCatHeadBath : layout::kDogHeadBath;
    // The mask is 14 smaller than the head all round, which leaves a border of face visible.
    const double rx = (cat ? layout::kCatHeadRx : layout::kDogHeadRx) - 14;
    const double top = (cat ? layout::kCatHeadTop : layout::kDogHeadTop) - 14;
    const double bottom = (cat ? layout::kCatHeadBottom : layout::kDogHeadBottom) - 14;
    const double ex = cat ? layout::kCatEyeDx : layout::kDogEyeDx;
    const double ey = cat ? layout::kCatEyeDy : layout::kDogEyeDy;
    if (kind == 0) {
        // Mud spots that the creams and the shower wash away.
        Scatter sc(cat ? 11 : 12);
        const Pt spots[] = {{-110, 40},  {95, 70},   {-40, 110}, {120, -60},
                            {-120, -80}, {30, -130}, {60, 20}};
        for (Pt s : spots) {
            std::vector<Pt> blob;
            double r = sc.range(20, 32);
            for (int i = 0; i < 9; ++i) {
                double a = i * 2 * M_PI / 9;
                // Nine points 40 degrees apart, each at 75 to 115 percent of r, give a lumpy blob
                // once the smooth curve joins them.
                double rr = r * sc.range(0.75, 1.15);
                blob.push_back({c.x + s.x + rr * std::cos(a), c.y + s.y + rr * std::sin(a)});
            }
            smoothPath(cr, blob, true);
            fillOutlineWith(cr, hex(0x8D6E4A, 0.88), hex(0x5D4037, 0.9), 2.5);
            ellipsePath(cr, c.x + s.x + r + 8, c.y + s.y - r * 0.4, 6, 5);
            fillOnly(cr, hex(0x8D6E4A, 0.85));
        }
        return;
    }
    const Rgb cream = kind == 1 ? hex(0xB9F0B0) : hex(0xFFC1DA);
    cairo_save(cr);
    eggPath(cr, c.x, c.y, rx, top, bottom);
    if (kind == 2) {
        // Under the even-odd rule the eye ellipses inside the egg count as outside, so the eyes
        // stay open. The green cream needs no holes, as its slices cover the eyes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ellipsePath(cr, c.x - ex, c.y + ey, 36, 42);
        ellipsePath(cr, c.x + ex, c.y + ey, 36, 42);
    }
    setColor(cr, cream);
    // The path is preserved because the clip needs it too. The clip uses the same fill rule, so
    // the swirls also stay out of the eye holes.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Swirls in the cream.
    for (int i = 0; i < 7; ++i) {
        // Seven swirls evenly spaced from 30 inside the left edge to 30 inside the right,
        // alternately 40 below and 70 above the centre.
        double x = c.x - rx + 30 + i * (2 * rx - 60) / 6, y = c.y + ((i % 2) ? 70 : -40);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 18, 0, M_PI * 1.4);
        strokeOnly(cr, withAlpha(tint(cream, 0.6), 0.9), 5);
    }
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (kind == 1) {
        // Cucumber slices on the eyes.
        for (double side : {-1.0, 1.0}) {
            double x = c.x + side * ex, y = c.y + ey;
            ellipsePath(cr, x, y, 38, 38);
            fillOutline(cr, hex(0x558B2F), 3.5);
            ellipsePath(cr, x, y, 31, 31);
            fillOnly(cr, hex(0xDCEDC8));
            for (int s = 0; s < 6; ++s) {
                double a = s * M_PI / 3;
                ellipsePath(cr, x + 16 * std::cos(a), y + 16 * std::sin(a), 3, 4);
                fillOnly(cr, hex(0xAED581));
            }
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            // The hearts zigzag: x is -90, -30, 30 and 90 from the centre, y is 90, -80, 90 and
            // -80.
            heartPath(cr, c.x - 90 + i * 60, c.y + 90 - (i % 2) * 170, 12);
            fillOutline(cr, hex(0xFF4F9A), 2.5);
        }
    }
}

void drawBathFace(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    Species s = faceSpecies(ctx.param);
    // The head centre has to be the one drawFaceMask uses, or masks would sit beside the face.
    drawHead(cr, s, s == Species::Cat ? layout::kCatHeadBath : layout::kDogHeadBath,
             faceMood(ctx.param), faceFrame(ctx.param));
}

void drawBathBodyPicture(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    // Here param is the species value itself, with no mood, frame or kind packed in.
    drawBathBody(cr, Species(ctx.param));
}
