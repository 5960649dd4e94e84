// The package's table of contents: every file with its size and the template it came from.
#pragma once

#include <string>
#include <vector>

#include "Picture.h"
#include "Sounds.h"

// Writes manifest.json into the folder; file sizes are read from the written files.
bool writeManifest(const std::string& folder, const std::vector<Picture>& pictures,
                   const std::vector<Sound>& sounds);
