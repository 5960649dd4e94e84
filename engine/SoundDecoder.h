#pragma once
// A sound file turned into samples in the audio device's own format, so that the mixer only
// points at them: decoding and resampling happen wherever this runs (a worker thread), not
// when the sound is played.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The sample format of an open audio device (SDL's AUDIO_* values).
struct DeviceFormat {
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
};

struct DecodedSound {
    std::vector<uint8_t> samples;  // interleaved, in the device's format
    std::string error;             // why there are no samples; empty when decoded
    bool ok() const { return error.empty(); }
};

// Limits against a hostile file filling the memory: a packaged sound is a few kilobytes and a
// few seconds.
constexpr size_t kMaxSoundFileBytes = 64u << 20;
constexpr int kMaxSoundSeconds = 600;

// Decodes a WAV or Ogg Vorbis file (only a regular file) into the device's format. Safe to call
// on any thread; touches no state of the mixer.
DecodedSound decodeSoundFile(const std::string& path, const DeviceFormat& device);

}  // namespace eng
