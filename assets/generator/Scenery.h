// Full-window pictures: the fifteen dress-up backgrounds and their thumbnails, the scene
// backgrounds, the splash, the title's two frames and the character-selection pictures.
#pragma once

#include "Picture.h"

constexpr int kBackgrounds = 15;

// Paints dress-up background k (1..15) over the whole 1024 x 768 design space.
void paintBackground(cairo_t* cr, int k);

void drawBackground(cairo_t* cr, const DrawContext& ctx);       // index: 1..15
void drawBackgroundThumb(cairo_t* cr, const DrawContext& ctx);  // index: 1..15
void drawBathRoom(cairo_t* cr, const DrawContext& ctx);
void drawSalonRoom(cairo_t* cr, const DrawContext& ctx);
void drawBoutique(cairo_t* cr, const DrawContext& ctx);
void drawSelectionStage(cairo_t* cr, const DrawContext& ctx);
void drawSplash(cairo_t* cr, const DrawContext& ctx);
void drawTitle(cairo_t* cr, const DrawContext& ctx);          // param: frame 0, 1
void drawCharacterCard(cairo_t* cr, const DrawContext& ctx);  // param: species shown
void drawWordButton(cairo_t* cr, const DrawContext& ctx);     // param: 0 PLAY, 1 START
void drawHomeIcon(cairo_t* cr, const DrawContext& ctx);       // param: 0 share, 1 off, 2 on
// The web page's icon (its install and its browser tab), square at the row's size.
void drawAppIcon(cairo_t* cr, const DrawContext& ctx);
