#include "JpegDecoder.h"

#ifndef __EMSCRIPTEN__
#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "Log.h"
#include "PngDecoder.h"

namespace eng {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// into decode(), whose frame holds nothing that needs a destructor.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void quietly(j_common_ptr, int) {}

// 0 on success, 1 for a broken file (message set), 2 for one too large.
int decode(const std::string& bytes, Image* out, ErrorManager* errors, int* width, int* height) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors->base);
    errors->base.error_exit = onError;
    errors->base.emit_message = quietly;  // warnings of a damaged but readable file
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(&info);
        return 1;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    *width = int(info.image_width);
    *height = int(info.image_height);
    if (info.image_width == 0 || info.image_height == 0 ||
        info.image_width > JDIMENSION(kMaxPixelSide) ||
        info.image_height > JDIMENSION(kMaxPixelSide)) {
        jpeg_destroy_decompress(&info);
        return 2;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out->reshape(int(info.output_width), int(info.output_height));
    unsigned char* pixels = out->pixels().data();
    const size_t rowBytes = size_t(info.output_width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return 0;
}

}  // namespace

bool decodeJpeg(const std::string& bytes, const std::string& name, Image* out) {
    ErrorManager errors;
    errors.message[0] = '\0';
    int width = 0, height = 0;
    const int result = decode(bytes, out, &errors, &width, &height);
    if (result == 0) return true;
    *out = Image();
    if (result == 2)
        warn("picture %s is %d x %d pixels, larger than %d on a side: not decoded", name.c_str(),
             width, height, kMaxPixelSide);
    else
        warn("picture %s is a broken JPEG: %s", name.c_str(), errors.message);
    return false;
}

}  // namespace eng
#endif
