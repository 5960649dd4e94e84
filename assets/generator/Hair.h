// Hair: the palette of the 18 dyes plus the natural colour, the strand pictures (straight,
// curly, stub, four blow frames), the colour swatches and the bath's hair.
#pragma once

#include "Picture.h"

constexpr int kStrandWidth = 30;
constexpr int kStrandHeight = 300;
constexpr int kStubSize = 26;
constexpr int kHairColours = 18;

// Colour code 0 is the natural colour, 1..18 the dyes.
struct HairDye {
    unsigned main;
    unsigned second;  // != main: the strand runs in a gradient from main (root) to second (tip)
    bool rainbow;
};
const HairDye& hairDye(int code);

// Templates for the picture table. ctx.index is the colour code, ctx.param the blow frame.
void drawStraightStrand(cairo_t* cr, const DrawContext& ctx);
void drawCurlyStrand(cairo_t* cr, const DrawContext& ctx);
void drawBlowStrand(cairo_t* cr, const DrawContext& ctx);
void drawStub(cairo_t* cr, const DrawContext& ctx);
void drawSwatch(cairo_t* cr, const DrawContext& ctx);
// ctx.param: 0 dry, 1 wet.
void drawBathHair(cairo_t* cr, const DrawContext& ctx);
