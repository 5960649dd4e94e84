/*
 * Draws the salon pictures: heads and bodies in design space, and the star, dot and outline about
 * the origin, sized from the context.
 */
#include "SalonArt.h"

#include <cmath>

#include "Characters.h"
#include "Draw.h"
#include "Layout.h"

void drawSalonFace(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    Species s = faceSpecies(ctx.param);
    drawHead(cr, s, s == Species::Cat ? layout::kCatHeadSalon : layout::kDogHeadSalon,
             faceMood(ctx.param), faceFrame(ctx.param));
}

void drawSalonBodyPicture(cairo_t* cr, const DrawContext& ctx) {
    toDesignSpace(cr, ctx);
    // param is the Species value itself here, while drawSalonFace derives species, mood and frame
    // from it.
    drawSalonBody(cr, Species(ctx.param));
}

void drawStar(cairo_t* cr, const DrawContext& ctx) {
    const double r = ctx.width / 2.0 - 4;
    const bool second = ctx.index == 2;
    // Index 2 gives the smaller, turned frame; any other index gives the first. At width 100, r is
    // 46 and the second frame uses 36.8.
    starPath(cr, 0, 0, second ? r * 0.8 : r, second ? r * 0.4 : r * 0.42, 5, second ? 36 : 0);
    fillOutline(cr, second ? hex(0xFFF176) : hex(0xFFD54F), 4);
    gloss(cr, -r * 0.18, r * 0.2, r * 0.14, r * 0.1, 0.8);
    // Glints around the star swap places between the two frames.
    for (int i = 0; i < 4; ++i) {
        // Angles are 0, 90, 180, 270 in the first frame and 45, 135, 225, 315 in the second.
        double a = (i * 90 + (second ? 45 : 0)) * M_PI / 180;
        double d = r * 0.92;
        starPath(cr, d * std::cos(a), d * std::sin(a), r * 0.16, r * 0.05, 4, 0);
        fillOnly(cr, hex(0xFFFFFF));
    }
}

void drawTouchDot(cairo_t* cr, const DrawContext& ctx) {
    const double r = ctx.width / 2.0 - 1;
    ellipsePath(cr, 0, 0, r, r);
    fillOnly(cr, hex(0xFFFFFF, 0.5));
}

void drawHeadOutline(cairo_t* cr, const DrawContext& ctx) {
    ellipsePath(cr, 0, 0, ctx.width / 2.0 - 1, ctx.height / 2.0 - 1);
    fillOnly(cr, hex(0xFFFFFF, 0.5));
}
