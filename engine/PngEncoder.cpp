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
constexpr unsigned kMaxBands = 8;
// A chunk holds at most 2^31 - 1 bytes: a huge picture gets several.
constexpr size_t kMaxChunk = 1u << 30;

void putU32(std::string& out, uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

// The chunk whose type and data are the last size + 4 bytes of out, behind its length: its CRC.
void endChunk(std::string& out, size_t size) {
    const uLong crc =
        crc32_z(crc32(0L, Z_NULL, 0),
                reinterpret_cast<const Bytef*>(out.data() + out.size() - size - 4), size + 4);
    putU32(out, uint32_t(crc));
}

void putChunk(std::string& out, const char type[4], const char* data, size_t size) {
    putU32(out, uint32_t(size));
    out.append(type, 4);
    out.append(data, size);
    endChunk(out, size);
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
    band.rawBytes = (band.rowBytes + 1) * size_t(band.rowCount);
    // Grown as needed: sized for the worst case, the buffer would be as big as the pixels, and
    // filling it would cost more than compressing a game's flat colours.
    band.deflated.resize(band.rawBytes / 8 + 1024);
    // Hands deflate what it holds with the given flush, growing the output as it fills.
    auto run = [&](int flush) {
        int status = Z_OK;
        for (;;) {
            if (z.total_out == band.deflated.size()) band.deflated.resize(band.deflated.size() * 2);
            z.next_out = reinterpret_cast<Bytef*>(&band.deflated[z.total_out]);
            z.avail_out = uInt(std::min<size_t>(band.deflated.size() - z.total_out, 1u << 30));
            status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) return false;
            if (z.avail_out != 0) break;
        }
        return flush == Z_FINISH ? status == Z_STREAM_END : z.avail_in == 0;
    };
    static const Bytef kNoFilter = 0;
    bool ok = true;
    for (int y = 0; y < band.rowCount && ok; ++y) {
        const Bytef* row = band.rows + size_t(y) * band.rowBytes;
        band.adler = adler32(band.adler, &kNoFilter, 1);
        band.adler = adler32_z(band.adler, row, band.rowBytes);
        z.next_in = const_cast<Bytef*>(&kNoFilter);
        z.avail_in = 1;
        ok = run(Z_NO_FLUSH);
        z.next_in = const_cast<Bytef*>(row);
        z.avail_in = uInt(band.rowBytes);
        ok = ok && run(Z_NO_FLUSH);
    }
    ok = ok && run(band.last ? Z_FINISH : Z_SYNC_FLUSH);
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

    size_t idatSize = 2 + 4;
    for (const Band& b : parts) {
        if (!b.ok) return std::string();
        idatSize += b.deflated.size();
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(8 + 25 + idatSize + 12 * (idatSize / kMaxChunk + 1) + 12);
    std::string header;
    putU32(header, uint32_t(width));
    putU32(header, uint32_t(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, flat
    putChunk(png, "IHDR", header.data(), header.size());

    // The zlib stream goes straight into the file's chunks.
    size_t chunkLeft = 0, chunkSize = 0, idatLeft = idatSize;
    auto put = [&](const char* data, size_t size) {
        while (size > 0) {
            if (chunkLeft == 0) {
                if (chunkSize > 0) endChunk(png, chunkSize);
                chunkSize = chunkLeft = std::min(kMaxChunk, idatLeft);
                putU32(png, uint32_t(chunkSize));
                png.append("IDAT", 4);
            }
            const size_t n = std::min(size, chunkLeft);
            png.append(data, n);
            data += n;
            size -= n;
            chunkLeft -= n;
            idatLeft -= n;
        }
    };
    put("\x78\x01", 2);  // zlib header: deflate, 32 KB window, fastest level
    uLong adler = 1;
    for (const Band& b : parts) {
        put(b.deflated.data(), b.deflated.size());
        adler = adler32_combine(adler, b.adler, z_off_t(b.rawBytes));
    }
    std::string tail;
    putU32(tail, uint32_t(adler));
    put(tail.data(), tail.size());
    endChunk(png, chunkSize);
    putChunk(png, "IEND", "", 0);
    return png;
}

}  // namespace eng
