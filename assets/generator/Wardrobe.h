// Pictures of the dress-up: the standing characters, dresses, sunglasses, hats, their
// thumbnails and the panel furniture.
#pragma once

#include "Picture.h"

constexpr int kDresses = 16;     // 0 is the outfit worn at the start
constexpr int kSunglasses = 15;  // 0 is "no sunglasses"
constexpr int kHats = 15;        // 0 is the "take all hats off" thumbnail

// ctx.param: species (0 cat, 1 dog); ctx.index: item number.
void drawStandingPicture(cairo_t* cr, const DrawContext& ctx);
void drawDress(cairo_t* cr, const DrawContext& ctx);
void drawSunglasses(cairo_t* cr, const DrawContext& ctx);
void drawHat(cairo_t* cr, const DrawContext& ctx);  // index 1..14
void drawDressThumb(cairo_t* cr, const DrawContext& ctx);
void drawSunglassesThumb(cairo_t* cr, const DrawContext& ctx);
void drawHatThumb(cairo_t* cr, const DrawContext& ctx);

void drawItemPanel(cairo_t* cr, const DrawContext& ctx);
void drawSlotBackdrop(cairo_t* cr, const DrawContext& ctx);
void drawBase(cairo_t* cr, const DrawContext& ctx);
void drawHatControlBar(cairo_t* cr, const DrawContext& ctx);
void drawToy(cairo_t* cr, const DrawContext& ctx);
void drawShoes(cairo_t* cr, const DrawContext& ctx);
void drawNothing(cairo_t* cr, const DrawContext& ctx);

// Draws dress k / glasses k / hat k in design space (used by thumbnails and previews).
void paintDress(cairo_t* cr, int species, int k);
void paintSunglasses(cairo_t* cr, int species, int k);
void paintHat(cairo_t* cr, int k);  // centred on the origin, about 220 x 160
