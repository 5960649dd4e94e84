#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
// jerror.h after it: the warning codes.
#include <jerror.h>

#include "Log.h"
#include "PngDecoder.h"

namespace eng {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// into decode(), whose frame holds nothing that needs a destructor. A warning lets the decoding
// go on: the first one is kept, and for a file cut short where its pixels ran out.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX];
    bool truncated;       // the file ended before its end marker
    bool pixelsMissing;   // and the pixel data ended before the pixels did
    int scansDone;        // whole scans read before that
    JDIMENSION iMcuRows;  // rows of MCUs of the current scan read before that
};

void onError(j_common_ptr info) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning of a damaged file; other levels are libjpeg's trace lines.
void onMessage(j_common_ptr info, int level) {
    if (level != -1) return;
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (errors->base.num_warnings++ == 0) (*info->err->format_message)(info, errors->warning);
    // At the end of the file libjpeg goes on as if its end marker came there; when a pixel
    // then needs more data it warns again, and the pixels from there on are grey.
    if (errors->base.msg_code == JWRN_JPEG_EOF) errors->truncated = true;
    if (errors->base.msg_code == JWRN_HIT_MARKER && errors->truncated && !errors->pixelsMissing) {
        const j_decompress_ptr d = reinterpret_cast<j_decompress_ptr>(info);
        errors->pixelsMissing = true;
        errors->scansDone = d->input_scan_number > 0 ? d->input_scan_number - 1 : 0;
        errors->iMcuRows = d->input_iMCU_row;
    }
}

// 0 on success, 1 for a broken file (message set), 2 for one too large.
int decode(const std::string& bytes, Image* out, ErrorManager* errors, int* width, int* height,
           bool* multiScan) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors->base);
    errors->base.error_exit = onError;
    errors->base.emit_message = onMessage;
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
    *multiScan = jpeg_has_multiple_scans(&info);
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
    // Rows of MCUs to pixel rows (the picture is decoded at its full size).
    if (errors->pixelsMissing) errors->iMcuRows *= JDIMENSION(info.max_v_samp_factor * DCTSIZE);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return 0;
}

}  // namespace

bool decodeJpeg(const std::string& bytes, const std::string& name, Image* out) {
    ErrorManager errors;
    errors.message[0] = errors.warning[0] = '\0';
    errors.truncated = errors.pixelsMissing = false;
    errors.scansDone = 0;
    errors.iMcuRows = 0;
    int width = 0, height = 0;
    bool multiScan = false;
    const int result = decode(bytes, out, &errors, &width, &height, &multiScan);
    // A file cut in its pixels is shown as far as it decoded; one with none of them is not.
    const bool nothing = errors.pixelsMissing && errors.scansDone == 0 && errors.iMcuRows == 0;
    if (result == 0 && errors.truncated && nothing) {
        warn("picture %s is truncated: the file ends before its pixels, not decoded", name.c_str());
    } else if (result == 0 && errors.truncated) {
        if (multiScan)
            warn("picture %s is truncated: shown as far as its scans reached", name.c_str());
        else if (!errors.pixelsMissing)
            warn("picture %s is truncated after its pixels: shown whole", name.c_str());
        else
            warn(
                "picture %s is truncated: only about its top %u of %d rows decoded, the rest "
                "is grey",
                name.c_str(), unsigned(errors.iMcuRows), height);
        return true;
    } else if (result == 0) {
        if (errors.base.num_warnings > 0)
            warn("picture %s is a damaged JPEG, shown as it decoded: %s", name.c_str(),
                 errors.warning);
        return true;
    } else if (result == 2) {
        warn("picture %s is %d x %d pixels, larger than %d on a side: not decoded", name.c_str(),
             width, height, kMaxPixelSide);
    } else if (errors.truncated) {
        warn("picture %s is truncated: not decoded (%s)", name.c_str(), errors.message);
    } else {
        warn("picture %s is a broken JPEG: %s", name.c_str(), errors.message);
    }
    *out = Image();
    return false;
}

}  // namespace eng
