#include "RendererReset.h"

#include <SDL.h>

#include "Browser.h"
#include "BrowserCanvas.h"
#include "CopySwap.h"
#include "Director.h"
#include "Log.h"
#include "Renderer.h"
#include "WindowView.h"

namespace eng {

std::unique_ptr<Renderer> makeWindowRenderer(SDL_Window* window) {
    // A canvas or a window that keeps its pixels lets a frame draw only what changed, and a
    // frame where nothing changed draw nothing: the browser has nothing to composite then.
    browser::askCanvasToKeepPixels();
    std::unique_ptr<Renderer> renderer = Renderer::create(window);
    if (renderer)
        renderer->setWindowKeepsPixels(browser::canvasKeepsPixels() ||
                                       copyswap::windowSwapsByCopy());
    return renderer;
}

bool remakeWindowRenderer(SDL_Window* window) {
    Director& director = Director::instance();
    {
        // The old context goes with the old renderer; the canvas's touches stay.
        const browser::CanvasHandlersKept handlers;
        director.setRenderer(nullptr);
    }
    std::unique_ptr<Renderer> renderer = makeWindowRenderer(window);
    if (!renderer) {
        warn("the renderer could not be made again: %s", SDL_GetError());
        return false;
    }
    log("the renderer was made again (%s)", renderer->backendName().c_str());
    director.setRenderer(std::move(renderer));
    showWindowView(window);
    return true;
}

bool handleRenderReset(const SDL_Event& event, SDL_Window* window) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        remakeWindowRenderer(window);
        return true;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET) {
        if (Renderer* renderer = Director::instance().renderer()) renderer->loseTargetPixels();
        return true;
    }
    return false;
}

}  // namespace eng
