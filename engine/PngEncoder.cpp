#include "PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "Threads.h"

namespace eng {

namespace {

// Bands below this many bytes of pixels are not worth a thread of their own.
constexpr size_t kMinBandBytes = 256u << 10;
constexpr unsigned kMaxBands = 4;

void putU32(std::string& out, uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

void putChunk(std::string& out, const char type[4], const char* data, size_t size) {
    putU32(out, uint32_t(size));
    const size_t start = out.size();
    out.append(type, 4);
    out.append(data, size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + start), uInt(size + 4));
    putU32(out, uint32_t(crc));
}

// One band of rows as raw deflate data, each row behind its filter byte (0, none). The last
// band ends the stream; the others end on a byte boundary with a sync flush, so the bands
// join into one stream.
struct Band {
    const uint8_t* rows = nullptr;
    size_t rowBytes = 0;
    int rowCount = 0;
    bool last = false;
    std::string deflated;
    uLong adler = 1;
    size_t rawBytes = 0;
    bool ok = false;
};

void compressBand(Band& band) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const size_t raw = (band.rowBytes + 1) * size_t(band.rowCount);
    band.rawBytes = raw;
    band.deflated.resize(deflateBound(&z, uLong(raw)) + 16);
    z.next_out = reinterpret_cast<Bytef*>(&band.deflated[0]);
    z.avail_out = uInt(band.deflated.size());
    static const Bytef kNoFilter = 0;
    bool ok = true;
    for (int y = 0; y < band.rowCount && ok; ++y) {
        const Bytef* row = band.rows + size_t(y) * band.rowBytes;
        band.adler = adler32(band.adler, &kNoFilter, 1);
        band.adler = adler32(band.adler, row, uInt(band.rowBytes));
        z.next_in = const_cast<Bytef*>(&kNoFilter);
        z.avail_in = 1;
        ok = deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0;
        z.next_in = const_cast<Bytef*>(row);
        z.avail_in = uInt(band.rowBytes);
        ok = ok && deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0;
    }
    if (ok) {
        const int status = deflate(&z, band.last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = band.last ? status == Z_STREAM_END : status == Z_OK;
    }
    band.deflated.resize(z.total_out);
    deflateEnd(&z);
    band.ok = ok;
}

}  // namespace

std::string encodeRgbaPng(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return std::string();
    const size_t rowBytes = size_t(width) * 4;
    const size_t total = rowBytes * size_t(height);
    const unsigned hardware = kHasThreads ? std::max(1u, std::thread::hardware_concurrency()) : 1u;
    const unsigned bands = unsigned(std::clamp<size_t>(
        std::min<size_t>(total / kMinBandBytes, std::min(hardware, kMaxBands)), 1, size_t(height)));

    std::vector<Band> parts(bands);
    int row = 0;
    for (unsigned i = 0; i < bands; ++i) {
        const int rows = height / int(bands) + (int(i) < height % int(bands) ? 1 : 0);
        parts[i].rows = rgba + size_t(row) * rowBytes;
        parts[i].rowBytes = rowBytes;
        parts[i].rowCount = rows;
        parts[i].last = i + 1 == bands;
        row += rows;
    }
    std::vector<std::thread> workers;
    try {
        for (unsigned i = 1; i < bands; ++i) workers.emplace_back(compressBand, std::ref(parts[i]));
    } catch (const std::system_error&) {
        // No thread to spare: the remaining bands are compressed here.
    }
    compressBand(parts[0]);
    for (std::thread& t : workers) t.join();
    for (unsigned i = unsigned(workers.size()) + 1; i < bands; ++i) compressBand(parts[i]);

    std::string idat;
    idat.reserve(2 + 4 + [&] {
        size_t n = 0;
        for (const Band& b : parts) n += b.deflated.size();
        return n;
    }());
    idat.push_back(char(0x78));  // zlib header: deflate, 32 KB window, fastest level
    idat.push_back(char(0x01));
    uLong adler = 1;
    for (const Band& b : parts) {
        if (!b.ok) return std::string();
        idat += b.deflated;
        adler = adler32_combine(adler, b.adler, z_off_t(b.rawBytes));
    }
    putU32(idat, uint32_t(adler));

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putU32(header, uint32_t(width));
    putU32(header, uint32_t(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, flat
    putChunk(png, "IHDR", header.data(), header.size());
    // A chunk holds at most 2^31 - 1 bytes: a huge picture gets several.
    constexpr size_t kMaxChunk = 1u << 30;
    for (size_t at = 0; at < idat.size(); at += kMaxChunk)
        putChunk(png, "IDAT", idat.data() + at, std::min(kMaxChunk, idat.size() - at));
    putChunk(png, "IEND", "", 0);
    return png;
}

}  // namespace eng
