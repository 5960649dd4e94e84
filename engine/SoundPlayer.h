#pragma once
// Sound effects and one background music. Every request is recorded for the state dump while
// records are kept (script runs). Ids carry a generation, so stopping an old id never stops a
// newer sound that reuses its channel. Volumes: 0 is silent, 1.0 and above is full (the game
// uses 10.0 for full).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct SoundEvent {
    std::string
        op;  // "play", "stop", "stop_all", "preload", "music", "music_volume", "effects_volume"
    std::string file;
    bool loop = false;
    uint32_t id = 0;
    float value = 0.0f;
};

// What actually makes noise; the headless run uses a silent one.
class SoundBackend {
  public:
    virtual ~SoundBackend() = default;
    virtual void preload(const std::string& path) = 0;
    // Returns the channel used, or -1 when the sound could not be played.
    virtual int play(const std::string& path, bool loop) = 0;
    virtual void stopChannel(int channel) = 0;
    virtual void stopAllChannels() = 0;
    virtual bool channelPlaying(int channel) const = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void setMusicVolume(float volume01) = 0;
    virtual void setEffectsVolume(float volume01) = 0;
    // The silent backend hands out plain counting ids instead of channel ids.
    virtual bool isSilent() const { return false; }
};
std::unique_ptr<SoundBackend> makeSilentSoundBackend();
// SDL2_mixer on the default audio device; null when no device opens.
std::unique_ptr<SoundBackend> makeMixerSoundBackend();

class SoundPlayer {
  public:
    SoundPlayer();
    ~SoundPlayer();
    void setBackend(std::unique_ptr<SoundBackend> backend);
    // Back to the state of a new player: no events, no music, volumes 1.0, silent backend.
    void reset();
    // Package file lookup: "X.mp3" or "X.m4a" is served by the packaged file with the same stem
    // ("X.ogg", "X.wav", ...). Empty when nothing in the package matches.
    std::string resolve(const std::string& fileName) const;
    // Says once a run that the package lacks the sound.
    void reportMissing(const std::string& fileName) const;

    void preloadEffect(const std::string& fileName);
    // Has the backend decode the sounds ahead of the scenes that will preload them, unrecorded:
    // what a scene asks for itself is what its state shows. A name the package lacks is left
    // for the scene's own request to report. A backend set later decodes them too.
    void bringAhead(const std::vector<std::string>& fileNames);
    uint32_t playEffect(const std::string& fileName, bool loop = false);
    void stopEffect(uint32_t id);
    void stopAllEffects();
    void playBackgroundMusic(const std::string& fileName, bool loop);
    void setBackgroundMusicVolume(float v);
    void setEffectsVolume(float v);
    float backgroundMusicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // The music started last, if any.
    const std::optional<SoundEvent>& music() const { return music_; }
    const std::vector<SoundEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Off: requests are carried out but not recorded (windowed play).
    void setKeepEvents(bool on) { keepEvents_ = on; }

  private:
    struct Voice {
        uint32_t id = 0;
        int channel = -1;
    };
    // Hands the backend the sounds last brought ahead, unrecorded.
    void preloadAhead();
    void note(SoundEvent event) {
        if (keepEvents_) events_.push_back(std::move(event));
    }
    std::unique_ptr<SoundBackend> backend_;
    std::vector<SoundEvent> events_;
    bool keepEvents_ = true;
    std::optional<SoundEvent> music_;
    std::vector<std::string> ahead_;    // the sounds last brought ahead
    std::vector<uint32_t> generation_;  // per channel
    uint32_t nextSilentId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
