/*
 * Dims the whole design area and draws a centred panel from plain rectangles while the input
 * reports a message box; otherwise draws nothing.
 */
#include "MessageOverlay.h"

#include "Director.h"
#include "Geometry.h"
#include "Renderer.h"
#include "WindowInput.h"

namespace eng {

void drawMessageOverlay(const WindowInput& input, Renderer& renderer) {
    if (!input.overlayShown()) return;
    const Size design = Director::instance().winSize();
    renderer.fillRect(Rect(0, 0, design.width, design.height), {0, 0, 0, 110});
    // In an 800 by 480 design space the panel starts at (100, 120).
    const Rect box((design.width - 600) / 2, (design.height - 240) / 2, 600, 240);
    // Two overlapping rectangles, each inset by 6 on one axis, leave the corners notched.
    renderer.fillRect(Rect(box.minX() + 6, box.minY(), box.size.width - 12, box.size.height),
                      {40, 40, 48, 235});
    renderer.fillRect(Rect(box.minX(), box.minY() + 6, box.size.width, box.size.height - 12),
                      {40, 40, 48, 235});
    renderer.fillRect(Rect(box.minX() + 20, box.maxY() - 56, box.size.width - 40, 32),
                      {90, 140, 220, 255});
    renderer.fillRect(Rect(box.minX() + 20, box.minY() + 30, box.size.width - 40, 120),
                      {70, 70, 80, 255});
}

}  // namespace eng
