/*
 * Paints the card from back to front around a centre at (0, 0), with the badge last so that it
 * covers the blue edge.
 */
#include "ContinueCardArt.h"

#include "Draw.h"

void drawContinueCard(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width, h = ctx.height;
    // Inset by 2, half the outline's width of 4, so the stroke ends exactly at the picture's
    // border.
    roundRectPath(cr, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, 14);
    fillOutlineWith(cr, hex(0xFFFFFF), hex(0x0277BD), 4);
    roundRectPath(cr, -w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 8);
    strokeOnly(cr, hex(0x4FC3F7), 4);
    // The badge overlaps the picture's corner a little, like a sticker.
    const double bx = w / 2 - 22, by = -h / 2 + 22, r = 19;
    ellipsePath(cr, bx, by, r, r);
    fillOutlineWith(cr, hex(0x43A047), hex(0x1B5E20), 3);
    polygonPath(
        cr, {{bx - r * 0.35, by - r * 0.5}, {bx - r * 0.35, by + r * 0.5}, {bx + r * 0.55, by}});
    fillOnly(cr, hex(0xFFFFFF));
    gloss(cr, bx - r * 0.3, by + r * 0.45, r * 0.35, r * 0.14, 0.45);
}
