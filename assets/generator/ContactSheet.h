// Pages that show every picture with its name and size, and scene previews that put the
// pictures where the game puts them, to check by eye that the parts line up.
#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "Picture.h"

using SurfaceMap = std::map<std::string, cairo_surface_t*>;

// Writes contact_sheet_NN.png and preview_*.png into the folder; returns the files written.
std::vector<std::string> writeContactSheet(const std::string& folder,
                                           const std::vector<Picture>& pictures,
                                           const SurfaceMap& surfaces);
