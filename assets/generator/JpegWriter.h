// JPEG output for the opaque backgrounds (cairo writes only PNG).
#pragma once

#include <cairo.h>

#include <string>

// Writes an opaque ARGB32 surface as a baseline JPEG. Returns false on failure.
bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality);
