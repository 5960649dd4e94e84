// For comparison with the game's start-up: bare SDL that shows the splash picture and the Play
// picture, decoding them with libpng in turn on its one thread, drawing them into the off-screen
// frame the game draws into and reading it back. Prints the monotonic clock (ns) at that moment.
//   first_frame_sdl_picture SPLASH.png PLAY.png
#include <SDL.h>
#include <png.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
