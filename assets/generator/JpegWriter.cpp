/*
 * Streams a cairo image surface into a JPEG file through libjpeg, converting one scanline at a
 * time, so a single RGB row is the only pixel buffer allocated here. libjpeg's own next_scanline
 * counter drives the loop: it picks the source row and moves on with each write.
 */
#include "JpegWriter.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;

    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space set beforehand, and resets the quality, so it stays between the two.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    std::vector<unsigned char> row(w * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The stride is in bytes and may exceed w * 4, so the row offset is added before the cast.
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + cinfo.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            // Cairo's ARGB32 is native-endian 0xAARRGGBB; backgrounds are opaque.
            row[x * 3 + 0] = (px[x] >> 16) & 0xff;
            row[x * 3 + 1] = (px[x] >> 8) & 0xff;
            row[x * 3 + 2] = px[x] & 0xff;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing flushes the last buffered bytes, so a failed write can still show here.
    return std::fclose(out) == 0;
}
