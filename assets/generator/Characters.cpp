/*
 * Draws the cat and the dog: heads that show a mood, and the bodies for the bath, the salon and
 * the dress-up. Shapes are painted from back to front, so the order of calls decides what stays
 * visible. Y grows upwards, which is why ears have positive offsets from the head centre and
 * mouths negative ones. drawHead turns mood and frame into eye styles, a mouth and extras, and
 * hands them to small helpers that draw around a given point. The bath and standing bodies share
 * limb and paw; only the standing one draws its own head.
 */
#include "Characters.h"

#include <cmath>

#include "Layout.h"

namespace {

const Rgb kCatFur = hex(0xC3CDEB);
const Rgb kCatStripe = hex(0x8E9BD0);
const Rgb kCatInnerEar = hex(0xF7A6C6);
const Rgb kDogFur = hex(0xEDB868);
const Rgb kDogEar = hex(0x9C5A2C);
const Rgb kMuzzle = hex(0xFFF8F0);
const Rgb kPink = hex(0xF06C9B);
const Rgb kEye = hex(0x2B2340);
const Rgb kBlush = hex(0xFF7FA8, 0.45);
const Rgb kTear = hex(0x6EC6FF);
const Rgb kTongue = hex(0xFF6F91);

// drawHead picks one style for each eye from mood and frame. The switch in drawEye has no default
// branch, so a style added here draws nothing until it gets its own case.
enum class EyeStyle { Open, Sparkly, HappyArc, Closed, Squeeze, Spiral, Dot, LookDown };

// Draws one eye centred on x, y. At the usual size of 1.25 an open eye has radii 30 and 37.5.
// HappyArc, Closed and Squeeze also scale their stroke with size, while outlines keep a fixed
// width. The left flag matters only for Squeeze.
void drawEye(cairo_t* cr, double x, double y, EyeStyle style, bool left, double size = 1.0) {
    const double rx = 24 * size, ry = 30 * size;
    switch (style) {
        case EyeStyle::Open:
        case EyeStyle::Sparkly:
        case EyeStyle::LookDown: {
            ellipsePath(cr, x, y, rx, ry);
            fillOutline(cr, kEye, 3);
            // A negative hy marks the downward look: the large highlight moves from above the
            // centre to below it, and the small one is raised by 4.
            double hy = style == EyeStyle::LookDown ? -8 : 8;
            ellipsePath(cr, x - 7 * size, y + hy * size, 9 * size, 11 * size);
            fillOnly(cr, kWhite);
            ellipsePath(cr, x + 8 * size, y - 10 * size + (hy < 0 ? 4 : 0), 4.5 * size, 4.5 * size);
            fillOnly(cr, kWhite);
            if (style == EyeStyle::Sparkly) {
                starPath(cr, x + 6 * size, y + 6 * size, 9 * size, 3.5 * size, 4, 0);
                fillOnly(cr, kWhite);
            }
            break;
        }
        case EyeStyle::HappyArc:
            strokePolyline(cr, {{x - rx, y - 6 * size}, {x, y + 14 * size}, {x + rx, y - 6 * size}},
                           kEye, 9 * size, true);
            break;
        case EyeStyle::Closed:
            strokePolyline(cr, {{x - rx, y + 2 * size}, {x, y - 8 * size}, {x + rx, y + 2 * size}},
                           kEye, 8 * size, true);
            break;
        case EyeStyle::Squeeze: {
            // With d = 1 the open ends lie at x - rx and the tip at x + 0.6 * rx, so the left eye
            // points towards the nose; d = -1 mirrors this for the right eye.
            double d = left ? 1 : -1;
            strokePolyline(
                cr,
                {{x - d * rx, y + 14 * size}, {x + d * rx * 0.6, y}, {x - d * rx, y - 14 * size}},
                kEye, 8 * size);
            break;
        }
        case EyeStyle::Spiral: {
            ellipsePath(cr, x, y, rx * 1.25, ry * 1.25);
            fillOutline(cr, kWhite, 3.5);
            std::vector<Pt> sp;
            // Sixty points 0.32 radians apart make about three turns. At size 1.25 the last radius
            // is 1.5 + 59 * 0.42 * 1.25, about 32.5, which stays inside the white ellipse with its
            // smaller radius of 37.5.
            for (int i = 0; i < 60; ++i) {
                double a = i * 0.32;
                double r = 1.5 + i * 0.42 * size;
                sp.push_back({x + r * std::cos(a), y + r * std::sin(a)});
            }
            strokePolyline(cr, sp, kEye, 4, true);
            break;
        }
        case EyeStyle::Dot:
            ellipsePath(cr, x, y, 9 * size, 9 * size);
            fillOutline(cr, kEye, 3);
            break;
    }
}

// Takes the head centre and the eye offsets, not the eye positions. The inner end of each brow
// lies 16 higher than the outer one, which gives the worried slant; the other way round it would
// look angry.
void sadBrows(cairo_t* cr, Pt c, double dx, double dy) {
    strokePolyline(cr, {{c.x - dx - 28, c.y + dy + 46}, {c.x - dx + 22, c.y + dy + 62}}, kEye, 8);
    strokePolyline(cr, {{c.x + dx + 28, c.y + dy + 46}, {c.x + dx - 22, c.y + dy + 62}}, kEye, 8);
}

void tear(cairo_t* cr, double x, double y, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + 18 * s);
    cairo_curve_to(cr, x + 12 * s, y + 2 * s, x + 12 * s, y - 10 * s, x, y - 10 * s);
    cairo_curve_to(cr, x - 12 * s, y - 10 * s, x - 12 * s, y + 2 * s, x, y + 18 * s);
    cairo_close_path(cr);
    fillOutline(cr, kTear, 2.5);
    gloss(cr, x - 3 * s, y - 2 * s, 3 * s, 4 * s, 0.8);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c) {
    starPath(cr, x, y, r, r * 0.35, 4, 0);
    fillOutline(cr, c, 2.5);
}

// Mouth shapes, given the point under the nose.
void smileMouth(cairo_t* cr, Pt m, Species s) {
    if (s == Species::Cat) {
        strokePolyline(cr, {{m.x - 26, m.y - 4}, {m.x - 13, m.y - 14}, {m.x, m.y - 4}}, kEye, 5,
                       true);
        strokePolyline(cr, {{m.x, m.y - 4}, {m.x + 13, m.y - 14}, {m.x + 26, m.y - 4}}, kEye, 5,
                       true);
    } else {
        strokePolyline(cr, {{m.x - 34, m.y - 8}, {m.x - 16, m.y - 22}, {m.x, m.y - 10}}, kEye, 5,
                       true);
        strokePolyline(cr, {{m.x, m.y - 10}, {m.x + 16, m.y - 22}, {m.x + 34, m.y - 8}}, kEye, 5,
                       true);
    }
}

// The parameter wide stretches mouth and tongue sideways only. The half width is 34 for 1.0 and
// 42.5 for 1.25, before drawHead enlarges the whole mouth.
void bigOpenMouth(cairo_t* cr, Pt m, double wide) {
    const double w = 34 * wide;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, m.x - w, m.y - 4);
    cairo_curve_to(cr, m.x - w * 0.8, m.y - 52, m.x + w * 0.8, m.y - 52, m.x + w, m.y - 4);
    cairo_close_path(cr);
    fillOutline(cr, hex(0x7A1F3D), 4);
    ellipsePath(cr, m.x, m.y - 30, w * 0.5, 11);
    fillOnly(cr, kTongue);
}

// The corners lie 34 below m and the middle only 16 below, so the line bows upwards into a frown.
// The wobbly version lowers the middle to 24, between two crests at 20.
void frownMouth(cairo_t* cr, Pt m, bool wobbly) {
    if (wobbly)
        strokePolyline(cr,
                       {{m.x - 30, m.y - 34},
                        {m.x - 15, m.y - 20},
                        {m.x, m.y - 24},
                        {m.x + 15, m.y - 20},
                        {m.x + 30, m.y - 34}},
                       kEye, 6, true);
    else
        strokePolyline(cr, {{m.x - 30, m.y - 34}, {m.x, m.y - 16}, {m.x + 30, m.y - 34}}, kEye, 6,
                       true);
}

void blowMouth(cairo_t* cr, Pt m, int frame) {
    double r = frame == 0 ? 14 : 10;
    ellipsePath(cr, m.x + 4, m.y - 24, r, r * 1.15);
    fillOutline(cr, hex(0x7A1F3D), 4);
    // Puffs of air leaving the mouth.
    double off = frame == 0 ? 0 : 26;
    // Frame 1 shifts the puffs by 26, which is also their spacing: puff 0 then stands at m.x + 72,
    // where puff 1 was in frame 0. Keep the two numbers equal, so that alternating frames look
    // like a steady stream.
    for (int i = 0; i < 3; ++i) {
        double px = m.x + 46 + off + i * 26, py = m.y - 22 + (i - 1) * 16;
        ellipsePath(cr, px, py, 9 + i * 2, 9 + i * 2);
        fillOutlineWith(cr, hex(0xE8F7FF, 0.9), hex(0x5DA9E0), 3);
    }
}

void weirdMouth(cairo_t* cr, Pt m, int frame) {
    double d = frame == 0 ? 1 : -1;
    strokePolyline(cr,
                   {{m.x - 32, m.y - 20},
                    {m.x - 16, m.y - 28 * d + -4},
                    {m.x, m.y - 20},
                    {m.x + 16, m.y - 12 * d - 8},
                    {m.x + 32, m.y - 22}},
                   kEye, 6, true);
    // Tongue out to one side.
    double tx = m.x + 14 * d;
    // The tongue hangs 14 to the right of the mouth's centre in frame 0 and 14 to the left in
    // frame 1, so it swings from side to side.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, tx - 12, m.y - 22);
    cairo_curve_to(cr, tx - 14, m.y - 50, tx + 14, m.y - 50, tx + 12, m.y - 22);
    cairo_close_path(cr);
    fillOutline(cr, kTongue, 3.5);
    strokePolyline(cr, {{tx, m.y - 26}, {tx, m.y - 38}}, shade(kTongue, 0.7), 2.5);
}

// Has to run before the head is filled, because the inner base of each ear reaches into the head
// and is hidden by the fur painted later. Multiplying x offsets by side makes both ears from one
// list of points.
void catEars(cairo_t* cr, Pt c) {
    for (double side : {-1.0, 1.0}) {
        std::vector<Pt> ear{{c.x + side * 172, c.y + 40},
                            {c.x + side * 150, c.y + 150},
                            {c.x + side * 132, c.y + 190},
                            {c.x + side * 100, c.y + 170},
                            {c.x + side * 40, c.y + 138}};
        smoothPath(cr, ear, true);
        fillOutline(cr, kCatFur, 5);
        std::vector<Pt> inner{{c.x + side * 148, c.y + 70},
                              {c.x + side * 134, c.y + 160},
                              {c.x + side * 96, c.y + 146},
                              {c.x + side * 70, c.y + 120}};
        smoothPath(cr, inner, true);
        fillOnly(cr, kCatInnerEar);
    }
}

// drawHead calls this twice: with front false before the head, for the full ear, and with front
// true after the nose, for a lighter patch. Both passes share the same translate and rotate, which
// keeps the patch on its ear.
void dogEars(cairo_t* cr, Pt c, bool front) {
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, c.x + side * 168, c.y + 20);
        // With y upwards a positive angle turns counter-clockwise. The egg hangs down from its
        // centre, so the lower end of the right ear swings out to the right, and side = -1 swings
        // the left one to the left.
        cairo_rotate(cr, side * 0.32);
        if (!front) {
            eggPath(cr, 0, 0, 52, 90, 128);
            fillOutline(cr, kDogEar, 5);
        } else {
            eggPath(cr, 0, -30, 22, 40, 60);
            fillOnly(cr, tint(kDogEar, 0.18));
        }
        cairo_restore(cr);
    }
}

}  // namespace

Rgb furColor(Species s) {
    return s == Species::Cat ? kCatFur : kDogFur;
}

// Paints a whole head around c: ears, skull, markings, cheeks, eyes, mouth, nose, then tears or
// sparkles. Frame is expected to be 0 or 1; Normal and Clean ignore it and look the same in both.
void drawHead(cairo_t* cr, Species s, Pt c, Mood mood, int frame) {
    const bool cat = s == Species::Cat;
    const double rx = cat ? layout::kCatHeadRx : layout::kDogHeadRx;
    const double top = cat ? layout::kCatHeadTop : layout::kDogHeadTop;
    const double bottom = cat ? layout::kCatHeadBottom : layout::kDogHeadBottom;
    const double ex = cat ? layout::kCatEyeDx : layout::kDogEyeDx;
    const double ey = cat ? layout::kCatEyeDy : layout::kDogEyeDy;
    const Rgb fur = furColor(s);

    if (cat)
        catEars(cr, c);
    else
        dogEars(cr, c, false);

    eggPath(cr, c.x, c.y, rx, top, bottom);
    fillOutline(cr, fur, 6);

    if (cat) {
        // Forehead stripes and cheek tufts.
        for (int i = -1; i <= 1; ++i)
            strokePolyline(cr,
                           {{c.x + i * 30, c.y + 150 - std::abs(i) * 8}, {c.x + i * 22, c.y + 112}},
                           kCatStripe, 11);
        for (double side : {-1.0, 1.0}) {
            strokePolyline(cr, {{c.x + side * 176, c.y - 20}, {c.x + side * 150, c.y - 30}},
                           kCatStripe, 9);
            strokePolyline(cr, {{c.x + side * 170, c.y + 14}, {c.x + side * 146, c.y + 4}},
                           kCatStripe, 9);
        }
        ellipsePath(cr, c.x - 30, c.y - 92, 46, 34);
        ellipsePath(cr, c.x + 30, c.y - 92, 46, 34);
        fillOnly(cr, kMuzzle);
    } else {
        // A patch over one eye and the white muzzle.
        ellipsePath(cr, c.x + ex + 6, c.y + ey + 8, 50, 54);
        fillOnly(cr, hex(0xC98A48));
        ellipsePath(cr, c.x, c.y - 95, 92, 60);
        fillOutline(cr, kMuzzle, 4);
    }

    const bool puffed = mood == Mood::Blow;
    const double blushR = puffed ? 46 : 30;
    // A sad face gets no blush. Blowing swells the cheeks from 30 to 46 and paints them in a
    // stronger, less transparent pink.
    if (mood != Mood::Sad) {
        ellipsePath(cr, c.x - ex - 52, c.y + ey - 48, blushR, blushR * 0.6);
        ellipsePath(cr, c.x + ex + 52, c.y + ey - 48, blushR, blushR * 0.6);
        fillOnly(cr, puffed ? hex(0xFF6F9A, 0.55) : kBlush);
    }

    // Eyes.
    EyeStyle le = EyeStyle::Open, re = EyeStyle::Open;
    // Big eyes read from across the room.
    double ls = 1.25, rs = 1.25;
    // Both eyes share a style except in Weird, where the two styles swap sides, so the spiral
    // jumps from the left eye to the right in frame 1. Normal keeps the Open defaults set above,
    // as would a mood without a case.
    switch (mood) {
        case Mood::Normal:
            break;
        case Mood::Happy:
            le = re = frame == 0 ? EyeStyle::HappyArc : EyeStyle::Sparkly;
            break;
        case Mood::Sad:
            le = re = frame == 0 ? EyeStyle::LookDown : EyeStyle::Closed;
            break;
        case Mood::Blow:
            le = re = frame == 0 ? EyeStyle::Squeeze : EyeStyle::Closed;
            break;
        case Mood::Weird:
            le = frame == 0 ? EyeStyle::Spiral : EyeStyle::Dot;
            re = frame == 0 ? EyeStyle::Dot : EyeStyle::Spiral;
            break;
        case Mood::Clean:
            le = re = EyeStyle::Sparkly;
            ls = rs = 1.35;
            break;
    }
    drawEye(cr, c.x - ex, c.y + ey, le, true, ls);
    drawEye(cr, c.x + ex, c.y + ey, re, false, rs);
    if (mood == Mood::Sad) sadBrows(cr, c, ex, ey);

    // Nose and mouth.
    Pt nose{c.x, cat ? c.y - 72 : c.y - 62};
    // The anchor for the mouth helpers: c.y - 80 for the cat (72 + 8) and c.y - 78 for the dog (62
    // + 16). The dog's larger gap is bridged by the line drawn next.
    Pt m{nose.x, nose.y - (cat ? 8 : 16)};
    if (!cat) strokePolyline(cr, {{nose.x, nose.y - 10}, {m.x, m.y - 8}}, kEye, 5);
    // Enlarges the mouth by 1.2 about m. Moving m to the origin, scaling and moving back leaves m
    // in place, while a point 34 to its right ends up 40.8 to its right. Without the last
    // translate the mouth would slide away from the nose.
    cairo_save(cr);
    cairo_translate(cr, m.x, m.y);
    cairo_scale(cr, 1.2, 1.2);
    cairo_translate(cr, -m.x, -m.y);
    switch (mood) {
        case Mood::Normal:
        case Mood::Clean:
            smileMouth(cr, m, s);
            break;
        case Mood::Happy:
            bigOpenMouth(cr, m, frame == 0 ? 1.0 : 1.25);
            break;
        case Mood::Sad:
            frownMouth(cr, m, frame == 1);
            break;
        case Mood::Blow:
            blowMouth(cr, m, frame);
            break;
        case Mood::Weird:
            weirdMouth(cr, m, frame);
            break;
    }
    cairo_restore(cr);
    if (cat) {
        std::vector<Pt> n{
            {nose.x - 17, nose.y + 8}, {nose.x + 17, nose.y + 8}, {nose.x, nose.y - 10}};
        smoothPath(cr, n, true);
        fillOutline(cr, kPink, 3);
        for (double side : {-1.0, 1.0})
            for (int k = -1; k <= 1; ++k)
                strokePolyline(
                    cr,
                    {{c.x + side * 78, c.y - 82 + k * 12}, {c.x + side * 190, c.y - 70 + k * 30}},
                    kInk, 3);
    } else {
        ellipsePath(cr, nose.x, nose.y, 30, 19);
        fillOutline(cr, kEye, 3);
        gloss(cr, nose.x - 9, nose.y + 7, 9, 5, 0.6);
        dogEars(cr, c, true);
    }

    if (mood == Mood::Sad) {
        // In frame 1 this tear has slid 34 further down and a smaller one appears at the other
        // eye, so the two frames look like falling drops.
        tear(cr, c.x - ex - 14, c.y + ey - 44 - frame * 34, 1.0);
        if (frame == 1) tear(cr, c.x + ex + 14, c.y + ey - 56, 0.8);
    }
    if (mood == Mood::Happy && frame == 1) {
        sparkle(cr, c.x - rx + 10, c.y + top - 20, 20, hex(0xFFD54F));
        sparkle(cr, c.x + rx - 4, c.y + top - 50, 16, hex(0xFFD54F));
    }
    if (mood == Mood::Weird) {
        for (int i = 0; i < 3; ++i)
            sparkle(cr, c.x - 60 + i * 60 + frame * 30, c.y + top - 40 + (i % 2) * 20, 13,
                    hex(0xFFE082));
    }
    if (mood == Mood::Clean) {
        sparkle(cr, c.x - rx + 6, c.y + 20, 22, hex(0xFFF59D));
        sparkle(cr, c.x + rx - 10, c.y - 10, 18, hex(0xB3E5FC));
        sparkle(cr, c.x + rx - 40, c.y + top - 60, 14, hex(0xFFF59D));
        gloss(cr, c.x - 80, c.y + 70, 26, 14, 0.5);
    }
}

namespace {

// Draws the same line twice, ink first and fur on top. The extra 9 leaves an outline of 4.5 on
// each side; in the other order the ink would hide the fur.
void limb(cairo_t* cr, const std::vector<Pt>& pts, Rgb fur, double width) {
    strokePolyline(cr, pts, kInk, width + 9, true);
    strokePolyline(cr, pts, fur, width, true);
}

void paw(cairo_t* cr, double x, double y, Rgb fur, double r = 22) {
    ellipsePath(cr, x, y, r, r * 0.85);
    fillOutline(cr, fur, 4.5);
    for (int k = -1; k <= 1; ++k)
        strokePolyline(cr, {{x + k * 7, y - r * 0.55}, {x + k * 7, y - r * 0.2}}, shade(fur, 0.7),
                       3);
}

// The tub needs two calls with the body drawn between them. The back pass paints only the water
// and returns; the front pass paints foam, feet, wall and rim over the lower body, so the
// character seems to sit inside.
void bathTub(cairo_t* cr, bool front) {
    const Rgb tub = hex(0xFFFFFF);
    const Rgb tubShade = hex(0xDCEBFA);
    if (!front) {
        ellipsePath(cr, 600, 214, 300, 34);
        fillOutline(cr, hex(0xA9D8F5), 5);
        return;
    }
    // Foam at the water line.
    Scatter sc(7);
    // The centres run from about 330 to 867.5, shifted by at most 6, and so stay between the walls
    // at 300 and 900. Wall and rim are painted later, which leaves only the foam above the rim in
    // view.
    for (int i = 0; i < 26; ++i) {
        double x = 330 + i * 21.5 + sc.range(-6, 6);
        double r = sc.range(16, 28);
        ellipsePath(cr, x, 226 + sc.range(-4, 12), r, r * 0.9);
        fillOutlineWith(cr, hex(0xFFFFFF), hex(0x9CC7E8), 3);
    }
    // Front wall with feet and the rim.
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, 600 + side * 230, 22, 34, 22);
        fillOutline(cr, hex(0xFFC94D), 4.5);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 300, 215);
    cairo_line_to(cr, 900, 215);
    cairo_curve_to(cr, 900, 90, 840, 30, 740, 30);
    cairo_line_to(cr, 460, 30);
    cairo_curve_to(cr, 360, 30, 300, 90, 300, 215);
    cairo_close_path(cr);
    fillOutline(cr, tub, 6);
    roundRectPath(cr, 330, 60, 540, 26, 13);
    fillOnly(cr, tubShade);
    roundRectPath(cr, 284, 196, 632, 36, 18);
    fillOutline(cr, tub, 6);
    gloss(cr, 420, 214, 80, 6, 0.9);
}

}  // namespace

void drawBathBody(cairo_t* cr, Species s) {
    const bool cat = s == Species::Cat;
    const Rgb fur = furColor(s);
    const double x = 605;
    const double topY = cat ? 405 : 338;
    const double shoulderY = topY - 50;
    bathTub(cr, false);
    // The egg spans exactly 200 to topY: the cat's centre is 302.5 with 102.5 each way, the dog's
    // 269 with 69. The lower end lies beneath the rim's top at 232, so the tub front hides it.
    eggPath(cr, x, (topY + 200) / 2, 122, (topY - 200) / 2, (topY - 200) / 2);
    fillOutline(cr, fur, 6);
    ellipsePath(cr, x, (topY + 200) / 2 - 10, 70, (topY - 200) / 2 - 30);
    fillOnly(cr, kMuzzle);
    bathTub(cr, true);
    // Arms resting on the rim.
    limb(cr, {{x - 100, shoulderY}, {x - 150, 280}, {x - 170, 232}}, fur, 40);
    // Arms and paws follow the tub front so that they lie over the rim. A paw at y = 226 with a
    // vertical radius of 22.1 reaches about 248, above the rim's top at 232.
    limb(cr, {{x + 100, shoulderY}, {x + 150, 280}, {x + 170, 232}}, fur, 40);
    paw(cr, x - 172, 226, fur, 26);
    paw(cr, x + 172, 226, fur, 26);
}

void drawSalonBody(cairo_t* cr, Species s) {
    const bool cat = s == Species::Cat;
    const double x = 514;
    const double neck = cat ? 258 : 216;
    const Rgb cape = cat ? hex(0xF48FB1) : hex(0x4DD0C4);
    const Rgb furC = furColor(s);
    // Neck under the chin.
    roundRectPath(cr, x - 60, neck - 70, 120, 76, 30);
    fillOutline(cr, furC, 5);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 70, neck - 22);
    cairo_curve_to(cr, x - 180, neck - 40, x - 240, neck - 110, x - 262, -60);
    cairo_line_to(cr, x + 262, -60);
    cairo_curve_to(cr, x + 240, neck - 110, x + 180, neck - 40, x + 70, neck - 22);
    cairo_curve_to(cr, x + 30, neck - 40, x - 30, neck - 40, x - 70, neck - 22);
    cairo_close_path(cr);
    // Cairo drops the current path when it fills or strokes, so the outline is copied first and
    // appended again to become the clip for the pattern. The save has to precede the clip, because
    // the matching restore is what lifts it.
    cairo_save(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    fillOutline(cr, cape, 6);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    // Pattern on the cape: dots for the cat, stripes for the dog.
    if (cat) {
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 14; ++col) {
                double px = x - 270 + col * 40 + (row % 2) * 20, py = neck - 40 - row * 34;
                ellipsePath(cr, px, py, 7, 7);
                fillOnly(cr, hex(0xFFFFFF, 0.85));
            }
    } else {
        // The stripes are 36 apart at the neck and 48 apart at y = -60, so they fan out with the
        // cape. The outermost end 384 from the middle, beyond the cape's half width of 262, and
        // the clip trims them.
        for (int k = -8; k <= 8; ++k)
            strokePolyline(cr, {{x + k * 36, neck}, {x + k * 48, -60}}, hex(0xFFFFFF, 0.7), 10);
    }
    cairo_restore(cr);
    cairo_path_destroy(path);
    // Collar band.
    roundRectPath(cr, x - 76, neck - 38, 152, 24, 12);
    fillOutline(cr, hex(0xFFFFFF), 4);
}

// The values are positional and must follow the field order of DressFrame; all are doubles, so a
// swap would still compile. drawStandingCharacter builds legs, torso and arms from the same
// numbers, so a change here reshapes the body too.
DressFrame dressFrame(Species s) {
    if (s == Species::Cat) return DressFrame{517, 252, 64, 172, 58, 92, 122, 120};
    return DressFrame{517, 206, 62, 148, 56, 82, 112, 108};
}

// The body follows dressFrame, but the head's place comes from the layout constants, so a change
// to one has to be matched in the other. The torso is painted after tail and legs to cover where
// they join.
void drawStandingCharacter(cairo_t* cr, Species s, Mood mood) {
    const bool cat = s == Species::Cat;
    const Rgb fur = furColor(s);
    const DressFrame f = dressFrame(s);
    const Pt head = cat ? layout::kCatHeadSalon : layout::kDogHeadSalon;
    const double x = f.cx;
    // Tail behind the body.
    if (cat)
        limb(cr, {{x + 50, f.hipY + 10}, {x + 120, 140}, {x + 150, 220}, {x + 128, 280}},
             kCatStripe, 24);
    else
        limb(cr, {{x + 50, f.hipY + 10}, {x + 100, 140}, {x + 118, 186}}, fur, 24);
    // Legs and feet.
    for (double side : {-1.0, 1.0}) {
        // The top of a leg is at 56 + hipY - 40, which is hipY + 16: 136 for the cat, 124 for the
        // dog. The torso reaches down to hipY - 10, so the two overlap and no gap shows.
        roundRectPath(cr, x + side * 34 - 21, 56, 42, f.hipY - 40, 18);
        fillOutline(cr, fur, 5);
        ellipsePath(cr, x + side * 38, 56, 32, 16);
        fillOutline(cr, cat ? kMuzzle : fur, 4.5);
    }
    // Torso.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - f.shoulderHalf, f.neckY);
    cairo_line_to(cr, x + f.shoulderHalf, f.neckY);
    cairo_curve_to(cr, x + f.shoulderHalf + 20, f.neckY - 60, x + f.waistHalf + 30, f.hipY + 10,
                   x + f.waistHalf + 14, f.hipY - 10);
    cairo_line_to(cr, x - f.waistHalf - 14, f.hipY - 10);
    cairo_curve_to(cr, x - f.waistHalf - 30, f.hipY + 10, x - f.shoulderHalf - 20, f.neckY - 60,
                   x - f.shoulderHalf, f.neckY);
    cairo_close_path(cr);
    fillOutline(cr, fur, 6);
    ellipsePath(cr, x, (f.neckY + f.hipY) / 2, f.waistHalf * 0.6, (f.neckY - f.hipY) / 2 - 8);
    fillOnly(cr, kMuzzle);
    // Arms.
    for (double side : {-1.0, 1.0}) {
        limb(cr,
             {{x + side * (f.shoulderHalf - 8), f.neckY - 14},
              {x + side * (f.shoulderHalf + 30), f.neckY - 60},
              {x + side * (f.shoulderHalf + 44), f.neckY - 104}},
             fur, 34);
        paw(cr, x + side * (f.shoulderHalf + 46), f.neckY - 112, fur, 21);
    }
    // The frame is fixed at 0, so a happy standing character has arc eyes and no sparkles.
    drawHead(cr, s, head, mood, 0);
}
