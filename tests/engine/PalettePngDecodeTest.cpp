// The package's indexed pictures: a palette of 2 to 256 entries at 1, 2, 4 or 8 bits a pixel,
// the translucent entries first and only they listed in the transparency chunk. Each decodes to
// the RGBA of the picture it stands for, the entries past the transparency chunk opaque.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/PngDecoder.h"

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

struct PaletteCase {
    int entries;
    int translucent;  // the first entries, with alpha below 255 (one of them fully clear)
    int depth;
    int width, height;
};

// Entry i of the case's palette.
png_color colourOf(int i) {
    return {png_byte(i * 37 % 256), png_byte(i * 91 % 256), png_byte(255 - i)};
}

png_byte alphaOf(const PaletteCase& c, int i) {
    return i < c.translucent ? png_byte(i * 255 / c.translucent) : png_byte(255);
}

// A picture of the case's size whose pixels walk through the palette, written as the package's
// writer does (unfiltered rows of one index a byte, packed by libpng); want gets its RGBA.
std::string writeIndexed(const PaletteCase& c, std::vector<uint8_t>* want) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &bytes, appendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(c.width), png_uint_32(c.height), c.depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (int i = 0; i < c.entries; ++i) {
        colours.push_back(colourOf(i));
        if (i < c.translucent) alphas.push_back(alphaOf(c, i));
    }
    png_set_PLTE(png, info, colours.data(), c.entries);
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_set_packing(png);
    want->clear();
    std::vector<png_byte> row(size_t(c.width));
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const int i = (x * 7 + y * 3) % c.entries;
            row[size_t(x)] = png_byte(i);
            const png_color colour = colourOf(i);
            want->insert(want->end(), {colour.red, colour.green, colour.blue, alphaOf(c, i)});
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

TEST(PalettePngDecode, EveryBitDepthAndShortTransparencyGiveTheRgba) {
    const PaletteCase cases[] = {
        {2, 1, 1, 13, 5},     // odd widths end rows inside a byte
        {4, 2, 2, 7, 4},      //
        {16, 3, 4, 9, 6},     //
        {16, 0, 4, 9, 6},     // opaque: no transparency chunk at all
        {200, 20, 8, 31, 9},  //
        {256, 256, 8, 64, 8}  // every entry translucent
    };
    for (const PaletteCase& c : cases) {
        const std::string label = std::to_string(c.entries) + " entries at " +
                                  std::to_string(c.depth) + " bits, " +
                                  std::to_string(c.translucent) + " translucent";
        std::vector<uint8_t> want;
        const std::string bytes = writeIndexed(c, &want);
        ASSERT_FALSE(bytes.empty()) << label;
        eng::Image image;
        ASSERT_TRUE(eng::decodePng(bytes, label, &image)) << label;
        EXPECT_EQ(image.width(), c.width) << label;
        EXPECT_EQ(image.height(), c.height) << label;
        EXPECT_EQ(image.pixels(), want) << label;
    }
}

}  // namespace
