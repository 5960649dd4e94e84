/*
 * Builds the colour table of at most 256 RGBA entries, and the index for each pixel, that let a
 * picture be stored as indexed colour. findPalette handles the exact case. quantisePalette reduces
 * the colours with libimagequant, measures the loss with largestDifference, then passes the
 * reduced pixels to findPalette, so both routes fill the output in one place and in the same
 * order.
 */
#include "PngPalette.h"

#include <libimagequant.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace {

constexpr size_t kMaxEntries = 256;

// Alpha lands in the low byte, so findPalette can mask it with 0xff, and values of equal alpha
// compare by red, then green, then blue.
uint32_t pack(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

bool findPalette(const std::vector<uint8_t>& rgba, int width, int height, PngPalette* out) {
    const size_t pixels = size_t(width) * size_t(height);
    if (width <= 0 || height <= 0 || rgba.size() != pixels * 4) return false;
    std::vector<uint32_t> colours;
    std::unordered_map<uint32_t, uint8_t> seen;
    for (size_t i = 0; i < pixels; ++i) {
        const uint32_t c = pack(&rgba[i * 4]);
        if (seen.count(c)) continue;
        // A 257th distinct colour ends the search before anything is written to out, so a failed
        // call leaves it as it was.
        if (colours.size() == kMaxEntries) return false;
        seen.emplace(c, 0);
        colours.push_back(c);
    }
    // Translucent entries first (alpha ascending), then the opaque ones by colour.
    std::sort(colours.begin(), colours.end(), [](uint32_t a, uint32_t b) {
        const uint32_t alphaA = a & 0xff, alphaB = b & 0xff;
        if (alphaA != alphaB) return alphaA < alphaB;
        return a < b;
    });
    out->rgba.clear();
    out->translucent = 0;
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t c = colours[i];
        // Replaces the 0 stored on first sight with the sorted position, which the index loop
        // below looks up; at most 256 entries keep it within a byte.
        seen[c] = uint8_t(i);
        for (int shift : {24, 16, 8, 0}) out->rgba.push_back(uint8_t(c >> shift));
        if ((c & 0xff) != 0xff) ++out->translucent;
    }
    // Five colours would fit in three bits, but the depths go 1, 2, 4, 8, so they get 4.
    out->bitDepth = colours.size() <= 2    ? 1
                    : colours.size() <= 4  ? 2
                    : colours.size() <= 16 ? 4
                                           : 8;
    out->indices.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) out->indices[i] = seen[pack(&rgba[i * 4])];
    return true;
}

namespace {

// Alpha is scaled by 255 to match colour times alpha, so all four channels run 0..65025 and
// compare on the same scale.
int premultiplied(const uint8_t* p, int channel) {
    return channel == 3 ? p[3] * 255 : p[channel] * p[3];
}

}  // namespace

PictureDifference largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                    int width, int height) {
    PictureDifference d;
    const size_t w = size_t(width);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int c = int(i % 4);
        d.pixel = std::max(
            d.pixel, std::abs(premultiplied(&a[i - c], c) - premultiplied(&b[i - c], c)) / 255);
    }
    // With a side under 3 pixels no patch fits and patch stays 0.
    for (int y = 0; y + 3 <= height; ++y)
        for (int x = 0; x + 3 <= width; ++x)
            for (int c = 0; c < 4; ++c) {
                // Signed differences cancel within a patch, so scattered errors of opposite sign
                // count little, while a uniform shift of 12 at full alpha gives 9 * 12 * 255 / (9
                // * 255) = 12.
                long sum = 0;
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx) {
                        const size_t at = ((size_t(y) + dy) * w + size_t(x) + dx) * 4;
                        sum += premultiplied(&a[at], c) - premultiplied(&b[at], c);
                    }
                d.patch = std::max(d.patch, int(std::labs(sum) / (9 * 255)));
            }
    return d;
}

bool quantisePalette(const std::vector<uint8_t>& rgba, int width, int height, PngPalette* out,
                     PictureDifference* difference) {
    const size_t pixels = size_t(width) * size_t(height);
    if (width <= 0 || height <= 0 || rgba.size() != pixels * 4) return false;
    std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), liq_attr_destroy);
    if (!attr || liq_set_max_colors(attr.get(), 256) != LIQ_OK ||
        liq_set_speed(attr.get(), 1) != LIQ_OK)
        return false;
    std::unique_ptr<liq_image, void (*)(liq_image*)> image(
        liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0), liq_image_destroy);
    liq_result* made = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &made) != LIQ_OK) return false;
    std::unique_ptr<liq_result, void (*)(liq_result*)> result(made, liq_result_destroy);
    std::vector<uint8_t> indices(pixels);
    if (liq_set_dithering_level(result.get(), 0.0f) != LIQ_OK ||
        liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size()) !=
            LIQ_OK)
        return false;
    const liq_palette* palette = liq_get_palette(result.get());
    std::vector<uint8_t> quantised(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        if (indices[i] >= palette->count) return false;
        const liq_color& c = palette->entries[indices[i]];
        // A transparent pixel is stored as 0, 0, 0, 0, as in the RGBA form.
        const bool clear = c.a == 0;
        // Clearing the colour also merges all fully transparent entries into one when findPalette
        // collects them.
        quantised[i * 4] = clear ? 0 : c.r;
        quantised[i * 4 + 1] = clear ? 0 : c.g;
        quantised[i * 4 + 2] = clear ? 0 : c.b;
        quantised[i * 4 + 3] = c.a;
    }
    *difference = largestDifference(rgba, quantised, width, height);
    if (difference->pixel > kMaxPixelDifference || difference->patch > kMaxPatchDifference)
        return false;
    // Sorted as an exact palette is, so the file does not depend on the quantiser's order.
    return findPalette(quantised, width, height, out);
}
