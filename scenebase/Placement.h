#pragma once
// Children placed the way every scene places them: a package picture at a design point with
// the design factors as its scale, named after the scene member that keeps it.
#include <string>

#include "engine/Menu.h"
#include "engine/Sprite.h"

// A sprite of the picture, added to parent with depth z.
eng::Sprite* placeSprite(eng::Node& parent, const std::string& picture, const std::string& name,
                         eng::Vec2 at, float scaleX, float scaleY, int z = 0);

// A menu at the window centre, added to parent with depth z; its buttons are placed by their
// offsets from there.
eng::Menu* placeMenu(eng::Node& parent, const std::string& name, int z = 0);

// A button that shows the same picture normal and pressed, at an offset from its menu's origin.
eng::ImageButton* placeButton(eng::Menu& menu, const std::string& picture, const std::string& name,
                              eng::Vec2 offset, float scaleX, float scaleY,
                              eng::ImageButton::Handler handler);
