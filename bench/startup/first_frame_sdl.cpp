// The yardstick for start-up: an empty SDL program that opens the window and renderer the game
// opens (a hidden window, SDL's GL renderer, an off-screen frame), clears and presents once and
// reads the frame back. Prints the monotonic clock (ns) at that moment, then exits.
#include "SdlFrame.h"

int main(int, char**) {
    SDL_Renderer* renderer = startup::openFrame();
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return startup::finishFrame(renderer);
}
