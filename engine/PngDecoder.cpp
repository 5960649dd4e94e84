#include "PngDecoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "Log.h"

namespace eng {

namespace {

struct Reader {
    const std::string* bytes;
    size_t at;
    bool* endedEarly;  // outlives the jump out of decode()
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    Reader* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (length > r->bytes->size() - r->at) {
        *r->endedEarly = true;
        png_error(png, "the file ends early");
    }
    std::memcpy(out, r->bytes->data() + r->at, length);
    r->at += length;
}

// libpng reports a fatal error by longjmp; the message is kept for the log line.
void onError(png_structp png, png_const_charp message) {
    char* kept = static_cast<char*>(png_get_error_ptr(png));
    std::strncpy(kept, message ? message : "?", 199);
    kept[199] = '\0';
    png_longjmp(png, 1);
}

void quietly(png_structp, png_const_charp) {}

// libpng allocates the length a chunk claims before it reads the chunk, so a file of a few
// bytes could claim gigabytes. What it needs for a picture of kMaxPixelSide is far below this;
// a larger request fails, and the file with it.
constexpr png_alloc_size_t kMaxLibraryAllocation = 8u << 20;

png_voidp boundedMalloc(png_structp, png_alloc_size_t size) {
    return size <= kMaxLibraryAllocation ? std::malloc(size) : nullptr;
}

void plainFree(png_structp, png_voidp p) {
    std::free(p);
}

// False, with the message set, for a file that cannot be decoded. The frame holds nothing that
// needs a destructor: libpng may jump back into it.
bool decode(const std::string& bytes, Image* out, char* message, bool* endedEarly) {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, message, onError, quietly,
                                               nullptr, boundedMalloc, plainFree);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Reader reader{&bytes, 0, endedEarly};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readBytes);
    // A picture too large is refused from its header, before any row is read.
    png_set_user_limits(png, png_uint_32(kMaxPixelSide), png_uint_32(kMaxPixelSide));
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Every colour type to 8-bit RGBA, the samples as stored (no gamma is applied).
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // An interlaced file passes over the rows several times.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row size");
    out->reshape(int(width), int(height));
    png_bytep pixels = out->pixels().data();
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, pixels + size_t(y) * width * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool looksLikePng(const std::string& bytes) {
    return bytes.size() >= 8 &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

bool readPngHeader(const std::string& bytes, PngHeader* out) {
    if (bytes.size() < kPngHeaderBytes || !looksLikePng(bytes)) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    auto u32 = [b](size_t at) {
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
               uint32_t(b[at + 3]);
    };
    constexpr size_t kChunk = 8, kData = kChunk + 8, kDataBytes = 13;
    if (u32(kChunk) != kDataBytes || std::memcmp(b + kChunk + 4, "IHDR", 4) != 0) return false;
    // Over the chunk's type and data, as the file format has it.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), b + kChunk + 4, 4 + kDataBytes);
    if (u32(kData + kDataBytes) != uint32_t(crc)) return false;
    out->width = u32(kData);
    out->height = u32(kData + 4);
    out->bitDepth = b[kData + 8];
    out->colourType = b[kData + 9];
    out->interlace = b[kData + 12];
    return true;
}

bool decodePng(const std::string& bytes, const std::string& name, Image* out) {
    char message[200] = "";
    bool endedEarly = false;
    if (decode(bytes, out, message, &endedEarly)) return true;
    *out = Image();
    // A cut PNG gives no picture: the scene shows a placeholder of its listed size rather than
    // the top of a sprite.
    if (endedEarly)
        warn("picture %s is truncated: the file ends early, not decoded", name.c_str());
    else
        warn("picture %s cannot be decoded as PNG: %s", name.c_str(), message);
    return false;
}

}  // namespace eng
