/*
 * Encodes mono float samples as Ogg Vorbis and writes them to a stdio file. encode() feeds the
 * analyser in blocks, drain() turns finished blocks into packets, and writePages() moves the pages
 * made of them to disk. Once the encoder is set up, a failure clears ok, which skips the remaining
 * steps but still runs the cleanup.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// Good enough for synthesised effects and a tune played on tablet speakers; transparent on
// headphones at this sample rate.
constexpr float kQuality = 0.3f;
constexpr int kBlock = 1024;

// Masking the top bit keeps the result a non-negative int. Reading the name as unsigned char gives
// the same hash whether plain char is signed or not.
int serialFor(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return int(h & 0x7fffffff);
}

// Without flush, libogg hands out a page only when enough data has gathered; with flush it gives
// up what is left, even as a short page.
bool writePages(ogg_stream_state& stream, FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, size_t(page.header_len), out) != size_t(page.header_len) ||
            std::fwrite(page.body, 1, size_t(page.body_len), out) != size_t(page.body_len))
            return false;
    }
    return true;
}

// Hands the analysed blocks to the stream and writes the full pages.
bool drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, FILE* out) {
    // The analyser looks ahead, so one write may yield no block or several; both loops run until
    // nothing is ready.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        if (vorbis_analysis(&block, nullptr) != 0 || vorbis_bitrate_addblock(&block) != 0)
            return false;
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            if (!writePages(stream, out, false)) return false;
        }
    }
    return true;
}

bool encode(const Sound& sound, const std::string& name, FILE* out) {
    vorbis_info info;
    vorbis_info_init(&info);
    // On failure only info has been set up, so it alone is cleared.
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, kQuality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", sound.requested.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serialFor(name));

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // Vorbis fixes this order: identification, comments, codebooks.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The headers stand on pages of their own, as decoders expect.
    bool ok = writePages(stream, out, true);

    // 2500 samples go in as 1024, 1024 and 452. With no samples the loop is skipped and the stream
    // is still ended properly.
    for (size_t at = 0; ok && at < sound.samples.size(); at += kBlock) {
        const size_t n = std::min<size_t>(kBlock, sound.samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (size_t i = 0; i < n; ++i)
            buffer[0][i] = std::clamp(sound.samples[at + i], -1.0f, 1.0f);
        ok = vorbis_analysis_wrote(&dsp, int(n)) == 0 && drain(dsp, block, stream, out);
    }
    // The end of the stream, and its last page.
    ok = ok && vorbis_analysis_wrote(&dsp, 0) == 0 && drain(dsp, block, stream, out) &&
         writePages(stream, out, true);

    // Torn down in reverse order of set-up, because the block refers to dsp and dsp to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

}  // namespace

bool writeOgg(const Sound& sound, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool written = encode(sound, sound.file, out);
    // The file is closed whether or not the encoding worked, and both results count.
    return std::fclose(out) == 0 && written;
}
