#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "Log.h"
#include "SoundLoader.h"
#include "SoundPlayer.h"

namespace eng {

namespace {

int mixerVolume(float volume01) {
    return int(std::lround(std::clamp(volume01, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL2_mixer on the default audio device: effects on 32 channels, one music stream. Effects
// are decoded ahead by the loader in the device's format, so the mixer plays their samples as
// they are.
class MixerSoundBackend : public SoundBackend {
  public:
    explicit MixerSoundBackend(const DeviceFormat& device)
        : loader_(std::make_unique<SoundLoader>(device)) {}
    ~MixerSoundBackend() override {
        // No decoding goes on once the device closes.
        loader_.reset();
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // The chunks point into their samples, which go after them.
        for (auto& entry : effects_)
            if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
        if (music_) Mix_FreeMusic(music_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preload(const std::string& path) override {
        if (!effects_.count(path)) loader_->request(path);
    }

    int play(const std::string& path, bool loop) override {
        Mix_Chunk* c = chunk(path);
        if (!c) return -1;
        const int channel = Mix_PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
        if (channel < 0) {
            warn("cannot play %s: %s", path.c_str(), SDL_GetError());
            return -1;
        }
        Mix_Volume(channel, effectsVolume_);
        return channel;
    }

    void stopChannel(int channel) override {
        if (channel >= 0) Mix_HaltChannel(channel);
    }
    void stopAllChannels() override { Mix_HaltChannel(-1); }
    bool channelPlaying(int channel) const override {
        return channel >= 0 && channel < Mix_AllocateChannels(-1) && Mix_Playing(channel) != 0;
    }

    void playMusic(const std::string& path, bool loop) override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            warn("cannot load music %s: %s", path.c_str(), SDL_GetError());
            return;
        }
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
            warn("cannot play music %s: %s", path.c_str(), SDL_GetError());
        }
    }

    void setMusicVolume(float volume01) override { Mix_VolumeMusic(mixerVolume(volume01)); }
    void setEffectsVolume(float volume01) override {
        effectsVolume_ = mixerVolume(volume01);
        Mix_Volume(-1, effectsVolume_);
    }

  private:
    struct Effect {
        std::vector<uint8_t> samples;
        Mix_Chunk* chunk = nullptr;  // points into samples; null when the file did not decode
    };

    Mix_Chunk* chunk(const std::string& path) {
        auto found = effects_.find(path);
        if (found != effects_.end()) return found->second.chunk;
        // A file that failed stays failed: package files do not appear during a run.
        Effect& effect = effects_[path];
        DecodedSound sound = loader_->take(path);
        if (!sound.ok()) {
            warn("cannot load sound %s: %s", path.c_str(), sound.error.c_str());
            return nullptr;
        }
        effect.samples = std::move(sound.samples);
        effect.chunk = Mix_QuickLoad_RAW(effect.samples.data(), Uint32(effect.samples.size()));
        if (!effect.chunk) {
            warn("cannot load sound %s: %s", path.c_str(), SDL_GetError());
            effect.samples.clear();
        }
        return effect.chunk;
    }

    std::unique_ptr<SoundLoader> loader_;
    // Node-based, so a chunk's samples never move.
    std::map<std::string, Effect> effects_;
    Mix_Music* music_ = nullptr;
    int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace

std::unique_ptr<SoundBackend> makeMixerSoundBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn("no audio device: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 &&
        Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn("no audio device: %s", SDL_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    DeviceFormat device;
    int channels = 0;
    Mix_QuerySpec(&device.frequency, &device.format, &channels);
    device.channels = channels;
    return std::make_unique<MixerSoundBackend>(device);
}

}  // namespace eng
