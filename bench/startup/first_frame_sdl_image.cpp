// The yardstick for start-up: bare SDL that shows the game's first frame, the splash picture
// and the Play picture, decoding them with SDL_image on its one thread, drawing them into the
// off-screen frame the game draws into and reading it back. Prints the monotonic clock (ns) at
// that moment.
//   first_frame_sdl_image SPLASH.png PLAY.png
#include <SDL_image.h>

#include "SdlFrame.h"

namespace {

SDL_Texture* loadPicture(SDL_Renderer* renderer, const char* path, int* width, int* height) {
    SDL_Surface* surface = IMG_Load(path);
    if (!surface) return nullptr;
    *width = surface->w;
    *height = surface->h;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 1;
    SDL_Renderer* renderer = startup::openFrame();
    if (!renderer) return 1;
    int splashW = 0, splashH = 0, playW = 0, playH = 0;
    SDL_Texture* splash = loadPicture(renderer, argv[1], &splashW, &splashH);
    SDL_Texture* play = loadPicture(renderer, argv[2], &playW, &playH);
    if (!splash || !play) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect whole{0, 0, splashW, splashH};
    const SDL_Rect button{538 - playW / 2, 768 - 203 - playH / 2, playW, playH};
    SDL_RenderCopy(renderer, splash, nullptr, &whole);
    SDL_RenderCopy(renderer, play, nullptr, &button);
    return startup::finishFrame(renderer);
}
