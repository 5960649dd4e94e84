// The SDL2_mixer back end on SDL's dummy audio device: channels, loops, stops, missing files.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RenderTest.h"
#include "engine/SoundPlayer.h"

namespace {

// A mono 16-bit PCM WAV of a quiet tone.
void writeWav(const std::string& path, int milliseconds) {
    const uint32_t rate = 22050, samples = rate * milliseconds / 1000, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t((i % 50) * 40 - 1000)));
}

class SoundMixer : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL's silent device: a test never plays through the speakers.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = rendertest::freshDir("mixer");
        writeWav(dir_ + "/tone.wav", 2000);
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
