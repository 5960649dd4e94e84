/*
 * Paints a small tilted picture frame and, over its lower right corner, a round badge with a tick,
 * in coordinates with the origin at the picture's centre and y up. The painting order is the
 * layering: frame, scene, then badge.
 */
#include "ShareArt.h"

#include <cmath>

#include "Draw.h"

void drawShareCopied(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width, h = ctx.height;
    // The frame leaves the lower right corner to the badge, which overlaps it.
    const double fx = -w / 2 + 6, fy = -h / 2 + 16, fw = w * 0.78, fh = h * 0.82;
    // The tilt turns about the frame's own centre, some 3.4 degrees clockwise; the badge comes
    // after the matching restore and stays upright.
    cairo_save(cr);
    cairo_translate(cr, fx + fw / 2, fy + fh / 2);
    cairo_rotate(cr, -0.06);
    roundRectPath(cr, -fw / 2, -fh / 2, fw, fh, 10);
    fillOutline(cr, kWhite, 4);
    // The picture inside the frame: sky, sun and a hill.
    const double px = -fw / 2 + 12, py = -fh / 2 + 12, pw = fw - 24, ph = fh - 24;
    roundRectPath(cr, px, py, pw, ph, 4);
    // The hill runs 2 units past the sides and bottom and this clip trims it. The inner restore
    // lifts the clip before the border is stroked, which would otherwise lose its outer half.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setVerticalGradient(cr, py + ph, hex(0x81D4FA), py, hex(0xE1F5FE));
    cairo_fill(cr);
    ellipsePath(cr, px + pw * 0.75, py + ph * 0.72, ph * 0.16, ph * 0.16);
    fillOnly(cr, hex(0xFFEB3B));
    cairo_new_path(cr);
    cairo_move_to(cr, px - 2, py + ph * 0.3);
    cairo_curve_to(cr, px + pw * 0.25, py + ph * 0.62, px + pw * 0.55, py + ph * 0.5, px + pw + 2,
                   py + ph * 0.22);
    cairo_line_to(cr, px + pw + 2, py - 2);
    cairo_line_to(cr, px - 2, py - 2);
    cairo_close_path(cr);
    fillOnly(cr, hex(0x66BB6A));
    cairo_restore(cr);
    roundRectPath(cr, px, py, pw, ph, 4);
    strokeOnly(cr, hex(0x90A4AE), 2);
    cairo_restore(cr);

    // The tick badge.
    const double r = h * 0.25;
    const double bx = w / 2 - r - 4, by = -h / 2 + r + 4;
    ellipsePath(cr, bx, by, r, r);
    fillOutline(cr, hex(0x43A047), 4);
    gloss(cr, bx - r * 0.3, by + r * 0.45, r * 0.4, r * 0.16, 0.45);
    strokePolyline(
        cr, {{bx - r * 0.5, by}, {bx - r * 0.12, by - r * 0.4}, {bx + r * 0.52, by + r * 0.4}},
        kWhite, r * 0.26);
}
