// The desktop decodes Ogg Vorbis with libvorbisfile and WAV with SDL, then converts with SDL's
// audio converter; none of it touches the mixer, so this runs on a worker thread.
#ifndef __EMSCRIPTEN__
#include "SoundDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "RegularFile.h"

namespace eng {

namespace {

// A read cursor over a string it does not own, so the string has to outlive the decoder. The
// callbacks keep at between 0 and bytes->size(), both included.
struct Memory {
    const std::string* bytes;
    size_t at = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
    Memory& m = *static_cast<Memory*>(source);
    if (size == 0) return 0;
    // Only whole items are handed out: with 10 bytes left and items of 4, a request for 5 gives n
    // = 2 and leaves 2 bytes unread. The subtraction cannot wrap because at never passes the end.
    const size_t n = std::min(count, (m.bytes->size() - m.at) / size);
    std::memcpy(out, m.bytes->data() + m.at, n * size);
    m.at += n * size;
    return n;
}

// A target outside the string is refused with -1 and at stays where it was. The end itself is a
// valid position, from which the next read returns 0.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    Memory& m = *static_cast<Memory*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? ogg_int64_t(m.at)
                                                  : ogg_int64_t(m.bytes->size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(m.bytes->size())) return -1;
    m.at = size_t(to);
    return 0;
}

long tellMemory(void* source) {
    return long(static_cast<Memory*>(source)->at);
}

// Bytes of one sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4. A default
// DeviceFormat gives 0, which convert refuses before dividing by it.
size_t frameBytes(SDL_AudioFormat format, int channels) {
    return size_t(SDL_AUDIO_BITSIZE(format) / 8) * size_t(channels);
}

// Source samples in their own format, before the conversion to the device's.
struct Source {
    std::vector<uint8_t> samples;
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 0;
    int frequency = 0;
};

std::string decodeVorbis(const std::string& bytes, Source* out) {
    Memory memory{&bytes};
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    OggVorbis_File file;
    // The null close callback leaves the bytes with the caller. The closer comes only after a
    // successful open, since a failed one leaves nothing to clear, and it runs before memory goes
    // out of scope.
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return "not Ogg Vorbis";
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> closer(&file, ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 ||
        info->rate > 384000)
        return "an Ogg Vorbis stream of an unplayable shape";
    out->format = AUDIO_S16SYS;
    out->channels = info->channels;
    out->frequency = int(info->rate);
    // The last 2 is the bytes per sample: 44100 Hz stereo may reach 600 * 44100 * 2 * 2 =
    // 105,840,000 bytes. The largest shape let through above gives 3,686,400,000, which still fits
    // a 32-bit size_t.
    const size_t cap = size_t(kMaxSoundSeconds) * size_t(info->rate) * size_t(info->channels) * 2;
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    char buffer[16384];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples in the machine's byte order, to match AUDIO_S16SYS. A
        // call may return fewer bytes than the buffer holds, so the loop runs until 0.
        const long got = ov_read(&file, buffer, sizeof buffer, bigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream: the samples go on after it
        if (got < 0) return "a broken Ogg Vorbis stream";
        // One stream of one shape: a chained file that changes it is not a sound of ours.
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != out->channels || now->rate != info->rate)
            return "an Ogg Vorbis file whose streams differ";
        if (out->samples.size() + size_t(got) > cap) return "a sound too long";
        out->samples.insert(out->samples.end(), buffer, buffer + got);
    }
    return std::string();
}

std::string decodeWav(const std::string& bytes, Source* out) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return SDL_GetError();
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 has SDL close rw even when loading fails. The buffer is SDL's own allocation, so it is
    // copied and then given back with SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return SDL_GetError();
    out->format = spec.format;
    out->channels = spec.channels;
    out->frequency = spec.freq;
    out->samples.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return std::string();
}

std::string convert(const Source& source, const DeviceFormat& device, std::vector<uint8_t>* out) {
    const size_t from = frameBytes(source.format, source.channels);
    const size_t to = frameBytes(device.format, device.channels);
    if (from == 0 || to == 0 || device.frequency <= 0) return "no sample format to convert to";
    // With frames of 4 bytes, 10 bytes count as 10 / 4 * 4 = 8.
    const size_t whole = source.samples.size() / from * from;  // a cut-off last frame is dropped
    // WAV data meets its length limit here, as decodeWav sets none. At 44100 Hz that is 600 *
    // 44100 = 26,460,000 frames.
    if (source.frequency <= 0 || whole / from > size_t(kMaxSoundSeconds) * size_t(source.frequency))
        return "a sound too long";
    if (source.format == device.format && source.channels == device.channels &&
        source.frequency == device.frequency) {
        out->assign(source.samples.begin(), source.samples.begin() + ptrdiff_t(whole));
        return std::string();
    }
    // The whole sound in one conversion: a stream would keep back the resampler's last input.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, Uint8(source.channels), source.frequency,
                          device.format, Uint8(device.channels), device.frequency) < 0)
        return SDL_GetError();
    // SDL converts in place, so the buffer needs len_mult times the input, and the lengths in cvt
    // are ints. With len_mult 4 the input may be 536,870,911 bytes at most.
    if (cvt.len_mult < 1 || whole > size_t(INT32_MAX) / size_t(cvt.len_mult))
        return "a sound too long";
    out->resize(whole * size_t(cvt.len_mult));
    std::memcpy(out->data(), source.samples.data(), whole);
    cvt.buf = out->data();
    cvt.len = int(whole);
    if (SDL_ConvertAudio(&cvt) != 0) return SDL_GetError();
    // len_cvt is the number of bytes really produced, cut here to whole device frames.
    out->resize(size_t(cvt.len_cvt) / to * to);
    // The converter asks for room to spare; the sound keeps only its samples.
    out->shrink_to_fit();
    return std::string();
}

}  // namespace

// Each step runs only while the error is empty, so the first failure is the one reported. Samples
// are cleared on failure because convert may already have filled the vector.
DecodedSound decodeSoundFile(const std::string& path, const DeviceFormat& device) {
    DecodedSound sound;
    std::string bytes;
    const ReadResult read = readRegularFile(path, kMaxSoundFileBytes, &bytes);
    if (read != ReadResult::Ok) {
        sound.error = describe(read);
        return sound;
    }
    Source source;
    // The content picks the decoder, not the file extension. A file shorter than four bytes, even
    // an empty one, simply matches neither tag.
    if (bytes.compare(0, 4, "OggS") == 0)
        sound.error = decodeVorbis(bytes, &source);
    else if (bytes.compare(0, 4, "RIFF") == 0)
        sound.error = decodeWav(bytes, &source);
    else
        sound.error = "neither Ogg Vorbis nor WAV";
    if (sound.ok()) sound.error = convert(source, device, &sound.samples);
    if (sound.ok() && sound.samples.empty()) sound.error = "no samples";
    if (!sound.ok()) sound.samples.clear();
    return sound;
}

}  // namespace eng
#endif
