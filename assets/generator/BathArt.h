// Pictures of the bath: water, foam, props, the brush and the face masks.
#pragma once

#include "Picture.h"

constexpr int kShowerFrames = 35;

void drawShowerWater(cairo_t* cr, const DrawContext& ctx);  // index: frame 1..35
void drawFoam(cairo_t* cr, const DrawContext& ctx);         // index: cluster 1..7
void drawBubble(cairo_t* cr, const DrawContext& ctx);
void drawValve(cairo_t* cr, const DrawContext& ctx);
void drawShampooBottle(cairo_t* cr, const DrawContext& ctx);
void drawShampooDrop(cairo_t* cr, const DrawContext& ctx);
void drawFoamHand(cairo_t* cr, const DrawContext& ctx);
void drawTowel(cairo_t* cr, const DrawContext& ctx);
void drawTissue(cairo_t* cr, const DrawContext& ctx);
void drawNoseDrop(cairo_t* cr, const DrawContext& ctx);
void drawEraserBrush(cairo_t* cr, const DrawContext& ctx);

// param: species (0 cat, 1 dog) * 10 + kind (0 dirt overlay, 1 green cream, 2 pink cream).
constexpr int maskParam(int species, int kind) {
    return species * 10 + kind;
}
void drawFaceMask(cairo_t* cr, const DrawContext& ctx);

// param: faceParam (Characters.h).
void drawBathFace(cairo_t* cr, const DrawContext& ctx);
void drawBathBodyPicture(cairo_t* cr, const DrawContext& ctx);  // param: species
