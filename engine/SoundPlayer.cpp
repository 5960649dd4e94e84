/*
 * Turns sound requests made by file name into calls on a backend, after resolving the name to a
 * package path. The backend is never null: a silent one stands in until setBackend brings another.
 * Volumes, the last music and the names brought ahead are kept here as well, so that a backend
 * arriving late can be given them. Effect ids are checked against a generation counter per channel
 * before a stop reaches the backend.
 */
#include "SoundPlayer.h"

#include <algorithm>

#include "Director.h"
#include "Log.h"

namespace eng {

namespace {

// Ids are (generation << 8) | channel; this channel number stands for "no channel", for
// sounds that could not be played, so their ids never stop anything.
constexpr int kNoChannel = 255;

// Applied only on the way to the backend: a volume of 10.0 is stored and recorded as 10.0 but
// plays as 1.0.
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Its play result never becomes an id, because playEffect checks isSilent first and counts ids
// itself.
class SilentBackend : public SoundBackend {
  public:
    void preload(const std::string&) override {}
    int play(const std::string&, bool) override { return -1; }
    void stopChannel(int) override {}
    void stopAllChannels() override {}
    bool channelPlaying(int) const override { return false; }
    void playMusic(const std::string&, bool) override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    bool isSilent() const override { return true; }
};

}  // namespace

std::unique_ptr<SoundBackend> makeSilentSoundBackend() {
    return std::make_unique<SilentBackend>();
}

// One counter for each value of an id's low byte, 0 to 255, so kNoChannel has a slot too and can
// be indexed like a channel.
SoundPlayer::SoundPlayer() : backend_(makeSilentSoundBackend()), generation_(kNoChannel + 1, 0) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::setBackend(std::unique_ptr<SoundBackend> backend) {
    backend_ = backend ? std::move(backend) : makeSilentSoundBackend();
    // The volumes go first, so music resumed below starts at the level already asked for. Music
    // that does not loop is not started again.
    backend_->setMusicVolume(clamp01(musicVolume_));
    backend_->setEffectsVolume(clamp01(effectsVolume_));
    // A looping music asked for before this backend came goes on playing on it.
    if (music_ && music_->loop) {
        const std::string path = resolve(music_->file);
        if (!path.empty()) backend_->playMusic(path, true);
    }
    // The sound device opens after the first frame: the sounds wanted ahead by then are decoded
    // on it, not at the next scene change.
    preloadAhead();
}

// Recording is switched back on as well, and silent ids count from 1 again. Forgetting the music
// keeps the next setBackend from resuming it.
void SoundPlayer::reset() {
    backend_ = makeSilentSoundBackend();
    events_.clear();
    keepEvents_ = true;
    music_.reset();
    ahead_.clear();
    std::fill(generation_.begin(), generation_.end(), 0u);
    nextSilentId_ = 1;
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
}

void SoundPlayer::reportMissing(const std::string& fileName) const {
    if (Director::instance().fileUtils().firstReportOfMissing("sound", fileName))
        warn("sound %s is not in the package; it stays silent", fileName.c_str());
}

std::string SoundPlayer::resolve(const std::string& fileName) const {
    const FileUtils& files = Director::instance().fileUtils();
    const std::string exact = files.fullPathForFilename(fileName);
    if (exact.empty()) return std::string();
    if (files.isFileExist(exact)) return exact;
    // The package keeps our own encodings under the requested stem.
    const size_t slash = fileName.rfind('/');
    const size_t dot = fileName.rfind('.');
    // A dot counts only after the last slash: "a.b/hit.m4a" gives "a.b/hit", while "a.b/hit" is
    // kept whole.
    const std::string stem =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            ? fileName.substr(0, dot)
            : fileName;
    // The order decides when several encodings share a stem: .ogg wins over .wav, and .wav over
    // .mp3.
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        const std::string candidate = files.fullPathForFilename(stem + ext);
        if (files.isFileExist(candidate)) return candidate;
    }
    return std::string();
}

void SoundPlayer::preloadEffect(const std::string& fileName) {
    note({"preload", fileName, false, 0, 0.0f});
    const std::string path = resolve(fileName);
    if (path.empty()) {
        reportMissing(fileName);
        return;
    }
    backend_->preload(path);
}

void SoundPlayer::bringAhead(const std::vector<std::string>& fileNames) {
    ahead_ = fileNames;
    preloadAhead();
}

void SoundPlayer::preloadAhead() {
    for (const std::string& fileName : ahead_) {
        const std::string path = resolve(fileName);
        if (!path.empty()) backend_->preload(path);
    }
}

uint32_t SoundPlayer::playEffect(const std::string& fileName, bool loop) {
    const std::string path = resolve(fileName);
    if (path.empty()) reportMissing(fileName);
    uint32_t id = 0;
    if (backend_->isSilent()) {
        id = nextSilentId_++;
    } else {
        int channel = path.empty() ? -1 : backend_->play(path, loop);
        // A failed play and a channel number too large for the id's low byte both end up as
        // kNoChannel, which stopEffect ignores.
        if (channel < 0 || channel >= kNoChannel) channel = kNoChannel;
        // Incrementing first makes the first generation 1. The first sound on channel 3 gets (1 <<
        // 8) | 3 = 259, the next one there 515.
        const uint32_t gen = ++generation_[static_cast<size_t>(channel)];
        id = (gen << 8) | static_cast<uint32_t>(channel);
    }
    note({"play", fileName, loop, id, 0.0f});
    return id;
}

void SoundPlayer::stopEffect(uint32_t id) {
    note({"stop", "", false, id, 0.0f});
    if (backend_->isSilent()) return;
    const uint32_t channel = id & 0xffu;
    // Id 259 splits into channel 3 and generation 1; once channel 3 has moved on to generation 2,
    // the id no longer matches and nothing is stopped.
    const uint32_t gen = id >> 8;
    // A stale id names a channel that plays a newer sound by now: leave that one alone.
    if (channel >= kNoChannel || gen == 0 || generation_[channel] != gen) return;
    backend_->stopChannel(static_cast<int>(channel));
}

void SoundPlayer::stopAllEffects() {
    note({"stop_all", "", false, 0, 0.0f});
    backend_->stopAllChannels();
}

void SoundPlayer::playBackgroundMusic(const std::string& fileName, bool loop) {
    SoundEvent e{"music", fileName, loop, 0, 0.0f};
    note(e);
    // Remembered before the lookup and whatever the backend does, so looping music requested under
    // the silent backend can start in setBackend.
    music_ = e;
    const std::string path = resolve(fileName);
    // Returning here leaves the backend uncalled, so music it already plays is not interrupted by
    // a missing file.
    if (path.empty()) {
        reportMissing(fileName);
        return;
    }
    backend_->playMusic(path, loop);
}

void SoundPlayer::setBackgroundMusicVolume(float v) {
    note({"music_volume", "", false, 0, v});
    musicVolume_ = v;
    backend_->setMusicVolume(clamp01(v));
}

void SoundPlayer::setEffectsVolume(float v) {
    note({"effects_volume", "", false, 0, v});
    effectsVolume_ = v;
    backend_->setEffectsVolume(clamp01(v));
}

}  // namespace eng
