#pragma once
// What the bare SDL start-up programs share: the window and renderer the game opens headless (a
// hidden window, SDL's GL renderer, an off-screen frame as the target), and the end of a first
// frame (present, read back, print the monotonic clock in ns).
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <vector>

namespace startup {

// The renderer drawing into a 1024 x 768 off-screen frame; null when any step fails.
inline SDL_Renderer* openFrame() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_Window* window =
        SDL_CreateWindow("", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    SDL_Texture* frame = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                      SDL_TEXTUREACCESS_TARGET, 1024, 768)
                                  : nullptr;
    if (!frame || SDL_SetRenderTarget(renderer, frame) != 0) return nullptr;
    return renderer;
}

// Presents, reads the frame back (so the drawing is finished) and prints the clock. 0 on success.
inline int finishFrame(SDL_Renderer* renderer) {
    SDL_RenderPresent(renderer);
    std::vector<unsigned char> pixels(1024 * 768 * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1024 * 4) !=
        0)
        return 1;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    SDL_Quit();
    return 0;
}

}  // namespace startup
