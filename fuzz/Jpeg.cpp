// The JPEG decoder of the engine's one picture path, size check included: any bytes
// give either a picture the engine can hold or a refusal, never more pixels than it says.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/JpegDecoder.h"
#include "engine/PngDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Director::instance().debugLog().setKeepLines(false);
    eng::Director::instance().debugLog().setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::Image image;
    if (!eng::decodeJpeg(bytes, "fuzz.jpeg", &image)) return 0;
    const int w = image.width(), h = image.height();
    if (w < 1 || h < 1 || w > eng::kMaxPixelSide || h > eng::kMaxPixelSide ||
        image.pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        std::fprintf(stderr, "a decoded picture of %d x %d holds %zu bytes\n", w, h,
                     image.pixels().size());
        std::abort();
    }
    return 0;
}
