// PNG output for the pictures, written so the game decodes them quickly.
#pragma once

#include <cairo.h>

#include <string>

// Writes an ARGB32 surface as an 8-bit PNG: RGB when every pixel is opaque, RGBA otherwise
// (un-premultiplied as cairo's own writer does). Rows are stored unfiltered: the flat colours
// of this art compress as well that way, and the game's decoder then has no filter to undo.
// Returns false on failure.
bool writePng(cairo_surface_t* surface, const std::string& path);
