#pragma once
// SDL2_mixer's functions, found when a sound device is first opened rather than when the program
// starts: the mixer brings a chain of codec libraries whose loading would otherwise delay every
// start, also of runs that never play a sound. The web build links the mixer in and points the
// table at it.
#include <SDL_mixer.h>

#include <memory>

namespace eng {

struct MixerLibrary {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_LoadMUS) loadMus = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;

    MixerLibrary() = default;
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;
    ~MixerLibrary();

    // The mixer with every function above found; null, with a log line naming the cause, when the
    // library is not installed or lacks one of them.
    static std::unique_ptr<MixerLibrary> load();

  private:
    void* handle_ = nullptr;  // the loaded library; null when linked in
};

}  // namespace eng
