// The indexed form of a picture: a byte (or less) a pixel instead of three or four. Exact when
// the picture uses at most 256 colours; otherwise quantised to 256 colours and used only where
// the difference cannot be seen.
#pragma once

#include <cstdint>
#include <vector>

struct PngPalette {
    // RGBA entries, those with some transparency first (the PNG's tRNS chunk lists only them).
    std::vector<uint8_t> rgba;
    int translucent = 0;  // entries with alpha below 255, at the front
    int bitDepth = 8;     // 1, 2, 4 or 8: the fewest bits that index every entry
    // One index a pixel, row by row.
    std::vector<uint8_t> indices;
};

// The palette of width x height RGBA pixels (4 bytes each, row by row), or false when they use
// more than 256 colours. Every pixel maps to its exact colour: the change is lossless. The
// entries are sorted, so the same pixels give the same palette on every run.
bool findPalette(const std::vector<uint8_t>& rgba, int width, int height, PngPalette* out);

// The largest differences between two pictures of the same size, in 0..255 of a channel with its
// colour multiplied by its alpha (the picture as drawn over any background): of one pixel, and of
// the mean of a 3 x 3 patch (a shift of a whole area, such as banding in a gradient).
struct PictureDifference {
    int pixel = 0;
    int patch = 0;
};
PictureDifference largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                    int width, int height);

// A 256-colour palette of the pixels from libimagequant without dithering, or false when
// quantising fails or a difference would show: more than kMaxPixelDifference on a pixel (the
// anti-aliased rim of a shape shifts a little) or kMaxPatchDifference on a patch.
constexpr int kMaxPixelDifference = 48;
constexpr int kMaxPatchDifference = 12;
bool quantisePalette(const std::vector<uint8_t>& rgba, int width, int height, PngPalette* out,
                     PictureDifference* difference);
