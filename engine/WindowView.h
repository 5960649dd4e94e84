#pragma once
// The part of the window the game is shown in. A window shows the whole design stretched to
// its shape (exact fit); full screen keeps the design's shape (4:3 for this game), as large as
// the screen allows and centred between black bars that take no touch, as the web page does.
#include "Geometry.h"

struct SDL_Window;

namespace eng {

// The view's box in pixels of a drawing surface of that size, y down from the top left: the
// whole surface, or with letterbox the largest centred box of the design's shape.
Rect viewBoxFor(Size surface, Size design, bool letterbox);
// The surface's pixels of the window and its view's box (letterboxed in full screen).
Size windowSurfaceSize(SDL_Window* window);
Rect windowViewBox(SDL_Window* window);
// Draws the frame into the window's view box from now on and gives the director its size;
// called whenever the window's size or full-screen state changes.
void showWindowView(SDL_Window* window);
// Between a window and a borderless window over the whole desktop, at its resolution.
void toggleFullscreen(SDL_Window* window);

}  // namespace eng
