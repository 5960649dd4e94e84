// Which part of the web page's download a file of the package goes in. A page draws its first
// frame once the first part is there; the rest streams in behind the splash and home.
#pragma once

#include <string>

// "first": what the splash and home scenes show and play (and the tune the splash starts);
// "page": the page's own icons, served beside it and not in the game's package;
// "rest": everything else.
std::string packagePart(const std::string& fileName, const std::string& source);
