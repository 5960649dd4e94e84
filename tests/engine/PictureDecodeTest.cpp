// Pictures from files: PNG of every colour type and JPEG decode to the RGBA the engine draws,
// and broken, foreign or oversized files give no picture and a line naming the cause.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "engine/Image.h"
#include "engine/JpegDecoder.h"
#include "engine/PngDecoder.h"

namespace {

// The odd width matters below 8 bits: five pixels take 10 bits at depth 2 and 20 bits at depth 4,
// so rows end inside a byte.
constexpr int kW = 5, kH = 3;

// The test picture: every pixel a different colour, alpha falling from left to right.
uint8_t channel(int x, int y, int c) {
    static const int step[4] = {50, 80, 30, 60};
    if (c == 3) return uint8_t(255 - x * 60);
    return uint8_t((x * step[c] + y * 90 + c * 40) % 256);
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    // libpng may call this many times for one picture, with the string that png_set_write_fn was
    // given as its io pointer. The bytes are appended by length because they can include zeros.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

struct PngCase {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
    bool keyed = false;  // a gray or RGB picture whose top left colour is listed as transparent
};

// The test picture written in the case's format; the RGBA it must decode to goes to want.
std::string writePng(const PngCase& c, std::vector<uint8_t>* want) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point. The empty string returned then fails
    // the check for bytes before the colour type test decodes anything.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &bytes, appendBytes, nullptr);
    png_set_IHDR(png, info, kW, kH, c.depth, c.colorType,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const bool palette = c.colorType == PNG_COLOR_TYPE_PALETTE;
    // The colour type is a set of bits. A palette picture carries the colour bit too, so it does
    // not count as gray here.
    const bool gray = (c.colorType & PNG_COLOR_MASK_COLOR) == 0;
    const bool alpha = (c.colorType & PNG_COLOR_MASK_ALPHA) != 0;
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    png_color_16 key{};
    // Below 8 bits a gray sample is packed by libpng from a byte of its own.
    const int bytesPerSample = c.depth < 8 ? 1 : c.depth / 8;
    // The largest sample value: 3 at 2 bits, 15 at 4 and 255 at 8. It stays 255 at 16 bits,
    // because such a sample is written as two equal bytes.
    const int top = (1 << std::min(c.depth, 8)) - 1;
    const int samples = palette ? 1 : (gray ? 1 : 3) + (alpha ? 1 : 0);
    std::vector<png_byte> rows(size_t(kW) * kH * samples * bytesPerSample);
    want->clear();
    size_t at = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t rgba[4] = {channel(x, y, 0), channel(x, y, 1), channel(x, y, 2), 255};
            // A gray sample of fewer bits comes back scaled to the whole byte.
            if (gray) rgba[0] = uint8_t(rgba[0] * top / 255 * 255 / top);
            // The gray that want receives is already rounded to the depth: 90 at 2 bits becomes 90
            // * 3 / 255 = 1, and 1 * 255 / 3 = 85. At 8 and 16 bits it is unchanged.
            if (gray) rgba[1] = rgba[2] = rgba[0];
            if (alpha || palette) rgba[3] = channel(x, y, 3);
            if (c.keyed) {
                if (x == 0 && y == 0) {
                    key.gray = key.red = png_uint_16(rgba[0] * top / 255);
                    key.green = rgba[1];
                    key.blue = rgba[2];
                }
                // Just the top left pixel turns clear. That holds because no other pixel of the
                // picture has its colour; a repeat would decode as transparent too.
                rgba[3] = x == 0 && y == 0 ? 0 : 255;
            }
            want->insert(want->end(), rgba, rgba + 4);
            if (palette) {
                colours.push_back({rgba[0], rgba[1], rgba[2]});
                alphas.push_back(rgba[3]);
                // Every pixel gets a palette entry of its own, so its index is the number of
                // entries so far less one, 0 to 14 for the 15 pixels.
                rows[at++] = png_byte(colours.size() - 1);
                continue;
            }
            const int channels[4] = {0, 1, 2, 3};
            for (int s = 0; s < samples; ++s) {
                // Maps a sample to its place in rgba: the second sample of a gray picture is the
                // alpha at 3, while RGB and RGBA read straight through.
                const int ch = gray ? (s == 0 ? 0 : 3) : channels[s];
                // A 16-bit sample repeats its byte, so it scales back to exactly that byte.
                for (int b = 0; b < bytesPerSample; ++b)
                    rows[at++] = png_byte(rgba[ch] * top / 255);
            }
        }
    if (palette) {
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
        png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    }
    if (c.keyed) png_set_tRNS(png, info, nullptr, 0, &key);
    // Writes the chunks that come before the pixels, so the palette and the transparency must be
    // set by now.
    png_write_info(png, info);
    // Below 8 bits the rows hold one byte a pixel; without packing, libpng would take those bytes
    // as bits already packed.
    if (c.depth < 8) png_set_packing(png);
    // png_write_image needs all rows at once, since an interlaced picture is written in several
    // passes over them.
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kH; ++y)
        pointers.push_back(rows.data() + size_t(y) * kW * samples * bytesPerSample);
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

TEST(PictureDecode, PngOfEveryColourTypeGivesItsRgba) {
    const PngCase cases[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"gray", PNG_COLOR_TYPE_GRAY, 8, false},
        {"gray with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false},
        {"rgba, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        {"rgb, interlaced", PNG_COLOR_TYPE_RGB, 8, true},
        {"gray, 2 bits", PNG_COLOR_TYPE_GRAY, 2, false},
        {"gray, 4 bits, interlaced", PNG_COLOR_TYPE_GRAY, 4, true},
        {"gray with alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false},
        {"gray with a transparent colour", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"palette, interlaced", PNG_COLOR_TYPE_PALETTE, 8, true},
    };
    for (const PngCase& c : cases) {
        std::vector<uint8_t> want;
        const std::string bytes = writePng(c, &want);
        ASSERT_FALSE(bytes.empty()) << c.name;
        ASSERT_TRUE(eng::looksLikePng(bytes)) << c.name;
        eng::Image image;
        ASSERT_TRUE(eng::decodePng(bytes, c.name, &image)) << c.name;
        EXPECT_EQ(image.width(), kW) << c.name;
        EXPECT_EQ(image.height(), kH) << c.name;
        EXPECT_EQ(image.pixels(), want) << c.name;
    }
}

// A JPEG of flat blocks, written by libjpeg at full quality.
std::string writeJpeg(int width, int height, J_COLOR_SPACE space, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // errors. The standard one ends the process on a fatal error, so this helper has no failure
    // result of its own.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer and replaces it as it grows. buffer and size are final only
    // after jpeg_finish_compress, and freeing the memory is left to the caller.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = space == JCS_GRAYSCALE ? 1 : 3;
    info.in_color_space = space;
    // Chooses the settings from in_color_space, so that field has to be set first; quality and
    // progression then change these defaults.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        // The upper half is (200, 130, 60) and the lower half (40, 130, 220); a gray picture has
        // just the first value of each.
        const bool top = info.next_scanline < JDIMENSION(height / 2);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < info.input_components; ++c)
                row[size_t(x) * info.input_components + c] =
                    (unsigned char)(top ? 200 - 70 * c : 40 + 90 * c);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

TEST(PictureDecode, JpegGivesItsColoursOpaque) {
    struct Case {
        const char* name;
        J_COLOR_SPACE space;
        bool progressive;
    } cases[] = {
        {"colour", JCS_RGB, false},
        {"colour, progressive", JCS_RGB, true},
        {"gray", JCS_GRAYSCALE, false},
    };
    for (const Case& c : cases) {
        const std::string bytes = writeJpeg(32, 16, c.space, c.progressive);
        ASSERT_TRUE(eng::looksLikeJpeg(bytes)) << c.name;
        eng::Image image;
        ASSERT_TRUE(eng::decodeJpeg(bytes, c.name, &image)) << c.name;
        ASSERT_EQ(image.width(), 32) << c.name;
        ASSERT_EQ(image.height(), 16) << c.name;
        const bool gray = c.space == JCS_GRAYSCALE;
        // Rows 2 and 13 lie away from the colour change at row 8, where JPEG can blur the edge.
        // The tolerance of 4 allows for what lossy coding shifts.
        for (int y : {2, 13}) {
            const uint32_t p = image.pixelRGBA(16, y);
            for (int ch = 0; ch < 3; ++ch) {
                const int want = y < 8 ? 200 - 70 * (gray ? 0 : ch) : 40 + 90 * (gray ? 0 : ch);
                // pixelRGBA keeps red in the highest byte and alpha in the lowest, so channel 0 is
                // shifted down by 24 and channel 2 by 8.
                const int got = int((p >> (24 - 8 * ch)) & 0xff);
                EXPECT_NEAR(got, want, 4) << c.name << " row " << y << " channel " << ch;
            }
            EXPECT_EQ(p & 0xff, 255u) << c.name;
        }
    }
}

// A PNG header (signature and IHDR) of any size: libpng reads the size before any pixel.
std::string pngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> want;
    std::string bytes = writePng({"small", PNG_COLOR_TYPE_RGB, 8, false}, &want);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (24 - 8 * i)) & 0xff);
    };
    // The signature takes 8 bytes and the chunk's length and type 4 each, so the width is at 16
    // and the height at 20, highest byte first. The 13 data bytes end at 28, which puts the check
    // sum at 29, taken over the 17 bytes from 12. It has to be computed last, or the header would
    // fail on its sum and not on its size.
    put32(16, width);
    put32(20, height);
    // The chunk's check sum covers its type and data.
    put32(29, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17)));
    return bytes;
}

TEST(PictureDecode, BrokenForeignAndOversizedFilesGiveNoPicture) {
    std::vector<uint8_t> want;
    const std::string png = writePng({"rgb", PNG_COLOR_TYPE_RGB, 8, false}, &want);
    const std::string jpeg = writeJpeg(32, 16, JCS_RGB, false);
    struct Case {
        const char* name;
        std::string bytes;
        bool png;
    } cases[] = {
        {"png cut in its pixels", png.substr(0, png.size() - 20), true},
        {"png cut in its header", png.substr(0, 20), true},
        {"png wider than any window", pngHeader(100000, 2), true},
        {"png of a billion pixels", pngHeader(40000, 40000), true},
        {"png of no pixels", pngHeader(0, 5), true},
        {"jpeg cut in its header", jpeg.substr(0, 40), false},
        {"jpeg signature then noise", std::string("\xff\xd8\xff") + std::string(200, '\x7f'),
         false},
    };
    for (const Case& c : cases) {
        eng::Image image;
        testing::internal::CaptureStderr();
        const bool decoded = c.png ? eng::decodePng(c.bytes, "pic", &image)
                                   : eng::decodeJpeg(c.bytes, "pic", &image);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(decoded) << c.name;
        EXPECT_EQ(image.width(), 0) << c.name;
        EXPECT_TRUE(image.pixels().empty()) << c.name;
        EXPECT_NE(said.find("picture pic"), std::string::npos) << c.name << ": " << said;
    }
    EXPECT_FALSE(eng::looksLikePng("GIF89a......"));
    EXPECT_FALSE(eng::looksLikeJpeg("GIF89a......"));
}

// Where a JPEG's entropy-coded data of its first scan starts (just after its SOS segment), and
// where its last scan starts (the SOS marker itself).
size_t firstScanData(const std::string& jpeg) {
    const size_t sos = jpeg.find("\xff\xda");
    if (sos == std::string::npos) return 0;
    // The two length bytes, highest first, count themselves but not the marker, so the data starts
    // at sos + 2 + length. With three colours the length is 12 and the data starts 14 bytes after
    // the marker.
    const size_t length = size_t(uint8_t(jpeg[sos + 2])) << 8 | uint8_t(jpeg[sos + 3]);
    return sos + 2 + length;
}
size_t lastScan(const std::string& jpeg) {
    // Searching from the back works because inside coded pixel data an 0xff byte is followed by
    // 0x00 or a restart marker, so pixels cannot pass for a SOS marker.
    return jpeg.rfind("\xff\xda");
}

// A cut file says so in a line naming it. A PNG gives no picture; a JPEG shows what decoded
// (libjpeg paints the rows past the cut grey) unless nothing did. A JPEG damaged otherwise is
// shown with a line too; a whole one says nothing.
TEST(PictureDecode, TruncatedAndDamagedFilesSaySo) {
    std::vector<uint8_t> want;
    const std::string png = writePng({"rgb", PNG_COLOR_TYPE_RGB, 8, false}, &want);
    const std::string jpeg = writeJpeg(32, 64, JCS_RGB, false);
    const std::string progressive = writeJpeg(32, 64, JCS_RGB, true);
    // end leaves off the two bytes of the end marker, so data to end is the coded pixel data of
    // the plain JPEG. The asserts below make sure a scan was found and is long enough for a cut
    // half way to fall inside it.
    const size_t sos = lastScan(jpeg), data = firstScanData(jpeg), end = jpeg.size() - 2;
    ASSERT_GT(data, 0u);
    ASSERT_LT(data + 40, end);
    // 33 bytes are the signature (8) and the whole IHDR chunk (25). The IEND chunk is the last 12
    // bytes, so dropping 12 loses just that, while dropping 20 also takes the check sum and the
    // last 4 data bytes of the pixel chunk. A progressive file cut in its last scan still has the
    // earlier passes over the whole picture, so its lower rows keep their colour.
    struct Case {
        const char* name;
        std::string bytes;
        bool png;
        const char* line;  // what the line says after "picture NAME ", "" for no line
        bool decoded;
        bool bottomGrey;  // the lower rows lay past the cut
    } cases[] = {
        {"png cut in its signature", png.substr(0, 6), true, "is truncated", false, false},
        {"png cut after its header", png.substr(0, 33), true, "is truncated", false, false},
        {"png cut in its pixels", png.substr(0, png.size() - 20), true, "is truncated", false,
         false},
        {"png without its end", png.substr(0, png.size() - 12), true, "is truncated", false, false},
        {"jpeg cut in its tables", jpeg.substr(0, data / 2), false, "is truncated", false, false},
        {"jpeg cut before its pixels", jpeg.substr(0, data), false, "is truncated", false, false},
        {"jpeg cut half way", jpeg.substr(0, data + (end - data) / 2), false, "is truncated", true,
         true},
        {"jpeg without its end marker", jpeg.substr(0, end), false, "is truncated", true, false},
        {"progressive jpeg cut in its first scan",
         progressive.substr(0, firstScanData(progressive) + 2), false, "is truncated", false,
         false},
        {"progressive jpeg cut in its last scan", progressive.substr(0, lastScan(progressive) + 12),
         false, "is truncated", true, false},
        {"jpeg with junk before its scan", jpeg.substr(0, sos) + "\x12\x34" + jpeg.substr(sos),
         false, "is a damaged JPEG", true, false},
        {"whole jpeg", jpeg, false, "", true, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.png ? "cut.png" : "cut.jpg");
        eng::Image image;
        testing::internal::CaptureStderr();
        const bool decoded =
            c.png ? eng::decodePng(c.bytes, name, &image) : eng::decodeJpeg(c.bytes, name, &image);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.line[0]) {
            EXPECT_NE(said.find("picture " + name + " " + c.line), std::string::npos)
                << c.name << ": " << said;
            // One line break means one line: the cause must not be reported twice, nor be joined
            // by a message from the library.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
        } else {
            EXPECT_EQ(said, "") << c.name;
        }
        EXPECT_EQ(decoded, c.decoded) << c.name;
        // The mismatch is already reported, and the checks below rely on the expected outcome.
        if (decoded != c.decoded) continue;
        if (!c.decoded) {
            EXPECT_TRUE(image.pixels().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(image.width(), 32) << c.name;
        ASSERT_EQ(image.height(), 64) << c.name;
        const uint32_t top = image.pixelRGBA(16, 2), bottom = image.pixelRGBA(16, 61);
        EXPECT_NEAR(int(top >> 24), 200, 4) << c.name;
        EXPECT_NEAR(int((top >> 8) & 0xff), 60, 4) << c.name;
        for (int ch = 0; ch < 3; ++ch) {
            const int got = int((bottom >> (24 - 8 * ch)) & 0xff);
            // Rows past the cut are 128 in each channel; otherwise row 61 shows the lower half's
            // own 40, 130 and 220.
            EXPECT_NEAR(got, c.bottomGrey ? 128 : 40 + 90 * ch, 4) << c.name << " channel " << ch;
        }
    }
}

}  // namespace
