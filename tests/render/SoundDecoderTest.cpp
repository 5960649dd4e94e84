// Sounds decoded ahead into the audio device's format: the package's Ogg Vorbis and a WAV come
// out at the device's rate and channels with the source's samples, hostile files give an
// error and no samples, and the loader hands out what it decoded on its worker.
#include <sys/stat.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "RenderTest.h"
#include "engine/SoundDecoder.h"
#include "engine/SoundLoader.h"
#include "tests/render/MonoWav.h"

namespace {

// SDL's sample formats, little-endian as on every machine the game runs on.
constexpr uint16_t kS16 = 0x8010;
constexpr uint16_t kF32 = 0x8120;

const std::string kPackage = FANGCOIF_RESOURCES_DIR;

std::vector<int16_t> asS16(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

// libvorbisfile's own 16-bit decoding of a file, with its rate and channels.
std::vector<int16_t> vorbisSamples(const std::string& path, long* rate, int* channels) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return {};
    *rate = ov_info(&file, -1)->rate;
    *channels = ov_info(&file, -1)->channels;
    std::vector<uint8_t> bytes;
    char buffer[8192];
    int section = 0;
    long got;
    while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    ov_clear(&file);
    return got < 0 ? std::vector<int16_t>() : asS16(bytes);
}

int peakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// A mono 16-bit WAV of a 440 Hz tone at rate.
bool writeWav(const std::string& path, uint32_t rate, uint32_t count) {
    std::vector<int16_t> samples(count);
    for (uint32_t i = 0; i < count; ++i)
        samples[i] = int16_t(std::lround(12000 * std::sin(i * 2 * M_PI * 440 / rate)));
    return writeMonoWav(path, rate, samples);
}

TEST(SoundDecoder, AnOggInItsOwnFormatIsExactlyWhatVorbisDecodes) {
    const std::string path = kPackage + "/Shower.ogg";
    long rate = 0;
    int channels = 0;
    const std::vector<int16_t> expected = vorbisSamples(path, &rate, &channels);
    ASSERT_FALSE(expected.empty());
    const eng::DecodedSound sound = eng::decodeSoundFile(path, {int(rate), kS16, channels});
    ASSERT_TRUE(sound.ok()) << sound.error;
    EXPECT_TRUE(asS16(sound.samples) == expected);
}

// The device the game opens: 44.1 kHz stereo. Every frame carries the mono source on both
// channels, the length follows the rate, and the loudness stays the source's.
TEST(SoundDecoder, EveryPackagedEffectReachesTheDeviceRateOnBothChannels) {
    int decoded = 0;
    for (const char* name : {"Shower", "BtnpressSound", "Happy_cat", "HairDryer", "other button"}) {
        SCOPED_TRACE(name);
        const std::string path = kPackage + "/" + name + ".ogg";
        long rate = 0;
        int channels = 0;
        const std::vector<int16_t> source = vorbisSamples(path, &rate, &channels);
        ASSERT_FALSE(source.empty());
        ASSERT_EQ(channels, 1);
        const eng::DecodedSound sound = eng::decodeSoundFile(path, {44100, kS16, 2});
        ASSERT_TRUE(sound.ok()) << sound.error;
        const std::vector<int16_t> out = asS16(sound.samples);
        ASSERT_EQ(out.size() % 2, 0u);
        const double frames = double(out.size() / 2);
        const double expectedFrames = double(source.size()) * 44100.0 / double(rate);
        EXPECT_NEAR(frames, expectedFrames, expectedFrames * 0.01 + 64);
        bool same = true;
        for (size_t i = 0; i + 1 < out.size(); i += 2) same = same && out[i] == out[i + 1];
        EXPECT_TRUE(same) << "the two channels differ";
        EXPECT_NEAR(peakOf(out), peakOf(source), peakOf(source) * 0.1 + 64);
        ++decoded;
    }
    EXPECT_EQ(decoded, 5);
}

TEST(SoundDecoder, AWavReachesAFloatDeviceOfAnotherRate) {
    const std::string path = rendertest::freshDir("sound-decoder") + "/tone.wav";
    ASSERT_TRUE(writeWav(path, 22050, 22050));
    const eng::DecodedSound sound = eng::decodeSoundFile(path, {48000, kF32, 2});
    ASSERT_TRUE(sound.ok()) << sound.error;
    std::vector<float> out(sound.samples.size() / 4);
    std::memcpy(out.data(), sound.samples.data(), out.size() * 4);
    EXPECT_NEAR(double(out.size() / 2), 48000.0, 48000 * 0.01);
    float peak = 0;
    for (float s : out) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_NEAR(peak, 12000.0f / 32768.0f, 0.03f);
}

TEST(SoundDecoder, HostileFilesGiveAnErrorAndNoSamples) {
    const std::string dir = rendertest::freshDir("sound-hostile");
    std::string ogg;
    {
        std::ifstream in(kPackage + "/Shower.ogg", std::ios::binary);
        ogg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(ogg.size(), 4096u);
    std::ofstream(dir + "/empty.ogg").close();
    std::ofstream(dir + "/garbage.ogg") << "this is not a sound at all";
    std::ofstream(dir + "/headers-only.ogg", std::ios::binary) << ogg.substr(0, 200);
    std::ofstream(dir + "/broken.wav") << "RIFF but not really";
    std::ofstream(dir + "/fake.ogg", std::ios::binary) << "OggS" << std::string(5000, '\x55');
    ASSERT_EQ(mkfifo((dir + "/fifo.ogg").c_str(), 0644), 0);
    ::mkdir((dir + "/folder.ogg").c_str(), 0755);
    for (const char* name : {"missing.ogg", "empty.ogg", "garbage.ogg", "headers-only.ogg",
                             "broken.wav", "fake.ogg", "fifo.ogg", "folder.ogg"}) {
        const eng::DecodedSound sound = eng::decodeSoundFile(dir + "/" + name, {44100, kS16, 2});
        EXPECT_FALSE(sound.ok()) << name;
        EXPECT_TRUE(sound.samples.empty()) << name;
    }
    // Cut off in the middle: what came before the cut, and no more than the whole.
    std::ofstream(dir + "/cut.ogg", std::ios::binary) << ogg.substr(0, ogg.size() / 2);
    const eng::DecodedSound cut = eng::decodeSoundFile(dir + "/cut.ogg", {44100, kS16, 2});
    const eng::DecodedSound whole =
        eng::decodeSoundFile(kPackage + "/Shower.ogg", {44100, kS16, 2});
    std::printf("cut file: %s, %zu of %zu bytes of samples\n",
                cut.ok() ? "decoded" : cut.error.c_str(), cut.samples.size(), whole.samples.size());
    EXPECT_LT(cut.samples.size(), whole.samples.size());
}

TEST(SoundLoader, HandsOutWhatItDecodedAheadAndDecodesTheRestWhenTaken) {
    const eng::DeviceFormat device{44100, kS16, 2};
    const char* const names[] = {"Shower", "Normal_cat", "Sad_cat", "Blow_cat", "CSC"};
    eng::SoundLoader loader(device);
    for (const char* name : names) loader.request(kPackage + "/" + name + ".ogg");
    // Asked for twice while waiting: decoded once, handed out once.
    loader.request(kPackage + "/Shower.ogg");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string path = kPackage + "/" + name + ".ogg";
        const eng::DecodedSound taken = loader.take(path);
        ASSERT_TRUE(taken.ok()) << taken.error;
        EXPECT_TRUE(taken.samples == eng::decodeSoundFile(path, device).samples);
    }
    // Never asked for, or taken already: decoded on the spot.
    const std::string other = kPackage + "/Scissor.ogg";
    EXPECT_TRUE(loader.take(other).samples == eng::decodeSoundFile(other, device).samples);
    EXPECT_FALSE(loader.take(kPackage + "/Shower.ogg").samples.empty());
    loader.request(kPackage + "/missing.ogg");
    EXPECT_FALSE(loader.take(kPackage + "/missing.ogg").ok());
}

TEST(SoundLoader, GoesAwayWithSoundsStillWaiting) {
    for (int round = 0; round < 20; ++round) {
        eng::SoundLoader loader({44100, kS16, 2});
        for (const char* name : {"Shower", "HairDryer", "Happy_cat", "Wierd_cat", "sprey"})
            loader.request(kPackage + "/" + name + ".ogg");
    }
}

}  // namespace
