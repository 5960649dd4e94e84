// Which part of the web page's download a file of the package goes in. A page draws its first
// frame once the first part is there; the others stream in behind it, one after another, in the
// order a child meets their scenes.
#pragma once

#include <string>

// "first": what the splash and home scenes show and play (and the tune the splash starts);
// "page": the page's own icons, served beside it and not in the game's package;
// else the streamed part of the scene that shows or plays it first: "selection", "bath",
// "bath-later" (the shower water), "salon", "dressup", "album", or "rest" for what no scene
// names first (web/split_package.py streams them in that order).
std::string packagePart(const std::string& fileName, const std::string& source);
