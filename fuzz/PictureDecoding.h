#pragma once
// One of the engine's picture decoders, size check included: any bytes give either a picture
// the engine can hold or a refusal, never more pixels than it says.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "engine/PngDecoder.h"
#include "fuzz/Finding.h"

using PictureDecoder = bool (*)(const std::string& bytes, const std::string& name, eng::Image* out);

inline void checkDecoding(PictureDecoder decode, const char* name, const uint8_t* data,
                          size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::Image image;
    if (!decode(bytes, name, &image)) return;
    const int w = image.width(), h = image.height();
    if (w < 1 || h < 1 || w > eng::kMaxPixelSide || h > eng::kMaxPixelSide ||
        image.pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        fault("a decoded picture of " + std::to_string(w) + " x " + std::to_string(h) + " holds " +
              std::to_string(image.pixels().size()) + " bytes");
}
