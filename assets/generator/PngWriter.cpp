/*
 * Turns a Cairo image surface into a PNG file. writePng unpacks the premultiplied pixels into RGBA
 * bytes, tries the exact palette, then the quantised one, and falls back to RGB or RGBA samples
 * when neither is accepted. The chosen rows go to encode, which makes the libpng calls in the
 * order the format needs: header, palette, transparency, pixel rows, end.
 */
#include "PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "PngPalette.h"

namespace {

bool opaque(const unsigned char* data, int w, int h, int stride) {
    for (int y = 0; y < h; ++y) {
        // stride counts bytes and may exceed w * 4, so the row offset is added before the cast to
        // 32-bit pixels.
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if ((px[x] >> 24) != 0xff) return false;
    }
    return true;
}

// Cairo's ARGB32 is native-endian 0xAARRGGBB with premultiplied colour.
std::vector<unsigned char> packRows(const unsigned char* data, int w, int h, int stride,
                                    bool alpha) {
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> rows(size_t(w) * h * channels);
    unsigned char* out = rows.data();
    for (int y = 0; y < h; ++y) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = px[x] >> 24;
            uint32_t c[3] = {(px[x] >> 16) & 0xff, (px[x] >> 8) & 0xff, px[x] & 0xff};
            // Undoes the premultiplication, with a / 2 added to round to nearest: colour 64 at
            // alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 is taken separately to avoid
            // dividing by zero, and opaque pixels need no change.
            if (alpha && a != 0xff)
                for (uint32_t& v : c) v = a == 0 ? 0 : (v * 255 + a / 2) / a;
            *out++ = (unsigned char)c[0];
            *out++ = (unsigned char)c[1];
            *out++ = (unsigned char)c[2];
            if (alpha) *out++ = (unsigned char)a;
        }
    }
    return rows;
}

// Kept apart from the caller's objects: libpng reports errors by longjmp. With a palette, rows
// holds one index a pixel; otherwise RGB or RGBA samples.
bool encode(FILE* out, int w, int h, bool alpha, const std::vector<unsigned char>& rows,
            const PngPalette* palette) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 on the first pass; a later libpng error jumps back here with a non-zero
    // value, and this branch frees both structs.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    const int type = palette ? PNG_COLOR_TYPE_PALETTE
                     : alpha ? PNG_COLOR_TYPE_RGB_ALPHA
                             : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), palette ? palette->bitDepth : 8, type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    size_t rowBytes = size_t(w) * (alpha ? 4 : 3);
    if (palette) {
        const size_t entries = palette->rgba.size() / 4;
        std::vector<png_color> colours(entries);
        // Only the leading translucent entries get an alpha; a decoder takes entries past the end
        // of tRNS as opaque, which holds because findPalette sorts the opaque ones last.
        std::vector<png_byte> alphas(size_t(palette->translucent));
        for (size_t i = 0; i < entries; ++i) {
            colours[i] = {palette->rgba[i * 4], palette->rgba[i * 4 + 1], palette->rgba[i * 4 + 2]};
            if (i < alphas.size()) alphas[i] = palette->rgba[i * 4 + 3];
        }
        png_set_PLTE(png, info, colours.data(), int(entries));
        if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
        rowBytes = size_t(w);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Rows of one index a byte; libpng packs them into the smaller bit depths.
    if (palette) png_set_packing(png);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(rows.data() + rowBytes * size_t(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(cairo_surface_t* surface, const std::string& path) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return false;
    const bool alpha = !opaque(data, w, h, stride);
    PngPalette palette;
    // Four channels even for an opaque surface, because both palette functions reject a buffer
    // that is not width * height * 4 bytes.
    const std::vector<unsigned char> rgba = packRows(data, w, h, stride, true);
    PictureDifference difference;
    const bool indexed =
        findPalette(rgba, w, h, &palette) || quantisePalette(rgba, w, h, &palette, &difference);
    const std::vector<unsigned char> rows =
        indexed ? palette.indices : packRows(data, w, h, stride, alpha);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool written = encode(out, w, h, alpha, rows, indexed ? &palette : nullptr);
    // fclose comes first so the file is closed even when encode failed, and its result counts
    // because buffered bytes may only be written out then.
    return std::fclose(out) == 0 && written;
}
