// PNG output for the pictures, written so the game decodes them quickly.
#pragma once

#include <cairo.h>

#include <string>

// Writes an ARGB32 surface as a PNG: indexed colour (a palette, with its transparency) when it
// uses at most 256 colours, else 8-bit RGB when every pixel is opaque and RGBA otherwise
// (un-premultiplied as cairo's own writer does). Every form decodes to the same RGBA. Rows are
// stored unfiltered: the flat colours of this art compress as well that way, and the game's decoder
// then has no filter to undo. Returns false on failure.
bool writePng(cairo_surface_t* surface, const std::string& path);
