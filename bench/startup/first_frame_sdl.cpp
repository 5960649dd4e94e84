// The yardstick for start-up: an empty SDL program that opens the window and renderer the game
// opens (a hidden window, SDL's GL renderer, an off-screen frame), clears and presents once and
// reads the frame back. Prints the monotonic clock (ns) at that moment, then exits.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <vector>

int main(int, char**) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    if (!renderer) return 1;
    SDL_Texture* frame =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1024, 768);
    SDL_SetRenderTarget(renderer, frame);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::vector<unsigned char> pixels(1024 * 768 * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1024 * 4);
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    SDL_Quit();
    return 0;
}
