/*
 * Paints hair in any of the dyes: full strands, cut stubs, palette swatches and the hair seen in
 * the bath. The strand, stub and swatch functions look up a dye by colour code, build a path from
 * computed points, then fill or stroke it with a source that setDyeSource stretches over a given
 * height. Straight and blown strands differ only in the sideways offset function given to
 * centreLine; paintLock does the rest for both. Outline and highlight colours are derived from the
 * dye, so a new palette entry needs no extra colours. The bath hair stands apart, with the natural
 * colour and fixed design-space positions.
 */
#include "Hair.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace {

// Natural colour first, then the 18 dyes: hues around the wheel, then the dark, light and
// two gradient dyes, so neighbours on the swatch grid never look alike.
const HairDye kDyes[kHairColours + 1] = {
    {0xC07A3A, 0xC07A3A, false},  // 0 natural caramel
    {0xE53935, 0xE53935, false},  // 1 red
    {0xFF8A1F, 0xFF8A1F, false},  // 2 orange
    {0xFFE135, 0xFFE135, false},  // 3 yellow
    {0xA6E22E, 0xA6E22E, false},  // 4 lime
    {0x2EAD4B, 0x2EAD4B, false},  // 5 green
    {0x12A89D, 0x12A89D, false},  // 6 teal
    {0x45D3F5, 0x45D3F5, false},  // 7 cyan
    {0x6E9BFF, 0x6E9BFF, false},  // 8 sky blue
    {0x2443C4, 0x2443C4, false},  // 9 royal blue
    {0x7C3FE4, 0x7C3FE4, false},  // 10 violet
    {0xB53BD0, 0xB53BD0, false},  // 11 purple
    {0xF5389F, 0xF5389F, false},  // 12 magenta
    {0xFFA8CC, 0xFFA8CC, false},  // 13 pink
    {0x6B3F22, 0x6B3F22, false},  // 14 chocolate
    {0x2B2B36, 0x2B2B36, false},  // 15 black
    {0xF2F2F7, 0xF2F2F7, false},  // 16 white
    {0xFF4F9A, 0x39C6FF, false},  // 17 candy: pink to blue
    {0xE53935, 0x7C3FE4, true},   // 18 rainbow
};

// Sets the strand's paint between y0 (root) and y1 (tip).
void setDyeSource(cairo_t* cr, const HairDye& d, double y0, double y1) {
    // Must be tested first: the rainbow entry also has two different colours and would otherwise
    // come out as a plain red to violet gradient.
    if (d.rainbow) {
        static const unsigned stops[] = {0xE53935, 0xFF8A1F, 0xFFE135,
                                         0x2EAD4B, 0x2F7BFF, 0x7C3FE4};
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
        // Six stops spaced a fifth apart, from 0 at the root to 1 at the tip; the count and the
        // divisor must change together with the list.
        for (int i = 0; i < 6; ++i) {
            Rgb c = hex(stops[i]);
            cairo_pattern_add_color_stop_rgb(g, i / 5.0, c.r, c.g, c.b);
        }
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
    } else if (d.second != d.main) {
        setVerticalGradient(cr, y0, hex(d.main), y1, hex(d.second));
    } else {
        setColor(cr, hex(d.main));
    }
}

// The two colours are averaged before darkening, so a gradient strand has one outline colour along
// its whole length. For a single-colour dye the average is the dye itself.
Rgb outlineOf(const HairDye& d) {
    // The general rule would mix in the ink and give about 0x1C1925, close to the black fill. The
    // test matches the palette value exactly, so changing that entry means changing this line too.
    if (d.main == 0x2B2B36) return hex(0x0E0E14);
    return shade(mix(hex(d.main), hex(d.second), 0.5), 0.5);
}

// Uses the main colour alone, so the rainbow strand gets a pale red shine from root to tip.
Rgb highlightOf(const HairDye& d) {
    return withAlpha(tint(hex(d.main), 0.6), 0.8);
}

// A lock along a centre line: half-width tapering from the root to a point at the tip.
void lockPath(cairo_t* cr, const std::vector<Pt>& centre, double rootHalf) {
    // Needs at least two points, with no two neighbours in the same place: otherwise the divisions
    // by n - 1 or by len below are by zero.
    const size_t n = centre.size();
    std::vector<Pt> left, right;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / (n - 1);
        // With a root half-width of 12 this starts at 7.8, swells to about 12.6 at t = 0.08 and
        // narrows to 0.6 at the tip. The constant 0.6 keeps the two sides from meeting in one
        // point.
        double half = rootHalf * (1.0 - std::pow(t, 2.6)) * std::min(1.0, 0.6 + t * 5) + 0.6;
        // The direction is taken across both neighbours, or from one side at the ends.
        Pt a = centre[i > 0 ? i - 1 : 0], b = centre[i + 1 < n ? i + 1 : n - 1];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // A quarter turn of the direction, scaled to length 1; for a line going up it points left.
        double nx = -dy / len, ny = dx / len;
        left.push_back({centre[i].x + nx * half, centre[i].y + ny * half});
        right.push_back({centre[i].x - nx * half, centre[i].y - ny * half});
    }
    // Up the left side and back down the right makes a single loop, which the closed spline rounds
    // off at root and tip.
    std::vector<Pt> outline(left);
    for (size_t i = n; i-- > 0;) outline.push_back(right[i]);
    smoothPath(cr, outline, true);
}

void paintLock(cairo_t* cr, const std::vector<Pt>& centre, const HairDye& d) {
    // The dye spans the full picture height whatever the lock's bend, so colours sit at the same
    // height in straight, curly and blown strands.
    const double y0 = -kStrandHeight / 2.0, y1 = kStrandHeight / 2.0;
    lockPath(cr, centre, 12.0);
    setDyeSource(cr, d, y0, y1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, outlineOf(d));
    cairo_stroke(cr);
    // A shine line and a darker hair line give the lock its texture.
    std::vector<Pt> shine, groove;
    // Skips the root and the last dozen points, where the lock tapers towards less than the 3.5
    // offset and the lines would leave it. Adding to i, not subtracting from the unsigned size,
    // keeps a short line from wrapping round.
    for (size_t i = 2; i + 12 < centre.size(); ++i) {
        shine.push_back({centre[i].x - 3.5, centre[i].y});
        groove.push_back({centre[i].x + 3.5, centre[i].y});
    }
    strokePolyline(cr, shine, highlightOf(d), 2.4, true);
    strokePolyline(cr, groove, withAlpha(outlineOf(d), 0.45), 1.6, true);
}

std::vector<Pt> centreLine(double (*offset)(double t, int frame), int frame) {
    std::vector<Pt> pts;
    const int n = 40;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / (n - 1);
        // Runs from -148 to 147, inside the 300 high picture, to leave room for the outline. The
        // steady climb also keeps neighbouring points apart, as lockPath requires.
        double y = -kStrandHeight / 2.0 + 2 + t * (kStrandHeight - 5);
        pts.push_back({offset(t, frame), y});
    }
    return pts;
}

// A slight bow, 1.5 at the middle and 0 at both ends. The frame goes unused but is needed to match
// centreLine's function pointer.
double straightOffset(double t, int) {
    return 1.5 * std::sin(t * M_PI);
}

double blowOffset(double t, int frame) {
    // The root stays put; the tip swings further and the wave travels up the strand.
    double amp = 8.5 * std::pow(t, 1.2);
    // Each frame shifts the wave by a quarter turn, so frame 4 would equal frame 0 and four frames
    // loop. The tip goes to about 8.1, 2.6, -8.1 and -2.6.
    return amp * std::sin(t * 2.6 * M_PI - frame * M_PI / 2);
}

}  // namespace

const HairDye& hairDye(int code) {
    // An unknown code falls back to the natural colour. The reference is to the static table and
    // stays valid.
    if (code < 0 || code > kHairColours) return kDyes[0];
    return kDyes[code];
}

void drawStraightStrand(cairo_t* cr, const DrawContext& ctx) {
    paintLock(cr, centreLine(straightOffset, 0), hairDye(ctx.index));
}

void drawBlowStrand(cairo_t* cr, const DrawContext& ctx) {
    // The parameter counts frames from 1, the wave from 0.
    paintLock(cr, centreLine(blowOffset, ctx.param - 1), hairDye(ctx.index));
}

void drawCurlyStrand(cairo_t* cr, const DrawContext& ctx) {
    const HairDye& d = hairDye(ctx.index);
    const double y0 = -kStrandHeight / 2.0, y1 = kStrandHeight / 2.0;
    // A ribbon that loops round itself as it climbs: a point on a wheel rolling up the
    // strand, with the wheel larger than its advance so every turn makes a ringlet.
    const int loops = 10;
    // Rise per radian, about 4.3, so ten turns climb 270. A ringlet forms while the vertical
    // radius b * 0.9 exceeds this; it falls from 7.2 to about 5.2, so a smaller b or fewer loops
    // could flatten the curls into waves.
    const double climb = (kStrandHeight - 30.0) / (loops * 2 * M_PI);
    // Each turn is finished with outline, colour and shine before the next, so a later turn
    // overlaps the one below and its dark edge separates them.
    for (int k = 0; k < loops; ++k) {
        const double t = double(k) / loops;
        const double b = 8.0 - 2.5 * t;
        std::vector<Pt> turn;
        // Point 24 has the same angle as the next turn's point 0. The radius shrinks by 0.25
        // between turns, a step hidden by the thick round-ended stroke.
        for (int i = 0; i <= 24; ++i) {
            double a = (k + i / 24.0) * 2 * M_PI;
            turn.push_back({b * std::cos(a), y0 + 14 + climb * a + b * 0.9 * std::sin(a)});
        }
        const double w = 8.0 - 3.0 * t;
        // The outline is a stroke 3 wider laid underneath, showing 1.5 on each side. It consumes
        // the path, so the same curve is built again for the colour.
        strokePolyline(cr, turn, outlineOf(d), w + 3.0, true);
        smoothPath(cr, turn, false);
        setDyeSource(cr, d, y0, y1);
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Points 14 to 21, about 210 to 315 degrees, follow the lower part of the loop.
        std::vector<Pt> shine(turn.begin() + 14, turn.begin() + 22);
        strokePolyline(cr, shine, highlightOf(d), 1.6, true);
    }
}

void drawStub(cairo_t* cr, const DrawContext& ctx) {
    const HairDye& d = hairDye(ctx.index);
    const double h = kStubSize / 2.0 - 1.5;
    std::vector<Pt> tuft{{-h, -h + 3},  {-h + 2, h * 0.2}, {-h * 0.45, h}, {0, h * 0.35},
                         {h * 0.45, h}, {h - 2, h * 0.2},  {h, -h + 3},    {0, -h}};
    smoothPath(cr, tuft, true);
    // Stretched over the stub's own height, so even this small tuft shows a gradient dye from
    // first colour to last.
    setDyeSource(cr, d, -h, h);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, outlineOf(d));
    cairo_stroke(cr);
    gloss(cr, -3, 2, 3, 4, 0.5);
}

void drawSwatch(cairo_t* cr, const DrawContext& ctx) {
    const HairDye& d = hairDye(ctx.index);
    // The ring's stroke reaches 1.5 beyond r, which leaves 1.5 free at the picture's edge.
    const double r = ctx.width / 2.0 - 3;
    ellipsePath(cr, 0, 0, r, r);
    setColor(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, kInk);
    cairo_stroke(cr);
    // A paint splash inside a white ring.
    std::vector<Pt> blob;
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        // Alternating radii make the edge wavy, and r - 4 keeps a white band between splash and
        // ring.
        double rr = (i % 2 ? 0.78 : 0.9) * (r - 4);
        blob.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    smoothPath(cr, blob, true);
    setDyeSource(cr, d, -r, r);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, outlineOf(d));
    cairo_stroke(cr);
    gloss(cr, -r * 0.3, r * 0.3, r * 0.22, r * 0.15, 0.7);
}

void drawBathHair(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    const bool wet = ctx.param == 1;
    const Rgb dry = hex(kDyes[0].main);
    const Rgb fill = wet ? mix(shade(dry, 0.8), hex(0x5B8FB9), 0.12) : dry;
    const Rgb line = shade(dry, 0.45);
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> puffs;
    // Wet hair is squashed vertically: this scales both the puffs and the arc they sit on.
    const double flat = wet ? 0.72 : 1.0;
    for (int i = 0; i <= 10; ++i) {
        // Eleven puffs from 162 degrees on the left to 18 on the right, over the top of the head.
        double a = M_PI * (0.9 - 0.8 * i / 10.0);
        puffs.push_back({605 + 138 * std::cos(a), 600 + 96 * flat * std::sin(a), 40});
    }
    // A row across the crown, at height 664 when dry and sunk to 628 when wet; the smaller row
    // after it fills in below.
    for (int i = 0; i < 6; ++i) puffs.push_back({520 + i * 34.0, 640.0 + (wet ? -12 : 24), 42});
    for (int i = 0; i < 5; ++i) puffs.push_back({537 + i * 34.0, 612, 30});
    // Gathers the puffs in one path, so a single fill merges them. Filling them grown by 3 in the
    // line colour and then at true size in the hair colour leaves a rim round the whole mass, with
    // no circles showing inside.
    auto outline = [&](double grow) {
        for (const Puff& p : puffs) ellipsePath(cr, p.x, p.y, p.r + grow, (p.r + grow) * flat);
    };
    outline(3.0);
    fillOnly(cr, line);
    outline(0.0);
    fillOnly(cr, fill);
    // Curl marks on the dry hair, drips on the wet one.
    if (!wet) {
        for (const Puff& p : puffs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x + 4, p.y - 2, p.r * 0.5, M_PI * 0.15, M_PI * 0.85);
            strokeOnly(cr, withAlpha(tint(dry, 0.55), 0.8), 4);
        }
    } else {
        // Wet bangs: pointed clumps hanging from the front, drops falling off their tips.
        for (int i = 0; i < 7; ++i) {
            // Seven clumps from x = 508 to 700, with lengths cycling through 34, 50 and 66 so the
            // fringe looks uneven.
            const double x = 508 + i * 32, top = 622, len = 34 + (i % 3) * 16;
            polygonPath(cr, {{x - 17, top}, {x + 17, top}, {x + 3, top - len}});
            fillOutlineWith(cr, fill, line, 3);
            if (i % 2 == 0) {
                // The drop's top, dy + 12, sits 2 below the clump's tip: for the first clump the
                // tip is at 588 and the drop runs from 586 to 566.
                const double dy = top - len - 14;
                cairo_new_sub_path(cr);
                cairo_move_to(cr, x + 3, dy + 12);
                cairo_curve_to(cr, x + 11, dy, x + 9, dy - 8, x + 3, dy - 8);
                cairo_curve_to(cr, x - 3, dy - 8, x - 5, dy, x + 3, dy + 12);
                fillOutlineWith(cr, hex(0x8FD8FF), hex(0x3A8FD0), 2.5);
            }
        }
        // Painted again over the clumps to cover their straight tops, so they seem to grow from
        // under the hair.
        outline(0.0);
        fillOnly(cr, fill);
        for (const Puff& p : puffs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x - 4, p.y + 2, p.r * 0.55, M_PI * 0.55, M_PI * 0.9);
            strokeOnly(cr, hex(0xDFF4FF, 0.85), 4);
        }
    }
}
