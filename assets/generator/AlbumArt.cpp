/*
 * Draws the photo album's pictures with cairo, each centred on the origin with y pointing up and
 * sized from the context's width and height. Shapes are painted back to front, so the order of the
 * calls decides what covers what. The two buttons share one badge and put a camera or a book on
 * it, and the empty page uses the same camera again, larger and with a smile.
 */
#include "AlbumArt.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace {

void candyBadge(cairo_t* cr, const DrawContext& ctx, Rgb edge, Rgb body) {
    // The 4 units of margin leave room for the outline. On a 128 unit picture r is 60: the dark
    // ellipse spans y -61 to 55 and the body -53 to 57, so the dark edge shows mainly below and
    // the button looks raised.
    const double r = std::min(ctx.width, ctx.height) / 2.0 - 4;
    ellipsePath(cr, 0, -3, r, r - 2);
    fillOutline(cr, edge, 4);
    ellipsePath(cr, 0, 2, r - 2, r - 5);
    fillOnly(cr, body);
    gloss(cr, -r * 0.3, r * 0.45, r * 0.35, r * 0.14, 0.45);
}

// A camera centred on the origin, size points wide.
void camera(cairo_t* cr, double size, double smile) {
    // The parts scale with size, but corner radii and line widths are fixed, so a small camera has
    // relatively heavier lines.
    const double w = size, h = size * 0.66;
    // The hump goes first: it starts at 0.36 h and the body reaches 0.45 h, which hides its lower
    // end.
    roundRectPath(cr, -w * 0.18, h * 0.36, w * 0.3, h * 0.22, 4);
    fillOutline(cr, hex(0x455A64), 3);
    roundRectPath(cr, -w / 2, -h / 2, w, h * 0.95, 8);
    fillOutline(cr, hex(0x607D8B), 3);
    ellipsePath(cr, 0, -h * 0.04, h * 0.34, h * 0.34);
    fillOutline(cr, hex(0xECEFF1), 3);
    ellipsePath(cr, 0, -h * 0.04, h * 0.2, h * 0.2);
    fillOnly(cr, hex(0x29B6F6));
    ellipsePath(cr, -h * 0.07, h * 0.04, h * 0.06, h * 0.06);
    fillOnly(cr, hex(0xFFFFFF, 0.9));
    ellipsePath(cr, w * 0.36, h * 0.3, w * 0.06, w * 0.06);
    fillOnly(cr, hex(0xFFEB3B));
    // The value is both the switch and the line width of the smile; 0 leaves it out.
    if (smile > 0) {
        cairo_new_path(cr);
        // With y up, negative angles lie below the centre. Running from -0.3 down to -π + 0.3
        // gives the lower arc; cairo_arc with the same angles would go round over the top.
        cairo_arc_negative(cr, 0, -h * 0.04, h * 0.12, -0.3, -M_PI + 0.3);
        strokeOnly(cr, hex(0x0D47A1), smile);
    }
}

// A closed photo book, size points high.
void book(cairo_t* cr, double size) {
    const double w = size * 0.8, h = size;
    roundRectPath(cr, -w / 2, -h / 2, w, h, 6);
    fillOutline(cr, hex(0xAD1457), 3);
    roundRectPath(cr, -w / 2 + 6, -h / 2 + 4, w - 12, h - 8, 4);
    fillOnly(cr, hex(0xF06292));
    roundRectPath(cr, -w * 0.3, -h * 0.18, w * 0.6, h * 0.42, 3);
    fillOutline(cr, hex(0xFFFFFF), 2);
    heartPath(cr, 0, h * 0.02, h * 0.2);
    fillOnly(cr, hex(0xE53935));
}

}  // namespace

void drawCameraButton(cairo_t* cr, const DrawContext& ctx) {
    candyBadge(cr, ctx, hex(0x00838F), hex(0x4DD0E1));
    camera(cr, std::min(ctx.width, ctx.height) * 0.56, 0);
}

void drawAlbumButton(cairo_t* cr, const DrawContext& ctx) {
    candyBadge(cr, ctx, hex(0xC2185B), hex(0xF8BBD0));
    book(cr, std::min(ctx.width, ctx.height) * 0.56);
}

void drawAlbumBackground(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width, h = ctx.height;
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    setVerticalGradient(cr, h / 2, hex(0xFCE4EC), -h / 2, hex(0xF8BBD0));
    cairo_fill(cr);
    // A scatter of hearts and stars on a fixed grid with a fixed wobble: the same every build.
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Odd rows move 55 right, about half a column. The steps are fixed, so the grid suits
            // a page near 1024 by 768: there even rows run from x -452 to 468 and rows from y -334
            // to 338.
            const double x = -w / 2 + 60 + col * 115 + (row % 2) * 55;
            const double y = -h / 2 + 50 + row * 112;
            if ((row + col) % 2 == 0) {
                heartPath(cr, x, y, 22);
                fillOnly(cr, hex(0xFFFFFF, 0.45));
            } else {
                starPath(cr, x, y, 13, 6, 5, 0);
                fillOnly(cr, hex(0xFFF59D, 0.6));
            }
        }
    }
}

void drawAlbumFrame(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width, h = ctx.height;
    roundRectPath(cr, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, 10);
    // The white covers the middle as well, so a photo shows only when it is drawn over this
    // picture.
    fillOutline(cr, hex(0xFFFFFF), 3);
    roundRectPath(cr, -w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 6);
    strokeOnly(cr, hex(0xF48FB1), 4);
    for (double sx : {-1.0, 1.0})
        for (double sy : {-1.0, 1.0}) {
            heartPath(cr, sx * (w / 2 - 10), sy * (h / 2 - 10), 14);
            fillOnly(cr, hex(0xEC407A));
        }
}

void drawAlbumEmpty(cairo_t* cr, const DrawContext& ctx) {
    const double w = ctx.width, h = ctx.height;
    // The open book.
    for (double side : {-1.0, 1.0}) {
        // Both pages start and end on the spine at x = 0, and side mirrors the rest. The top edge
        // dips to 0.22 h there from 0.3 h at the outer corner.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -h * 0.3);
        cairo_curve_to(cr, side * w * 0.2, -h * 0.22, side * w * 0.35, -h * 0.26, side * w * 0.46,
                       -h * 0.3);
        cairo_line_to(cr, side * w * 0.46, h * 0.3);
        cairo_curve_to(cr, side * w * 0.35, h * 0.34, side * w * 0.2, h * 0.3, 0, h * 0.22);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xFFFDE7), 4);
        for (int k = 0; k < 2; ++k) {
            // A rectangle is given by its left edge, so it cannot be mirrored by a sign alone: the
            // right one covers 0.08 w to 0.38 w, the left one -0.38 w to -0.08 w.
            roundRectPath(cr, side > 0 ? w * 0.08 : -w * 0.38, h * 0.06 - k * h * 0.26, w * 0.3,
                          h * 0.2, 4);
            const double dash[] = {8, 6};
            cairo_set_dash(cr, dash, 2, 0);
            strokeOnly(cr, hex(0xF48FB1), 3);
            // The dash belongs to the context, not to the path; left on, it would break up the
            // lines drawn next.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
    }
    // The camera over it, smiling, waiting for the first photo.
    cairo_save(cr);
    cairo_translate(cr, 0, -h * 0.36);
    camera(cr, w * 0.3, 4);
    cairo_restore(cr);
    for (double side : {-1.0, 1.0}) {
        starPath(cr, side * w * 0.28, -h * 0.4, 16, 7, 5, 0);
        fillOutline(cr, hex(0xFFEB3B), 2);
    }
}

void drawCameraFlash(cairo_t* cr, const DrawContext& ctx) {
    // White in the middle, a warm glow towards the edges, as a flash lights a room.
    const double w = ctx.width, h = ctx.height;
    // Half the diagonal makes the last colour land on the corners: for 1024 by 768 the radius is
    // 640.
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, std::hypot(w, h) / 2);
    cairo_pattern_add_color_stop_rgb(glow, 0.0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(glow, 0.5, 1, 1, 0.97);
    cairo_pattern_add_color_stop_rgb(glow, 1.0, 1, 0.96, 0.85);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this releases only the one from the
    // creation.
    cairo_pattern_destroy(glow);
}
