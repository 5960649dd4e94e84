// The game's icon for desktop menus: the dog and the cat side by side on a rounded tile.
#pragma once

#include <string>

// Writes the icon into a hicolor theme tree under dir: SIZExSIZE/apps/NAME.png for every
// size a desktop asks for, and scalable/apps/NAME.svg. False, with a line, when a file cannot
// be written.
bool writeDesktopIcons(const std::string& dir, const std::string& name);
