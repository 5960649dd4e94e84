#pragma once
// What a file in the album is, from its PNG header alone: a look at its first bytes tells a
// photo of the camera from anything else without decoding a pixel.
#include <string>

#include "engine/PngDecoder.h"

// The header of the file name in folder; false when the file is no regular file of the folder's
// own (a link is not followed), cannot be read or does not start as a PNG does.
bool readPhotoHeader(const std::string& folder, const std::string& name, eng::PngHeader* out);
// Whether the header is that of a picture as the engine's encoder writes it (8-bit RGBA, not
// interlaced) of exactly width x height.
bool isPictureOfSize(const eng::PngHeader& header, int width, int height);
