#pragma once
// A GPU that lost what it held: a desktop driver's device reset, render targets that lost their
// pixels (SDL's render reset events), a page's WebGL context taken back and given again. The
// renderer is made again on the same window; pictures upload again from their package files
// when next drawn, and render textures draw again what was drawn into them since their last
// clear. The frame after is drawn whole: the window's kept picture went with the GPU.
#include <memory>

union SDL_Event;
struct SDL_Window;

namespace eng {

class Renderer;

// The renderer of the game's window, made as at the start: a GL back end first, frames that
// draw only what changed where the window keeps its pixels. Null when none can be made.
std::unique_ptr<Renderer> makeWindowRenderer(SDL_Window* window);
// Lets the director's renderer go and gives it a new one on the window; false (the director
// then has none) when none can be made.
bool remakeWindowRenderer(SDL_Window* window);
// A new renderer for SDL_RENDER_DEVICE_RESET; render textures and the kept frame drawn again
// for SDL_RENDER_TARGETS_RESET. False for any other event.
bool handleRenderReset(const SDL_Event& event, SDL_Window* window);

}  // namespace eng
