// Pictures of the salon: faces and body, the star, the invisible touch shapes.
#pragma once

#include "Picture.h"

void drawSalonFace(cairo_t* cr, const DrawContext& ctx);         // param: faceParam
void drawSalonBodyPicture(cairo_t* cr, const DrawContext& ctx);  // param: species
void drawStar(cairo_t* cr, const DrawContext& ctx);              // index: frame 1, 2
// The brush, the dryer nozzle and the head outline are never shown: their size is their job.
void drawTouchDot(cairo_t* cr, const DrawContext& ctx);
void drawHeadOutline(cairo_t* cr, const DrawContext& ctx);
