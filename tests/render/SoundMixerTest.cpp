// The SDL2_mixer back end on SDL's dummy audio device: channels, loops, stops, missing files;
// and the package's sounds mixed on SDL's disk device, which records what it plays.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "RenderTest.h"
#include "engine/SoundPlayer.h"
#include "tests/render/MonoWav.h"

namespace {

// A mono 16-bit PCM WAV of a quiet tone.
bool writeWav(const std::string& path, int milliseconds) {
    const uint32_t rate = 22050, count = rate * milliseconds / 1000;
    std::vector<int16_t> samples(count);
    for (uint32_t i = 0; i < count; ++i) samples[i] = int16_t((i % 50) * 40 - 1000);
    return writeMonoWav(path, rate, samples);
}

class SoundMixer : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL's silent device: a test never plays through the speakers.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = rendertest::freshDir("mixer");
        ASSERT_TRUE(writeWav(dir_ + "/tone.wav", 2000));
        backend_ = eng::makeMixerSoundBackend();
        ASSERT_TRUE(backend_) << "the dummy audio device did not open";
    }
    std::string dir_;
    std::unique_ptr<eng::SoundBackend> backend_;
};

TEST_F(SoundMixer, PlaysOnChannelsThatStopByChannel) {
    const int once = backend_->play(dir_ + "/tone.wav", false);
    const int looping = backend_->play(dir_ + "/tone.wav", true);
    ASSERT_GE(once, 0);
    ASSERT_GE(looping, 0);
    EXPECT_NE(once, looping);
    EXPECT_TRUE(backend_->channelPlaying(once));
    EXPECT_TRUE(backend_->channelPlaying(looping));
    backend_->stopChannel(once);
    EXPECT_FALSE(backend_->channelPlaying(once));
    EXPECT_TRUE(backend_->channelPlaying(looping));
    backend_->stopAllChannels();
    EXPECT_FALSE(backend_->channelPlaying(looping));
    EXPECT_FALSE(backend_->channelPlaying(-1));
    EXPECT_FALSE(backend_->channelPlaying(1000));
}

TEST_F(SoundMixer, MissingOrBrokenFilesDoNotPlay) {
    std::ofstream(dir_ + "/broken.wav") << "RIFF but not really";
    for (const char* name : {"/missing.wav", "/broken.wav"}) {
        backend_->preload(dir_ + name);
        EXPECT_EQ(backend_->play(dir_ + name, false), -1) << name;
    }
    backend_->playMusic(dir_ + "/missing.ogg", true);
    backend_->playMusic(dir_ + "/tone.wav", true);
    backend_->setMusicVolume(0.5f);
    backend_->setEffectsVolume(2.0f);
    EXPECT_GE(backend_->play(dir_ + "/tone.wav", false), 0);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The largest magnitude of 16-bit little-endian samples, 0 to 32768.
int peakOf(const std::string& samples) {
    int peak = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        const int v =
            int16_t(uint16_t(uint8_t(samples[i])) | uint16_t(uint8_t(samples[i + 1])) << 8);
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

// The 16-bit samples of a packaged Ogg Vorbis sound, little-endian as the device writes them;
// empty when the file does not decode.
std::string oggSamples(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return std::string();
    std::string out;
    char buffer[8192];
    int section = 0;
    long got;
    while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
        out.append(buffer, size_t(got));
    if (got < 0) out.clear();
    ov_clear(&file);
    return out;
}

double dbfs(int peak) {
    return 20 * std::log10(std::max(peak, 1) / 32768.0);
}

// The title music and the package's two loudest effects started together at full volume, as
// when the cat's voice and the shower join the music in the bath, leave headroom: what the
// device plays stays below full scale, where the mixer would clip.
TEST(SoundMix, MusicAndTheTwoLoudestEffectsStayBelowFullScale) {
    const std::string package = FANGCOIF_RESOURCES_DIR;
    const std::string music = package + "/MainScreen Sound.ogg";
    ASSERT_FALSE(oggSamples(music).empty()) << music;
    std::vector<std::pair<int, std::string>> effects;  // peak, path
    for (const auto& entry : std::filesystem::directory_iterator(package)) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".ogg" || path == music) continue;
        const std::string samples = oggSamples(path);
        ASSERT_FALSE(samples.empty()) << path << " does not decode";
        effects.push_back({peakOf(samples), path});
    }
    ASSERT_GE(effects.size(), 10u);
    std::sort(effects.rbegin(), effects.rend());

    // SDL's disk device writes what it plays to a file, in the format the mixer opened (16-bit
    // stereo), a millisecond a buffer instead of the buffer's real time.
    const std::string recording = rendertest::freshDir("mix-headroom") + "/played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        std::unique_ptr<eng::SoundBackend> backend = eng::makeMixerSoundBackend();
        ASSERT_TRUE(backend) << "the disk audio device did not open";
        backend->setMusicVolume(1.0f);
        backend->setEffectsVolume(1.0f);
        backend->playMusic(music, true);
        const int first = backend->play(effects[0].second, false);
        const int second = backend->play(effects[1].second, false);
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((backend->channelPlaying(first) || backend->channelPlaying(second)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(backend->channelPlaying(first) || backend->channelPlaying(second));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::string played = fileBytes(recording);
    const double seconds = double(played.size()) / (44100 * 2 * 2);
    const int peak = peakOf(played);
    std::printf("music, %s and %s: %.1f s played, peak %.2f dBFS\n",
                std::filesystem::path(effects[0].second).filename().c_str(),
                std::filesystem::path(effects[1].second).filename().c_str(), seconds, dbfs(peak));
    ASSERT_GT(seconds, 0.5) << "the effects played for longer than this";
    EXPECT_GT(peak, 32768 / 8) << "the mix was heard";
    EXPECT_LT(peak, 32767) << "the mix reached full scale: " << dbfs(peak) << " dBFS";
}

// The package's sounds are Ogg Vorbis: the mixer decodes every one of them.
TEST_F(SoundMixer, PlaysEveryOggSoundOfThePackage) {
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FANGCOIF_RESOURCES_DIR)) {
        if (entry.path().extension() != ".ogg") continue;
        const int channel = backend_->play(entry.path().string(), false);
        EXPECT_GE(channel, 0) << entry.path();
        EXPECT_TRUE(backend_->channelPlaying(channel)) << entry.path();
        backend_->stopAllChannels();
        ++played;
    }
    EXPECT_GE(played, 14);
}

}  // namespace
