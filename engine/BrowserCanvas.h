#pragma once
// The page's canvas as the renderer sees it: its WebGL context, which a phone may take back
// and give again, and the plain 2D drawing of a browser without WebGL. Outside a browser there
// is no canvas: the calls do nothing.
#include <cstdint>

namespace eng {
namespace browser {

// From now on a lost WebGL context of the canvas is let come back (the loss's default is
// prevented, so the browser may restore it); when it has not come back within a few seconds
// the page shows its message with "Try again" ("fangcoifgpulost").
void watchCanvasContext();
enum class CanvasContext { Kept, Lost, Restored };
// What became of the canvas's context: Lost while it is gone, Restored once (at the first call
// after it came back), Kept otherwise.
CanvasContext canvasContext();

// While it lives, deleting the page's GL context leaves the handlers SDL set on the canvas
// (its touches, its mouse): Emscripten drops every handler of a context's canvas with it.
class CanvasHandlersKept {
  public:
    CanvasHandlersKept();
    ~CanvasHandlersKept();
    CanvasHandlersKept(const CanvasHandlersKept&) = delete;
    CanvasHandlersKept& operator=(const CanvasHandlersKept&) = delete;
};

// Whether the canvas has the plain 2D drawing that showOnCanvas needs (false outside a browser):
// without it a renderer that puts its frames on the canvas cannot show anything.
bool canvasDrawsIn2D();

// Puts a frame of width x height RGBA pixels (rows of pitch bytes, top down) onto the canvas
// with its 2D drawing, at its top left. False outside a browser or when the canvas has no 2D
// drawing.
bool showOnCanvas(const uint8_t* pixels, int width, int height, int pitch);

}  // namespace browser
}  // namespace eng
