// Icons of the tools and buttons, and the candy-button template they sit on.
#pragma once

#include "Picture.h"

enum class Icon {
    Home,
    SoundOn,
    SoundOff,
    Share,
    Tub,
    Dress,
    Scissors,
    Hat,
    Glasses,
    Frame,
    Shower,
    Shampoo,
    Towel,
    Cream1,
    Cream2,
    Tissue,
    Comb,
    Dryer,
    Oil,
    Roller,
    Straightener,
    ArrowUp,
    ArrowDown,
    Trash,
    RotateLeft,
    RotateRight,
    Salon,
    Settings
};

// Draws the icon centred on the origin, fitting a square of the given size.
void drawIcon(cairo_t* cr, Icon icon, double size);

// Button colours by scene.
enum class Palette { Bath = 0, Salon = 1, Dressup = 2, Home = 3 };

// param = icon + 100 * palette: a rounded candy button with the icon on it.
constexpr int buttonParam(Icon icon, Palette palette) {
    return int(icon) + 100 * int(palette);
}
void drawButton(cairo_t* cr, const DrawContext& ctx);
// param = icon: the tool itself on a soft round badge (the salon's tool bar).
void drawToolBadge(cairo_t* cr, const DrawContext& ctx);
// param = icon: the bare icon, no backing (hat controls, arrows).
void drawBareIcon(cairo_t* cr, const DrawContext& ctx);
