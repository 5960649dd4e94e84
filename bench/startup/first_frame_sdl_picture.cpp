// For comparison with the game's start-up: bare SDL that shows the splash picture and the Play
// picture, decoding them with libpng in turn on its one thread, drawing them into the off-screen
// frame the game draws into and reading it back. Prints the monotonic clock (ns) at that moment.
//   first_frame_sdl_picture SPLASH.png PLAY.png
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SdlFrame.h"

namespace {

SDL_Texture* loadPicture(SDL_Renderer* renderer, const char* path, int* width, int* height) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return nullptr;
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return nullptr;
    *width = int(png.width);
    *height = int(png.height);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, *width, *height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), *width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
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
