/*
 * Paints wardrobe items with cairo: dresses, sunglasses and hats, their thumbnails, and the
 * panels, stands, ball and shoes around them. The draw functions take a DrawContext, set up the
 * coordinates and pass the work to paintDress, paintSunglasses or paintHat, with param choosing
 * the animal and index the item. Thumbnails call the same paint functions inside a small clipped
 * card, so a picture and its thumbnail cannot drift apart. Dresses and glasses use design-space
 * positions on the standing animal, while hats are built around their own centre. Shapes are
 * layered back to front with y growing upwards, so the order of calls is part of each picture.
 */
#include "Wardrobe.h"

#include <cmath>
#include <functional>

#include "Characters.h"
#include "Draw.h"
#include "Icons.h"
#include "Layout.h"

namespace {

// The cut selects the branch of paintDress, and with it the pieces that are drawn and their order.
// The pattern is handled separately in garment(), so cuts and patterns combine freely.
enum class Cut { Tee, ALine, Tutu, Gown, Overalls, Hoodie, Jersey, Sailor };
enum class Pattern { Plain, Stripes, Dots, Stars, Hearts, Checks, Flowers, Sparkles };

// The colours are 0xRRGGBB numbers, turned into Rgb by hex() when the dress is painted. What the
// accent colours depends on the cut: besides the pattern it can be the belt, the sailor collar or
// the shirt under the overalls.
struct DressStyle {
    Cut cut;
    Pattern pattern;
    unsigned base, accent;
};

// The row number is the dress number that paintDress receives, so moving a row changes which dress
// an index shows.
const DressStyle kDressStyles[kDresses] = {
    {Cut::Tee, Pattern::Stripes, 0x42A5F5, 0xFFFFFF},      // 0 the everyday tee
    {Cut::ALine, Pattern::Dots, 0xE53935, 0xFFFFFF},       // 1
    {Cut::Tutu, Pattern::Sparkles, 0xFF8AC4, 0xFFFFFF},    // 2
    {Cut::Gown, Pattern::Stars, 0x8E44D6, 0xFFD54F},       // 3
    {Cut::Overalls, Pattern::Plain, 0x3F6FD8, 0xFFEB3B},   // 4
    {Cut::Hoodie, Pattern::Hearts, 0xFF9800, 0xFFFFFF},    // 5
    {Cut::ALine, Pattern::Flowers, 0xFFE14D, 0xFF6FA5},    // 6
    {Cut::Jersey, Pattern::Stripes, 0x2EAD4B, 0xFFFFFF},   // 7
    {Cut::Gown, Pattern::Sparkles, 0x12A89D, 0xE0F7FA},    // 8
    {Cut::Tutu, Pattern::Dots, 0xB39DDB, 0xFFFFFF},        // 9
    {Cut::Sailor, Pattern::Plain, 0x1A3A8F, 0xFFFFFF},     // 10
    {Cut::Hoodie, Pattern::Checks, 0xD32F2F, 0x263238},    // 11
    {Cut::ALine, Pattern::Hearts, 0xFF80AB, 0xFFFFFF},     // 12
    {Cut::Jersey, Pattern::Stars, 0x1E50C8, 0xFFEB3B},     // 13
    {Cut::Overalls, Pattern::Checks, 0xF06292, 0xFFFFFF},  // 14
    {Cut::Gown, Pattern::Flowers, 0x7EE0B8, 0xFF6FA5},     // 15
};

// Zero is the cat and anything else counts as the dog, the same test that paintSunglasses and
// drawSunglassesThumb make for themselves.
Species species(int s) {
    return s == 0 ? Species::Cat : Species::Dog;
}

// Fills the path that build() makes, paints the pattern inside it, then outlines it.
void garment(cairo_t* cr, const std::function<void()>& build, Rgb fill, Pattern pattern, Rgb accent,
             double x0, double y0, double x1, double y1) {
    // cairo_fill and cairo_clip both consume the current path, so build() runs three times: for
    // the fill, the clip and the outline. It must therefore produce the same path on each call and
    // paint nothing itself.
    build();
    setColor(cr, fill);
    cairo_fill(cr);
    // A clip can only be narrowed, never widened, so the save and restore pair is what removes it
    // again. Without it, later pieces of the dress would be cut to the shape of this one.
    cairo_save(cr);
    build();
    cairo_clip(cr);
    const double w = x1 - x0, h = y1 - y0;
    switch (pattern) {
        case Pattern::Plain:
            break;
        case Pattern::Stripes:
            // Bands 11 high repeat every 24 units, which leaves 13 units of the base colour
            // between them. With y0 = 20 they start at 26, 50, 74 and so on.
            for (double y = y0 + 6; y < y1; y += 24) {
                cairo_rectangle(cr, x0, y, w, 11);
                fillOnly(cr, accent);
            }
            break;
        case Pattern::Dots:
            // Odd rows shift by half a column, which staggers the dots. The extra row and column
            // in the loop limits carry the grid past the far edges: for w = 340, c runs to 15 and
            // the last even-row dot lies at x0 + 360. The clip trims the surplus. Stars, hearts
            // and flowers use the same scheme with wider spacing.
            for (int r = 0; r * 22 < h + 22; ++r)
                for (int c = 0; c * 24 < w + 24; ++c) {
                    ellipsePath(cr, x0 + c * 24 + (r % 2) * 12, y0 + r * 22, 5.5, 5.5);
                    fillOnly(cr, accent);
                }
            break;
        case Pattern::Stars:
            for (int r = 0; r * 34 < h + 34; ++r)
                for (int c = 0; c * 36 < w + 36; ++c) {
                    starPath(cr, x0 + c * 36 + (r % 2) * 18, y0 + r * 34, 10, 4.2, 5, 0);
                    fillOnly(cr, accent);
                }
            break;
        case Pattern::Hearts:
            for (int r = 0; r * 32 < h + 32; ++r)
                for (int c = 0; c * 34 < w + 34; ++c) {
                    heartPath(cr, x0 + c * 34 + (r % 2) * 17, y0 + r * 32, 8);
                    fillOnly(cr, accent);
                }
            break;
        case Pattern::Checks:
            // Columns and rows are both laid on at 45% opacity. Where they cross, the accent
            // builds up to about 70% (1 - 0.55 * 0.55), which gives the woven look of a check.
            for (double x = x0; x < x1; x += 28) {
                cairo_rectangle(cr, x, y0, 12, h);
                fillOnly(cr, withAlpha(accent, 0.45));
            }
            for (double y = y0; y < y1; y += 28) {
                cairo_rectangle(cr, x0, y, w, 12);
                fillOnly(cr, withAlpha(accent, 0.45));
            }
            break;
        case Pattern::Flowers:
            for (int r = 0; r * 40 < h + 40; ++r)
                for (int c = 0; c * 40 < w + 40; ++c) {
                    double fx = x0 + c * 40 + (r % 2) * 20, fy = y0 + r * 40;
                    // The five petals sit 72 degrees apart on a circle of radius 7 and are
                    // gathered into one path, so a single fill colours them. The white centre
                    // follows, because it has to lie on top.
                    for (int p = 0; p < 5; ++p) {
                        double a = p * 2 * M_PI / 5;
                        ellipsePath(cr, fx + 7 * std::cos(a), fy + 7 * std::sin(a), 5.5, 5.5);
                    }
                    fillOnly(cr, accent);
                    ellipsePath(cr, fx, fy, 4, 4);
                    fillOnly(cr, hex(0xFFFFFF));
                }
            break;
        case Pattern::Sparkles: {
            // The stars are scattered over the whole box rather than the garment, so how many of
            // the 40 show depends on how much of the box the clip leaves open.
            Scatter sc(77);
            for (int i = 0; i < 40; ++i) {
                starPath(cr, sc.range(x0, x1), sc.range(y0, y1), 7, 2.2, 4, 0);
                fillOnly(cr, accent);
            }
            break;
        }
    }
    // The outline waits until the clip is gone. Stroked inside it, the line would lose its outer
    // half; stroked before the pattern, it would be painted over along the edge.
    cairo_restore(cr);
    build();
    strokeOnly(cr, kInk, 4.5);
}

// Draws one arm as a thick line, first 52 wide in ink and then 44 wide in colour, which leaves a
// 4-unit outline on both sides. side is -1 or 1 and mirrors the offsets. The inner end starts 8
// units inside the shoulder, so callers draw sleeves before the bodice, which then covers the
// joint.
void sleeve(cairo_t* cr, const DressFrame& f, int side, bool longSleeve, Rgb colour) {
    std::vector<Pt> arm{{f.cx + side * (f.shoulderHalf - 8), f.neckY - 14},
                        {f.cx + side * (f.shoulderHalf + 30), f.neckY - 60}};
    // The extra point carries the arm on from 60 to 96 units below the neck line, for the hoodie.
    if (longSleeve) arm.push_back({f.cx + side * (f.shoulderHalf + 42), f.neckY - 96});
    strokePolyline(cr, arm, kInk, 52, true);
    strokePolyline(cr, arm, colour, 44, true);
}

// Only builds the closed outline of a top, for garment() to fill, clip and stroke. The caller
// chooses where it ends: at the waist above a skirt, or around the hip for a shirt.
void bodice(cairo_t* cr, const DressFrame& f, double bottomY, double bottomHalf) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, f.cx - f.shoulderHalf - 4, f.neckY + 2);
    // The neckline starts and ends at neckY + 2 with both control points at neckY - 16, so its
    // middle dips to 11.5 below neckY (0.25 * 2 - 0.75 * 16).
    cairo_curve_to(cr, f.cx - 20, f.neckY - 16, f.cx + 20, f.neckY - 16, f.cx + f.shoulderHalf + 4,
                   f.neckY + 2);
    cairo_curve_to(cr, f.cx + f.shoulderHalf + 16, f.neckY - 40, f.cx + bottomHalf + 6,
                   bottomY + 30, f.cx + bottomHalf, bottomY);
    cairo_line_to(cr, f.cx - bottomHalf, bottomY);
    cairo_curve_to(cr, f.cx - bottomHalf - 6, bottomY + 30, f.cx - f.shoulderHalf - 16,
                   f.neckY - 40, f.cx - f.shoulderHalf - 4, f.neckY + 2);
    cairo_close_path(cr);
}

// Builds the skirt outline, also for garment(). It starts 4 units above the waist line so that it
// overlaps the bodice, which is painted afterwards and hides the skirt's top edge.
void skirt(cairo_t* cr, const DressFrame& f, double hemY, double hemHalf, bool scallop) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, f.cx - f.waistHalf, f.waistY + 4);
    cairo_line_to(cr, f.cx + f.waistHalf, f.waistY + 4);
    cairo_curve_to(cr, f.cx + hemHalf * 0.8, f.waistY - 20, f.cx + hemHalf, hemY + 20,
                   f.cx + hemHalf, hemY);
    if (scallop) {
        const int n = 7;
        for (int i = 0; i < n; ++i) {
            // The hem runs from right to left in seven equal arcs. With hemHalf = 70 each is 20
            // wide: the first goes from +70 to +50 and the last ends exactly at -70, where the
            // left side of the skirt takes over. The control points 16 below the hem make each arc
            // hang 12 units.
            double xa = f.cx + hemHalf - 2 * hemHalf * i / n;
            double xb = f.cx + hemHalf - 2 * hemHalf * (i + 1) / n;
            cairo_curve_to(cr, xa, hemY - 16, xb, hemY - 16, xb, hemY);
        }
    } else {
        cairo_curve_to(cr, f.cx + hemHalf * 0.4, hemY - 10, f.cx - hemHalf * 0.4, hemY - 10,
                       f.cx - hemHalf, hemY);
    }
    cairo_curve_to(cr, f.cx - hemHalf, hemY + 20, f.cx - hemHalf * 0.8, f.waistY - 20,
                   f.cx - f.waistHalf, f.waistY + 4);
    cairo_close_path(cr);
}

// Spans waistY - 6 to waistY + 8 and sticks out 4 units on each side, so it covers the seam where
// bodice and skirt overlap. It has to be drawn after both.
void belt(cairo_t* cr, const DressFrame& f, Rgb c) {
    roundRectPath(cr, f.cx - f.waistHalf - 4, f.waistY - 6, 2 * f.waistHalf + 8, 14, 6);
    fillOutline(cr, c, 3.5);
}

}  // namespace

void paintDress(cairo_t* cr, int sp, int k) {
    const DressFrame f = dressFrame(species(sp));
    // The double remainder also brings negative numbers into the table, since % keeps the sign in
    // C++. With 16 dresses, 16 becomes 0 and -1 becomes -1 + 16 = 15.
    const DressStyle& st = kDressStyles[(k % kDresses + kDresses) % kDresses];
    const Rgb base = hex(st.base), accent = hex(st.accent);
    // One pattern box, 340 wide around the body's centre, is shared by the pieces of a dress.
    // Stripes and grids are laid out from its corner, so they run on from skirt to bodice without
    // a jump.
    const double x0 = f.cx - 170, x1 = f.cx + 170, y0 = 20, y1 = f.neckY + 30;
    switch (st.cut) {
        case Cut::Tee:
        case Cut::Jersey: {
            // Shorts first, then the top over them.
            for (double side : {-1.0, 1.0}) {
                // Each leg reaches from hipY - 44 to hipY + 12. The top painted next ends at hipY
                // - 6, so it hides the upper 18 units and the waist of the shorts needs no
                // drawing.
                roundRectPath(cr, f.cx + side * 34 - 26, f.hipY - 44, 52, 56, 10);
                fillOutline(cr, st.cut == Cut::Tee ? hex(0x5C6BC0) : hex(0xFFFFFF), 4);
            }
            // The tee has sleeves and the jersey is sleeveless. Both then share the bodice, which
            // runs past the hip and is 16 units wider than the waist on each side, so it hangs
            // loose.
            if (st.cut == Cut::Tee)
                for (double side : {-1.0, 1.0}) sleeve(cr, f, side, false, base);
            garment(
                cr, [&] { bodice(cr, f, f.hipY - 6, f.waistHalf + 16); }, base, st.pattern, accent,
                x0, y0, x1, y1);
            if (st.cut == Cut::Jersey) {
                // The badge sits halfway between neck and hip, and is painted after the garment so
                // that it covers the pattern.
                starPath(cr, f.cx, (f.neckY + f.hipY) / 2, 22, 9, 5, 0);
                fillOutline(cr, hex(0xFFFFFF), 3);
            }
            break;
        }
        case Cut::ALine:
        case Cut::Sailor:
            for (double side : {-1.0, 1.0}) sleeve(cr, f, side, false, base);
            // The skirt comes before the bodice here, as in the tutu and the gown, so that the top
            // lies over the skirt's waist edge.
            garment(
                cr, [&] { skirt(cr, f, f.hemY, f.hemHalf, false); }, base, st.pattern, accent, x0,
                y0, x1, y1);
            garment(
                cr, [&] { bodice(cr, f, f.waistY, f.waistHalf); }, base, st.pattern, accent, x0, y0,
                x1, y1);
            if (st.cut == Cut::Sailor) {
                // The collar is a V-shaped band: the points at neckY + 2 and neckY - 50 form its
                // upper edge, those at neckY - 26 and neckY - 70 its lower one. The red tie starts
                // at neckY - 56, inside the band, and so must be painted after it.
                polygonPath(cr, {{f.cx - f.shoulderHalf, f.neckY + 2},
                                 {f.cx, f.neckY - 50},
                                 {f.cx + f.shoulderHalf, f.neckY + 2},
                                 {f.cx + f.shoulderHalf - 6, f.neckY - 26},
                                 {f.cx, f.neckY - 70},
                                 {f.cx - f.shoulderHalf + 6, f.neckY - 26}});
                fillOutline(cr, accent, 3.5);
                polygonPath(
                    cr,
                    {{f.cx, f.neckY - 56}, {f.cx - 14, f.neckY - 80}, {f.cx + 14, f.neckY - 80}});
                fillOutline(cr, hex(0xE53935), 3);
                // The hem stripe runs 14 above the hem and stops 8 short of it on both sides, to
                // stay within the skirt. The sailor dress has this trim in place of a belt.
                strokePolyline(
                    cr, {{f.cx - f.hemHalf + 8, f.hemY + 14}, {f.cx + f.hemHalf - 8, f.hemY + 14}},
                    accent, 6);
            } else {
                belt(cr, f, accent);
            }
            break;
        case Cut::Tutu:
            // Two frilled layers make the tutu. The pale lower one is 22 units wider on each side
            // and its hem is 16 lower (hemY + 18 against hemY + 34), so it peeps out all round the
            // patterned one. It is kept plain whatever the style's pattern is.
            garment(
                cr, [&] { skirt(cr, f, f.hemY + 18, f.hemHalf + 22, true); },
                withAlpha(tint(base, 0.35), 0.95), Pattern::Plain, accent, x0, y0, x1, y1);
            garment(
                cr, [&] { skirt(cr, f, f.hemY + 34, f.hemHalf, true); }, base, st.pattern, accent,
                x0, y0, x1, y1);
            garment(
                cr, [&] { bodice(cr, f, f.waistY, f.waistHalf); }, base, st.pattern, accent, x0, y0,
                x1, y1);
            ellipsePath(cr, f.cx, f.waistY + 2, 14, 10);
            fillOutline(cr, accent, 3);
            break;
        case Cut::Gown:
            // The puffed shoulders go first so that the bodice covers their inner halves.
            for (double side : {-1.0, 1.0}) {
                ellipsePath(cr, f.cx + side * (f.shoulderHalf + 10), f.neckY - 22, 28, 24);
                fillOutline(cr, tint(base, 0.25), 4);
            }
            // The hem is a fixed height in design space instead of f.hemY, so the gown reaches
            // equally far down on both animals. It is also 36 units wider on each side than the
            // frame's hem.
            garment(
                cr, [&] { skirt(cr, f, 36, f.hemHalf + 36, false); }, base, st.pattern, accent, x0,
                y0, x1, y1);
            garment(
                cr, [&] { bodice(cr, f, f.waistY, f.waistHalf); }, base, st.pattern, accent, x0, y0,
                x1, y1);
            belt(cr, f, accent);
            break;
        case Cut::Overalls: {
            // The overalls are built from the shirt outwards: sleeves and shirt in the accent
            // colour, then legs, bib, straps and pocket in the base colour. The style's pattern
            // appears on the bib piece alone.
            for (double side : {-1.0, 1.0}) sleeve(cr, f, side, false, accent);
            garment(
                cr, [&] { bodice(cr, f, f.hipY, f.waistHalf + 12); }, accent, Pattern::Plain,
                accent, x0, y0, x1, y1);
            for (double side : {-1.0, 1.0}) {
                roundRectPath(cr, f.cx + side * 34 - 26, f.hipY - 50, 52, 64, 10);
                fillOutline(cr, base, 4);
            }
            garment(
                cr,
                [&] {
                    // This piece joins the legs to the bib. It rises from hipY - 16 to waistY +
                    // 34: with hipY = 150 and waistY = 200, from 134 to 234. That covers the top
                    // 30 units of the legs, which end at hipY + 14, and the lower ends of the
                    // straps start 4 units inside it.
                    roundRectPath(cr, f.cx - f.waistHalf - 12, f.hipY - 16, 2 * f.waistHalf + 24,
                                  f.waistY - f.hipY + 50, 14);
                },
                base, st.pattern, hex(st.accent), x0, y0, x1, y1);
            for (double side : {-1.0, 1.0}) {
                // A 14-wide ink line under an 8-wide coloured one leaves a 3-unit outline. The
                // button comes last because it sits on the strap's lower end.
                strokePolyline(cr, {{f.cx + side * 30, f.waistY + 30}, {f.cx + side * 46, f.neckY}},
                               kInk, 14);
                strokePolyline(cr, {{f.cx + side * 30, f.waistY + 30}, {f.cx + side * 46, f.neckY}},
                               base, 8);
                ellipsePath(cr, f.cx + side * 30, f.waistY + 28, 6, 6);
                fillOutline(cr, hex(0xFFD54F), 2.5);
            }
            roundRectPath(cr, f.cx - 20, f.waistY - 4, 40, 26, 6);
            fillOutline(cr, tint(base, 0.2), 3);
            break;
        }
        case Cut::Hoodie: {
            // The hood is an ellipse behind the neck. The garment painted later covers its lower
            // part, leaving a darker rim above the neckline.
            ellipsePath(cr, f.cx, f.neckY + 2, f.shoulderHalf + 8, 26);
            fillOutline(cr, shade(base, 0.85), 4.5);
            for (double side : {-1.0, 1.0}) sleeve(cr, f, side, true, base);
            garment(
                cr, [&] { bodice(cr, f, f.hipY - 12, f.waistHalf + 22); }, base, st.pattern, accent,
                x0, y0, x1, y1);
            // Pocket and drawstrings lie on the finished front, so they follow the garment. The
            // pocket takes a darker shade of the base to stand out from it.
            roundRectPath(cr, f.cx - 38, f.hipY, 76, 34, 12);
            fillOutline(cr, shade(base, 0.9), 3.5);
            for (double side : {-1.0, 1.0})
                strokePolyline(cr,
                               {{f.cx + side * 12, f.neckY - 4}, {f.cx + side * 14, f.neckY - 44}},
                               hex(0xFFFFFF), 4);
            break;
        }
    }
}

namespace {

// Visor differs in kind from the rest: it is one pane across both eyes and is drawn by
// paintSunglasses itself, not by lensPath.
enum class Frame { Round, Square, Heart, Star, CatEye, Aviator, Visor };

struct GlassesStyle {
    Frame frame;
    unsigned frameColour, lensColour;
};

// Row 0 holds the place of "no sunglasses", so that row numbers match the item numbers. Its
// colours are not used for item 0, because paintSunglasses returns before painting.
const GlassesStyle kGlasses[kSunglasses] = {
    {Frame::Round, 0, 0},  // 0: no sunglasses
    {Frame::Round, 0x263238, 0x37474F},
    {Frame::Heart, 0xE91E63, 0xF48FB1},
    {Frame::Star, 0xFFC107, 0xFF7043},
    {Frame::Square, 0x1565C0, 0x4FC3F7},
    {Frame::CatEye, 0x8E24AA, 0x263238},
    {Frame::Aviator, 0xFFB300, 0x5D4037},
    {Frame::Visor, 0xFFFFFF, 0x7C4DFF},
    {Frame::Round, 0xFF5252, 0xFFEB3B},
    {Frame::Heart, 0x00ACC1, 0x80DEEA},
    {Frame::Square, 0x43A047, 0x1B5E20},
    {Frame::Star, 0xEC407A, 0xCE93D8},
    {Frame::CatEye, 0xFFFFFF, 0xFF80AB},
    {Frame::Aviator, 0x90A4AE, 0x42A5F5},
    {Frame::Visor, 0xFF6F00, 0xFFD740},
};

// Adds the outline of one lens centred on (x, y) and leaves the painting to the caller. side is -1
// or 1 and mirrors the two lopsided shapes, CatEye and Aviator; the other shapes ignore it.
void lensPath(cairo_t* cr, Frame frame, double x, double y, int side) {
    switch (frame) {
        case Frame::Round:
            ellipsePath(cr, x, y, 40, 38);
            break;
        case Frame::Square:
            roundRectPath(cr, x - 42, y - 32, 84, 64, 12);
            break;
        case Frame::Heart:
            heartPath(cr, x, y - 2, 40);
            break;
        case Frame::Star:
            starPath(cr, x, y, 50, 26, 5, 0);
            break;
        case Frame::CatEye:
            smoothPath(cr,
                       {{x - 44 * side, y + 30},
                        {x + 40 * side, y + 14},
                        {x + 30 * side, y - 28},
                        {x - 24 * side, y - 30},
                        {x - 44 * side, y + 4}},
                       true);
            break;
        case Frame::Aviator:
            smoothPath(cr,
                       {{x - 40 * side, y + 26},
                        {x + 38 * side, y + 24},
                        {x + 30 * side, y - 20},
                        {x + 2 * side, y - 36},
                        {x - 32 * side, y - 14}},
                       true);
            break;
        // Nothing to add: paintSunglasses has already drawn the visor and returned.
        case Frame::Visor:
            break;
    }
}

}  // namespace

void paintSunglasses(cairo_t* cr, int sp, int k) {
    const GlassesStyle& g = kGlasses[(k % kSunglasses + kSunglasses) % kSunglasses];
    // Item 0 means bare eyes, so nothing is painted, not even the temples.
    if (k == 0) return;
    const bool cat = sp == 0;
    // The two animals differ in head position, eye spacing, eye height and head width, so all four
    // are looked up by species. From here on the drawing uses only these values and is the same
    // for both.
    const Pt head = cat ? layout::kCatHeadSalon : layout::kDogHeadSalon;
    const double ex = cat ? layout::kCatEyeDx : layout::kDogEyeDx;
    const double y = head.y + (cat ? layout::kCatEyeDy : layout::kDogEyeDy);
    const double rx = cat ? layout::kCatHeadRx : layout::kDogHeadRx;
    // The lenses are 88% opaque, which lets the eyes underneath show faintly.
    const Rgb frame = hex(g.frameColour), lens = hex(g.lensColour, 0.88);
    // Temples towards the ears.
    for (double side : {-1.0, 1.0})
        strokePolyline(
            cr, {{head.x + side * (ex + 36), y + 12}, {head.x + side * (rx - 8), y + 26}}, kInk, 9);
    // The temples start 36 units outside the eye's centre, within the 40-unit half-width of a
    // round lens, so the lenses painted later hide the ends. The thin coloured line over the thick
    // ink one leaves an outline.
    for (double side : {-1.0, 1.0})
        strokePolyline(cr,
                       {{head.x + side * (ex + 36), y + 12}, {head.x + side * (rx - 8), y + 26}},
                       frame, 4.5);
    if (g.frame == Frame::Visor) {
        // The single pane reaches 52 units beyond both eye centres: with ex = 50 it is 204 wide.
        // The path is built twice because painting uses it up, once for the pane with its wide ink
        // edge and once for the narrower coloured rim inside that edge.
        roundRectPath(cr, head.x - ex - 52, y - 30, 2 * ex + 104, 62, 28);
        fillOutlineWith(cr, lens, kInk, 9);
        roundRectPath(cr, head.x - ex - 52, y - 30, 2 * ex + 104, 62, 28);
        strokeOnly(cr, frame, 4);
        roundRectPath(cr, head.x - ex - 30, y + 8, 60, 10, 5);
        fillOnly(cr, hex(0xFFFFFF, 0.6));
        return;
    }
    // The bridge arches 8 units up over the nose, in ink first and then in the frame colour at
    // half the width. It precedes the lenses so that they lie over it.
    strokePolyline(cr, {{head.x - 22, y + 6}, {head.x, y + 14}, {head.x + 22, y + 6}}, kInk, 10,
                   true);
    strokePolyline(cr, {{head.x - 22, y + 6}, {head.x, y + 14}, {head.x + 22, y + 6}}, frame, 5,
                   true);
    for (double side : {-1.0, 1.0}) {
        double x = head.x + side * ex;
        // The same two passes as for the visor: ink 10 wide, then the frame colour 5 wide on the
        // same outline, leaving 2.5 units of ink on either side. The highlight is offset to the
        // left on both lenses, not mirrored, as if lit from one side.
        lensPath(cr, g.frame, x, y, side);
        fillOutlineWith(cr, lens, kInk, 10);
        lensPath(cr, g.frame, x, y, side);
        strokeOnly(cr, frame, 5);
        gloss(cr, x - 14, y + 12, 10, 6, 0.55);
    }
}

namespace {

// The hats are drawn around (0, 0) in a space that drawHat takes to be 240 by 180 units. Here the
// caller's gem colour goes to the middle stone only, and the outer two stay blue.
void hatCrown(cairo_t* cr, Rgb gold, Rgb gem) {
    polygonPath(cr, {{-80, -50}, {80, -50}, {92, 40}, {46, -4}, {0, 56}, {-46, -4}, {-92, 40}});
    fillOutline(cr, gold, 5);
    for (int i = -1; i <= 1; ++i) {
        ellipsePath(cr, i * 46, -26, 11, 11);
        fillOutline(cr, i == 0 ? gem : hex(0x42A5F5), 3);
    }
    for (double x : {-92.0, 0.0, 92.0}) {
        // The balls sit 4 units above the crown's points, whose tips are at y = 40 on the sides
        // and 56 in the middle.
        ellipsePath(cr, x, x == 0 ? 60 : 44, 9, 9);
        fillOutline(cr, hex(0xFFFFFF), 3);
    }
}

// The brim comes first, so that the cylinder standing on it hides the brim's middle; band and
// heart follow on top.
void hatTop(cairo_t* cr) {
    ellipsePath(cr, 0, -50, 100, 20);
    fillOutline(cr, hex(0x37374A), 5);
    roundRectPath(cr, -60, -52, 120, 124, 12);
    fillOutline(cr, hex(0x37374A), 5);
    roundRectPath(cr, -60, -30, 120, 24, 4);
    fillOutline(cr, hex(0xE53935), 4);
    heartPath(cr, 40, -18, 12);
    fillOutline(cr, hex(0xFFFFFF), 2.5);
}

void hatParty(cairo_t* cr) {
    polygonPath(cr, {{-62, -56}, {62, -56}, {0, 70}});
    // Saving does not put the path aside, and cairo_fill_preserve keeps it, so the one triangle
    // serves both as fill and as clip. The clip then consumes it, which is why the triangle is
    // built again for the outline.
    cairo_save(cr);
    setColor(cr, hex(0x26C6DA));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Slanted stripes 34 units apart, drawn well beyond the cone at both ends (the first starts at
    // x = -196), so that the clip alone decides where they stop.
    for (int i = -4; i <= 4; ++i)
        strokePolyline(cr, {{i * 34.0 - 60, -60}, {i * 34.0 + 60, 80}}, hex(0xFFEB3B), 12);
    cairo_restore(cr);
    polygonPath(cr, {{-62, -56}, {62, -56}, {0, 70}});
    strokeOnly(cr, kInk, 5);
    ellipsePath(cr, 0, 74, 18, 18);
    fillOutline(cr, hex(0xFF4081), 4);
    for (int i = -2; i <= 2; ++i) {
        ellipsePath(cr, i * 26, -58, 12, 10);
        fillOutline(cr, hex(0xFFFFFF), 3);
    }
}

// Both loops start at the origin, and the knot is painted last to cover the point where they meet.
// The three dots on each loop lie at 40, 58 and 76 from the centre, with the middle one 18 higher.
void hatBow(cairo_t* cr, Rgb c, bool dots) {
    for (double side : {-1.0, 1.0}) {
        smoothPath(cr, {{0, 0}, {side * 70, 50}, {side * 100, 10}, {side * 80, -44}}, true);
        fillOutline(cr, c, 5);
        if (dots)
            for (int i = 0; i < 3; ++i) {
                ellipsePath(cr, side * (40 + i * 18), 10 + (i % 2) * 18, 6, 6);
                fillOnly(cr, hex(0xFFFFFF));
            }
    }
    ellipsePath(cr, 0, 2, 26, 30);
    fillOutline(cr, shade(c, 0.85), 5);
    gloss(cr, -8, 12, 8, 6, 0.5);
}

// The band is part of a circle of radius 150 centred 120 below the origin, so its top is at y = 30
// and its ends are near x = 115 and y = -24. Starting a new sub-path keeps cairo from joining the
// arc to an earlier point with a straight line.
void headband(cairo_t* cr, Rgb c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -120, 150, M_PI * 0.22, M_PI * 0.78);
    strokeOnly(cr, kInk, 20);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -120, 150, M_PI * 0.22, M_PI * 0.78);
    strokeOnly(cr, c, 12);
}

void hatFlowers(cairo_t* cr) {
    headband(cr, hex(0x66BB6A));
    const unsigned petals[] = {0xFF80AB, 0xFFEB3B, 0xB388FF, 0xFF8A65, 0x80DEEA};
    for (int i = 0; i < 5; ++i) {
        // The flowers stand on the headband's own circle, so 150 and -120 must match headband().
        // The angles run from 0.28 to 0.72 of pi, which centres the third flower at the top, at
        // (0, 30).
        double a = M_PI * (0.28 + 0.11 * i);
        double x = 150 * std::cos(a), y = -120 + 150 * std::sin(a);
        for (int p = 0; p < 5; ++p) {
            double b = p * 2 * M_PI / 5;
            ellipsePath(cr, x + 14 * std::cos(b), y + 14 * std::sin(b), 12, 12);
            fillOutline(cr, hex(petals[i]), 3);
        }
        ellipsePath(cr, x, y, 9, 9);
        fillOutline(cr, hex(0xFFD54F), 3);
    }
}

void hatCap(cairo_t* cr, Rgb c) {
    // The peak is painted before the crown, which then covers its inner end.
    smoothPath(cr, {{-16, -40}, {120, -52}, {110, -30}, {-10, -20}}, true);
    fillOutline(cr, shade(c, 0.85), 5);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -80, -40);
    // With its ends at -40 and control points at 60, the dome peaks at y = 35 (0.75 * 60 - 0.25 *
    // 40). The button at y = 38 therefore sits on its top.
    cairo_curve_to(cr, -80, 60, 80, 60, 80, -40);
    cairo_close_path(cr);
    fillOutline(cr, c, 5);
    ellipsePath(cr, 0, 38, 12, 8);
    fillOutline(cr, shade(c, 0.8), 3);
    starPath(cr, -10, 0, 20, 8, 5, 0);
    fillOutline(cr, hex(0xFFFFFF), 3);
}

void hatBeanie(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -78, -36);
    cairo_curve_to(cr, -78, 60, 78, 60, 78, -36);
    cairo_close_path(cr);
    fillOutline(cr, hex(0x7E57C2), 5);
    for (int i = -3; i <= 3; ++i)
        strokePolyline(cr, {{i * 20.0, -30}, {i * 16.0, 30}}, hex(0x9575CD), 6);
    // The cuff spans y = -56 to -26, so it covers the dome's flat lower edge at -36 and the lower
    // ends of the ribs at -30. It has to come after both.
    roundRectPath(cr, -84, -56, 168, 30, 12);
    fillOutline(cr, hex(0xFFCA28), 5);
    ellipsePath(cr, 0, 62, 24, 22);
    fillOutline(cr, hex(0xFF80AB), 5);
}

void hatWitch(cairo_t* cr) {
    ellipsePath(cr, 0, -50, 110, 22);
    fillOutline(cr, hex(0x6A1B9A), 5);
    // The brim lies behind the cone. The cone's tip is at x = 44 rather than 0, which gives the
    // hat its bend to the right.
    smoothPath(cr, {{-56, -46}, {56, -46}, {30, 20}, {44, 74}, {-16, 30}}, true);
    fillOutline(cr, hex(0x6A1B9A), 5);
    roundRectPath(cr, -54, -44, 108, 18, 4);
    fillOutline(cr, hex(0x66BB6A), 3.5);
    starPath(cr, 2, 4, 14, 6, 5, 0);
    fillOutline(cr, hex(0xFFEB3B), 3);
}

void hatTiara(cairo_t* cr) {
    headband(cr, hex(0xE0E0E0));
    polygonPath(cr,
                {{-60, 10}, {-30, 30}, {0, 60}, {30, 30}, {60, 10}, {30, 14}, {0, 18}, {-30, 14}});
    fillOutline(cr, hex(0xE0E0E0), 4);
    heartPath(cr, 0, 34, 14);
    fillOutline(cr, hex(0xF06292), 3);
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, side * 34, 24, 7, 7);
        fillOutline(cr, hex(0x4FC3F7), 2.5);
    }
}

void hatBunny(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        // Each ear is drawn in its own turned coordinates, leaning outwards by 0.22 radians, about
        // 13 degrees. The restore keeps the second ear from inheriting the first one's shift, and
        // the headband comes last so that it runs across both ears.
        cairo_save(cr);
        cairo_translate(cr, side * 48, 20);
        cairo_rotate(cr, -side * 0.22);
        ellipsePath(cr, 0, 20, 26, 62);
        fillOutline(cr, hex(0xFFFFFF), 5);
        ellipsePath(cr, 0, 22, 13, 46);
        fillOnly(cr, hex(0xF8BBD0));
        cairo_restore(cr);
    }
    headband(cr, hex(0xF48FB1));
}

void hatSun(cairo_t* cr) {
    ellipsePath(cr, 0, -40, 114, 30);
    fillOutline(cr, hex(0xF3D27A), 5);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -62, -36);
    cairo_curve_to(cr, -60, 46, 60, 46, 62, -36);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xF3D27A), 5);
    roundRectPath(cr, -62, -34, 124, 20, 6);
    fillOutline(cr, hex(0x29B6F6), 3.5);
    // The flower is placed right of centre on the ribbon, so it is drawn after it.
    for (int p = 0; p < 5; ++p) {
        double b = p * 2 * M_PI / 5;
        ellipsePath(cr, 44 + 12 * std::cos(b), -22 + 12 * std::sin(b), 10, 10);
        fillOutline(cr, hex(0xFF7043), 2.5);
    }
    ellipsePath(cr, 44, -22, 7, 7);
    fillOutline(cr, hex(0xFFEB3B), 2.5);
}

void hatChef(cairo_t* cr) {
    roundRectPath(cr, -56, -56, 112, 50, 8);
    fillOutline(cr, hex(0xFFFFFF), 5);
    // Three overlapping puffs, the middle one 20 units higher. The outer two reach down to y =
    // -24, inside the band, so the plain white rectangle afterwards wipes their outlines off it
    // before the pleats are drawn.
    for (int i = -1; i <= 1; ++i) {
        ellipsePath(cr, i * 42, 16 + (i == 0 ? 20 : 0), 44, 40);
        fillOutline(cr, hex(0xFFFFFF), 5);
    }
    roundRectPath(cr, -54, -40, 108, 34, 6);
    fillOnly(cr, hex(0xFFFFFF));
    for (int i = -1; i <= 1; ++i)
        strokePolyline(cr, {{i * 24.0, -50}, {i * 24.0, -12}}, hex(0xCFD8DC), 4);
}

void hatPropeller(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -76, -40);
    cairo_curve_to(cr, -76, 50, 76, 50, 76, -40);
    cairo_close_path(cr);
    cairo_save(cr);
    fillOutline(cr, hex(0xFFEB3B), 5);
    cairo_restore(cr);
    // The red and blue panels have straight outer edges over a curved yellow dome, so slivers of
    // yellow show at the lower sides.
    polygonPath(cr, {{-76, -40}, {-30, 28}, {0, 30}, {0, -40}});
    fillOutline(cr, hex(0xE53935), 4);
    polygonPath(cr, {{76, -40}, {30, 28}, {0, 30}, {0, -40}});
    fillOutline(cr, hex(0x1E88E5), 4);
    // Stalk, blades and hub go from back to front: the hub covers the point where the two blades
    // meet the stalk.
    strokePolyline(cr, {{0, 30}, {0, 52}}, kInk, 6);
    ellipsePath(cr, -36, 56, 36, 9);
    fillOutline(cr, hex(0x43A047), 4);
    ellipsePath(cr, 36, 56, 36, 9);
    fillOutline(cr, hex(0xFF9800), 4);
    ellipsePath(cr, 0, 56, 7, 7);
    fillOutline(cr, hex(0xFFFFFF), 3);
}

void hatHearts(cairo_t* cr) {
    headband(cr, hex(0xE91E63));
    for (double side : {-1.0, 1.0}) {
        strokePolyline(cr, {{side * 40.0, -6}, {side * 56.0, 40}}, kInk, 5);
        heartPath(cr, side * 60, 50, 26);
        fillOutline(cr, hex(0xFF4081), 4.5);
        // The highlight stays 8 units left of the centre on both hearts, so the light seems to
        // come from one side.
        gloss(cr, side * 60 - 8, 58, 6, 4, 0.6);
    }
}

}  // namespace

// Unlike dresses and glasses, hat numbers are not wrapped: 0 and anything outside 1 to 14 give the
// dotted bow. A caller that wants no hat for 0 has to handle that itself, as drawHatThumb does.
void paintHat(cairo_t* cr, int k) {
    switch (k) {
        case 1:
            hatCrown(cr, hex(0xFFCA28), hex(0xE53935));
            break;
        case 2:
            hatTop(cr);
            break;
        case 3:
            hatParty(cr);
            break;
        case 4:
            hatBow(cr, hex(0xE53935), false);
            break;
        case 5:
            hatFlowers(cr);
            break;
        case 6:
            hatCap(cr, hex(0x1E88E5));
            break;
        case 7:
            hatBeanie(cr);
            break;
        case 8:
            hatWitch(cr);
            break;
        case 9:
            hatTiara(cr);
            break;
        case 10:
            hatBunny(cr);
            break;
        case 11:
            hatSun(cr);
            break;
        case 12:
            hatChef(cr);
            break;
        case 13:
            hatPropeller(cr);
            break;
        case 14:
            hatHearts(cr);
            break;
        default:
            hatBow(cr, hex(0x26C6DA), true);
            break;
    }
}

void drawStandingPicture(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    drawStandingCharacter(cr, species(ctx.param), Mood::Happy);
}

// param carries the animal and index the dress. toDesignSpace comes first because paintDress works
// with absolute positions on the standing animal.
void drawDress(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    paintDress(cr, ctx.param, ctx.index);
}

void drawSunglasses(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    paintSunglasses(cr, ctx.param, ctx.index);
}

void drawHat(cairo_t* cr, const DrawContext& ctx) {
    // Hats skip the design space: their own 240 by 180 units are stretched to the image, so a 480
    // by 360 image doubles them.
    cairo_scale(cr, ctx.width / 240.0, ctx.height / 180.0);
    paintHat(cr, ctx.index);
}

namespace {

// Draws the thumbnail's card and leaves the drawing clipped to its inside (caller restores).
void card(cairo_t* cr, const DrawContext& ctx, Rgb colour) {
    // The 6 units taken off leave 3 on each side, enough for the outer half of the 4-unit outline.
    const double w = ctx.width - 6, h = ctx.height - 6;
    roundRectPath(cr, -w / 2, -h / 2, w, h, 16);
    fillOutline(cr, hex(0xFFFFFF), 4);
    roundRectPath(cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 11);
    fillOnly(cr, colour);
    // The save comes after the frame is painted, so the caller's single restore removes both this
    // clip and any scaling the caller has added since.
    cairo_save(cr);
    roundRectPath(cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 11);
    cairo_clip(cr);
}

// Both ink strokes come before both red ones; otherwise the bar's ink would cut across the red
// ring. The bar ends at 0.7 r in each direction, which is 0.99 r from the centre, so it just meets
// the ring.
void noneMark(cairo_t* cr, double r) {
    ellipsePath(cr, 0, 0, r, r);
    strokeOnly(cr, kInk, 14);
    strokePolyline(cr, {{-r * 0.7, -r * 0.7}, {r * 0.7, r * 0.7}}, kInk, 14);
    ellipsePath(cr, 0, 0, r, r);
    strokeOnly(cr, hex(0xFF5252), 8);
    strokePolyline(cr, {{-r * 0.7, -r * 0.7}, {r * 0.7, r * 0.7}}, hex(0xFF5252), 8);
}

}  // namespace

void drawDressThumb(cairo_t* cr, const DrawContext& ctx) {
    card(cr, ctx, hex(0xFCE4EC));
    const DressFrame f = dressFrame(species(ctx.param));
    cairo_scale(cr, 0.33, 0.33);
    // Applied after the scaling, this shift is in design units. It brings the point halfway
    // between y = 0 and neckY + 70 to the card's centre: for neckY = 330, y = 200 moves to 0.
    cairo_translate(cr, -f.cx, -(f.neckY + 70) / 2.0);
    paintDress(cr, ctx.param, ctx.index);
    cairo_restore(cr);
}

void drawSunglassesThumb(cairo_t* cr, const DrawContext& ctx) {
    card(cr, ctx, hex(0xE1F5FE));
    const bool cat = ctx.param == 0;
    const Pt head = cat ? layout::kCatHeadSalon : layout::kDogHeadSalon;
    const double ey = head.y + (cat ? layout::kCatEyeDy : layout::kDogEyeDy);
    cairo_scale(cr, 0.4, 0.4);
    // Puts the midpoint between the eyes at the card's centre, so the glasses are centred for
    // either animal.
    cairo_translate(cr, -head.x, -ey);
    // Thumbnail 0 takes the sunglasses off: a pair under a "no" sign.
    paintSunglasses(cr, ctx.param, ctx.index == 0 ? 1 : ctx.index);
    cairo_restore(cr);
    // Drawn after the restore, so the sign keeps its size in card units instead of shrinking with
    // the glasses. The hat thumbnail relies on the same order.
    if (ctx.index == 0) noneMark(cr, 30);
}

void drawHatThumb(cairo_t* cr, const DrawContext& ctx) {
    card(cr, ctx, hex(0xFFF8E1));
    // Hats are already centred on the origin, so scaling is enough and no shift is needed.
    cairo_scale(cr, 0.38, 0.38);
    // Thumbnail 0 takes every hat off: a hat under a "no" sign.
    paintHat(cr, ctx.index == 0 ? 2 : ctx.index);
    cairo_restore(cr);
    if (ctx.index == 0) noneMark(cr, 30);
}

void drawItemPanel(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width - 8, h = ctx.height - 8;
    roundRectPath(cr, -w / 2, -h / 2, w, h, 30);
    fillOutline(cr, hex(0xFF9EC7), 5);
    roundRectPath(cr, -w / 2 + 9, -h / 2 + 9, w - 18, h - 18, 24);
    fillOnly(cr, hex(0xFFE3F0));
    // Slot frames where the five thumbnails stand (relative to the panel's centre).
    const double slotX = 955 - ctx.x;
    for (int i = 0; i < 5; ++i) {
        // Screen positions minus the panel's own centre give panel coordinates, so the frames stay
        // put on screen if the panel moves. They run from y = 555 down to 115 in steps of 110, and
        // being 104 high they leave gaps of 6. Moving the thumbnails means changing these numbers
        // too.
        double y = 555 - 110 * i - ctx.y;
        roundRectPath(cr, slotX - 64, y - 52, 128, 104, 18);
        fillOutlineWith(cr, hex(0xFFFFFF, 0.7), hex(0xF48FB1), 3);
    }
    for (int i = 0; i < 8; ++i) {
        heartPath(cr, -w / 2 + 16, -h / 2 + 40 + i * 80, 6);
        fillOnly(cr, hex(0xFF80AB));
    }
}

void drawSlotBackdrop(cairo_t* cr, const DrawContext& ctx) {
    // A little podium: each category button stands on the top of its own.
    const double rx = ctx.width / 2.0 - 6, bottom = -ctx.height / 2.0 + 6, topY = 22;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -rx, topY);
    cairo_line_to(cr, -rx + 8, bottom + 16);
    cairo_curve_to(cr, -rx + 10, bottom, rx - 10, bottom, rx - 8, bottom + 16);
    cairo_line_to(cr, rx, topY);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xBA68C8), 5);
    for (int i = 0; i < 4; ++i) {
        // Dividing by 3, one less than the number of stars, puts the first and last exactly 30
        // from the edges: with rx = 90 they stand at -60, -20, 20 and 60. drawBase spaces its
        // seven stars the same way.
        starPath(cr, -rx + 30 + i * (2 * rx - 60) / 3, (topY + bottom) / 2 - 4, 9, 3.8, 5, 0);
        fillOnly(cr, hex(0xFFEB3B));
    }
    // The top disc is painted last, so that it hides the straight upper edge of the body.
    ellipsePath(cr, 0, topY, rx, 20);
    fillOutline(cr, hex(0xE1BEE7), 5);
    ellipsePath(cr, 0, topY + 2, rx * 0.75, 11);
    fillOnly(cr, hex(0xF3E5F5));
}

void drawBase(cairo_t* cr, const DrawContext& ctx) {
    const double rx = ctx.width / 2.0 - 5, h = ctx.height - 10;
    // The body and the disc overlap: for h = 100 the body spans -46 to 9 and the disc -24 to 48,
    // so the disc covers the body's upper edge and rounds off the stage.
    roundRectPath(cr, -rx, -h / 2 + 4, 2 * rx, h * 0.55, 24);
    fillOutline(cr, hex(0xAB47BC), 5);
    ellipsePath(cr, 0, h * 0.12, rx, h * 0.36);
    fillOutline(cr, hex(0xE1BEE7), 5);
    ellipsePath(cr, 0, h * 0.14, rx * 0.78, h * 0.24);
    fillOnly(cr, hex(0xF3E5F5));
    for (int i = 0; i < 7; ++i) {
        starPath(cr, -rx + 30 + i * (2 * rx - 60) / 6, -h / 2 + 18, 8, 3.5, 5, 0);
        fillOnly(cr, hex(0xFFEB3B));
    }
}

void drawHatControlBar(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width - 6, h = ctx.height - 6;
    // A corner radius of half the height turns the bar into a pill with fully round ends.
    roundRectPath(cr, -w / 2, -h / 2, w, h, h / 2);
    fillOutlineWith(cr, hex(0xFFFFFF, 0.85), hex(0xBA68C8), 4);
}

void drawToy(cairo_t* cr, const DrawContext& ctx) {
    // The radius depends on the width alone, so the ball stays round whatever the height; the 4
    // units taken off make room for the outline.
    const double r = ctx.width / 2.0 - 4;
    const unsigned colours[] = {0xE53935, 0xFFFFFF, 0x1E88E5, 0xFFFFFF, 0xFFEB3B, 0xFFFFFF};
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        // Starting at the centre makes each arc a wedge of 60 degrees. The wedges have no outlines
        // of their own: the ring drawn afterwards covers their outer edge, and the small disc
        // covers the point where they meet.
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, i * M_PI / 3, (i + 1) * M_PI / 3);
        cairo_close_path(cr);
        fillOnly(cr, hex(colours[i]));
    }
    ellipsePath(cr, 0, 0, r, r);
    strokeOnly(cr, kInk, 4.5);
    ellipsePath(cr, 0, 0, r * 0.18, r * 0.18);
    fillOutline(cr, hex(0xFFFFFF), 3);
    gloss(cr, -r * 0.4, r * 0.4, r * 0.2, r * 0.13, 0.7);
}

void drawShoes(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    for (double side : {-1.0, 1.0}) {
        // Design-space positions: the shoes are centred at x = 477 and x = 557. side only shifts
        // them and does not mirror them, so both toes point the same way.
        double x = 517 + side * 40;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x - 34, 44);
        cairo_curve_to(cr, x - 36, 72, x + 30, 74, x + 36, 50);
        cairo_line_to(cr, x + 36, 42);
        cairo_line_to(cr, x - 34, 42);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xE53935), 4.5);
        // The sole reaches up to y = 46 and the upper ends at 42, so painting the sole second
        // hides the upper's bottom edge.
        roundRectPath(cr, x - 36, 36, 74, 10, 5);
        fillOutline(cr, hex(0xFFFFFF), 3.5);
        ellipsePath(cr, x + 6, 60, 6, 5);
        fillOutline(cr, hex(0xFFFFFF), 2.5);
    }
}

// Has the same signature as the other draw functions but leaves the surface untouched.
void drawNothing(cairo_t*, const DrawContext&) {}
