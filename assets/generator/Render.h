// Turning a picture of the table into pixels and into its file.
#pragma once

#include <cairo.h>

#include <string>

#include "Picture.h"

// A new ARGB surface of the picture's size with the picture drawn on it (caller destroys).
cairo_surface_t* renderPicture(const Picture& picture);

// Writes PNG with alpha, or JPEG when the picture's name asks for it. Returns false on failure.
bool writePicture(const Picture& picture, cairo_surface_t* surface, const std::string& path);
