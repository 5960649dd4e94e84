#pragma once
// The window's stand-in for a message box of the platform side, drawn over the game.
namespace eng {

class Renderer;
class WindowInput;

// SDL has no fonts: while the input shows a box, a dark panel with its title as a lighter bar.
void drawMessageOverlay(const WindowInput& input, Renderer& renderer);

}  // namespace eng
