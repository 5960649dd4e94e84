// A web page decodes JPEG with the SDL_image it links (through the stb_image that carries).
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "JpegDecoder.h"
#include "Log.h"
#include "PngDecoder.h"

namespace eng {

// Decodes into an SDL surface of whatever format the loader picks, then converts that into out's
// RGBA bytes. Each failure leaves out empty.
bool decodeJpeg(const std::string& bytes, const std::string& name, Image* out) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw to IMG_Load_RW, which closes it even when loading fails. A null rw takes the
    // same error path.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        warn("picture %s is a broken JPEG: %s", name.c_str(), SDL_GetError());
        *out = Image();
        return false;
    }
    if (loaded->w > kMaxPixelSide || loaded->h > kMaxPixelSide) {
        warn("picture %s is %d x %d pixels, larger than %d on a side: not decoded", name.c_str(),
             loaded->w, loaded->h, kMaxPixelSide);
        SDL_FreeSurface(loaded);
        *out = Image();
        return false;
    }
    // Must come before the conversion, which writes w * 4 bytes for each row into this storage.
    // The source uses its own pitch, as its rows may be padded.
    out->reshape(loaded->w, loaded->h);
    const int converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format,
                                            loaded->pixels, loaded->pitch, SDL_PIXELFORMAT_RGBA32,
                                            out->pixels().data(), loaded->w * 4);
    // Freed before the result is checked, so success and failure both release it.
    SDL_FreeSurface(loaded);
    if (converted != 0) {
        warn("picture %s cannot be converted: %s", name.c_str(), SDL_GetError());
        *out = Image();
        return false;
    }
    return true;
}

}  // namespace eng
#endif
