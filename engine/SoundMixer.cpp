#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "Log.h"
#include "SoundPlayer.h"

namespace eng {

namespace {

int mixerVolume(float volume01) {
    return int(std::lround(std::clamp(volume01, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL2_mixer on the default audio device: effects on 32 channels, one music stream.
class MixerSoundBackend : public SoundBackend {
  public:
    MixerSoundBackend() = default;
    ~MixerSoundBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& entry : chunks_)
            if (entry.second) Mix_FreeChunk(entry.second);
        if (music_) Mix_FreeMusic(music_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preload(const std::string& path) override { chunk(path); }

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
    Mix_Chunk* chunk(const std::string& path) {
        auto found = chunks_.find(path);
        if (found != chunks_.end()) return found->second;
        // A file that failed stays failed: package files do not appear during a run.
        Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (!c) warn("cannot load sound %s: %s", path.c_str(), SDL_GetError());
        chunks_[path] = c;
        return c;
    }

    std::map<std::string, Mix_Chunk*> chunks_;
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
    return std::make_unique<MixerSoundBackend>();
}

}  // namespace eng
