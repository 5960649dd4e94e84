#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "Log.h"
#include "MixerLibrary.h"
#include "SoundPlayer.h"

namespace eng {

namespace {

int mixerVolume(float volume01) {
    return int(std::lround(std::clamp(volume01, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL2_mixer on the default audio device: effects on 32 channels, one music stream.
class MixerSoundBackend : public SoundBackend {
  public:
    explicit MixerSoundBackend(std::unique_ptr<MixerLibrary> mixer) : mix_(std::move(mixer)) {}
    ~MixerSoundBackend() override {
        mix_->haltChannel(-1);
        mix_->haltMusic();
        for (auto& entry : chunks_)
            if (entry.second) mix_->freeChunk(entry.second);
        if (music_) mix_->freeMusic(music_);
        mix_->closeAudio();
        mix_->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preload(const std::string& path) override { chunk(path); }

    int play(const std::string& path, bool loop) override {
        Mix_Chunk* c = chunk(path);
        if (!c) return -1;
        const int channel = mix_->playChannelTimed(-1, c, loop ? -1 : 0, -1);
        if (channel < 0) {
            warn("cannot play %s: %s", path.c_str(), SDL_GetError());
            return -1;
        }
        mix_->volume(channel, effectsVolume_);
        return channel;
    }

    void stopChannel(int channel) override {
        if (channel >= 0) mix_->haltChannel(channel);
    }
    void stopAllChannels() override { mix_->haltChannel(-1); }
    bool channelPlaying(int channel) const override {
        return channel >= 0 && channel < mix_->allocateChannels(-1) && mix_->playing(channel) != 0;
    }

    void playMusic(const std::string& path, bool loop) override {
        mix_->haltMusic();
        if (music_) mix_->freeMusic(music_);
        music_ = mix_->loadMus(path.c_str());
        if (!music_) {
            warn("cannot load music %s: %s", path.c_str(), SDL_GetError());
            return;
        }
        if (mix_->playMusic(music_, loop ? -1 : 1) != 0) {
            warn("cannot play music %s: %s", path.c_str(), SDL_GetError());
        }
    }

    void setMusicVolume(float volume01) override { mix_->volumeMusic(mixerVolume(volume01)); }
    void setEffectsVolume(float volume01) override {
        effectsVolume_ = mixerVolume(volume01);
        mix_->volume(-1, effectsVolume_);
    }

  private:
    Mix_Chunk* chunk(const std::string& path) {
        auto found = chunks_.find(path);
        if (found != chunks_.end()) return found->second;
        // A file that failed stays failed: package files do not appear during a run.
        Mix_Chunk* c = mix_->loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (!c) warn("cannot load sound %s: %s", path.c_str(), SDL_GetError());
        chunks_[path] = c;
        return c;
    }

    std::unique_ptr<MixerLibrary> mix_;
    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace

std::unique_ptr<SoundBackend> makeMixerSoundBackend() {
    std::unique_ptr<MixerLibrary> mix = MixerLibrary::load();
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn("no audio device: %s", SDL_GetError());
        return nullptr;
    }
    mix->init(MIX_INIT_OGG);
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 &&
        mix->openAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn("no audio device: %s", SDL_GetError());
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->allocateChannels(32);
    return std::make_unique<MixerSoundBackend>(std::move(mix));
}

}  // namespace eng
