/*
 * Fits the game's view to the window and keeps the renderer and the director in step with it. The
 * surface size and SDL's full-screen flag decide the box, which then becomes the renderer's
 * viewport and the director's view size. No state is held here: the box is worked out afresh on
 * each call.
 */
#include "WindowView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Director.h"
#include "Log.h"

namespace eng {

Rect viewBoxFor(Size surface, Size design, bool letterbox) {
    if (!letterbox || surface.width <= 0 || surface.height <= 0 || design.width <= 0 ||
        design.height <= 0)
        return Rect(0, 0, surface.width, surface.height);
    // Whole pixels: the box is the renderer's viewport.
    float w = surface.width, h = surface.height;
    // Cross-multiplying compares the shapes without dividing. A 1920 x 1080 surface with an 800 x
    // 600 design is too wide, so w becomes 1440 and the box starts at x 240.
    if (w * design.height > h * design.width) {
        w = std::max(1.0f, std::round(h * design.width / design.height));
    } else {
        h = std::max(1.0f, std::round(w * design.height / design.width));
    }
    return Rect(std::floor((surface.width - w) / 2), std::floor((surface.height - h) / 2), w, h);
}

Size windowSurfaceSize(SDL_Window* window) {
    const Size design = Director::instance().winSize();
    int w = int(design.width), h = int(design.height);
    if (SDL_Renderer* r = SDL_GetRenderer(window)) {
        SDL_GetRendererOutputSize(r, &w, &h);
    } else {
        SDL_GetWindowSizeInPixels(window, &w, &h);
    }
    return Size(float(w), float(h));
}

Rect windowViewBox(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the desktop mode set by toggleFullscreen
    // counts too.
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    return viewBoxFor(windowSurfaceSize(window), Director::instance().winSize(), fullscreen);
}

void showWindowView(SDL_Window* window) {
    const Rect box = windowViewBox(window);
    if (SDL_Renderer* r = SDL_GetRenderer(window)) {
        // The viewport belongs to the window's frame: SDL keeps it aside while a render
        // texture is drawn into, and a clear still blackens the bars.
        const SDL_Rect viewport{int(box.minX()), int(box.minY()), int(box.size.width),
                                int(box.size.height)};
        // A viewport set while a texture is bound would apply to that texture, so the window is
        // made the target first and the texture bound again afterwards.
        SDL_Texture* target = SDL_GetRenderTarget(r);
        if (target) SDL_SetRenderTarget(r, nullptr);
        if (SDL_RenderSetViewport(r, &viewport) != 0)
            warn("cannot show the game in %dx%d at %d,%d: %s", viewport.w, viewport.h, viewport.x,
                 viewport.y, SDL_GetError());
        if (target) SDL_SetRenderTarget(r, target);
    }
    // Runs even without a renderer, so the director's size still follows the window.
    Director::instance().setViewSize(box.size);
}

void toggleFullscreen(SDL_Window* window) {
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        warn("cannot %s full screen: %s", fullscreen ? "leave" : "go", SDL_GetError());
        return;
    }
    // The mode has changed by now, so the box is computed from the new flags.
    showWindowView(window);
}

}  // namespace eng
