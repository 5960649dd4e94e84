// The photo album's pictures: the camera and album buttons, the album's background, frame and
// empty page, and the camera's flash.
#pragma once

#include "Picture.h"

// A round candy button with a camera on it.
void drawCameraButton(cairo_t* cr, const DrawContext& ctx);
// A round candy button with a little photo book on it.
void drawAlbumButton(cairo_t* cr, const DrawContext& ctx);
// The album's page: a soft pink wall with hearts and stars.
void drawAlbumBackground(cairo_t* cr, const DrawContext& ctx);
// The white frame with a coloured edge that holds one photo.
void drawAlbumFrame(cairo_t* cr, const DrawContext& ctx);
// An open book with a smiling camera on its empty pages: there are no photos yet.
void drawAlbumEmpty(cairo_t* cr, const DrawContext& ctx);
// The flash: white with a warm glow at its edges.
void drawCameraFlash(cairo_t* cr, const DrawContext& ctx);
