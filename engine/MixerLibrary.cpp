/*
 * Fills a table of sound library functions, so that callers reach the mixer through pointers. In
 * an Emscripten build they are the linked functions; elsewhere the library is opened at run time
 * and each function is looked up by name. Loading is all or nothing: a missing library or function
 * gives a warning and a null result, and the program can run without sound.
 */
#include "MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "Log.h"

namespace eng {

namespace {

#ifndef __EMSCRIPTEN__
// The runtime package's name of the library: the one the development package links against.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// The member passed in supplies the pointer type for the cast, so its declaration must match the
// library's real signature; nothing checks this at run time.
template <typename F>
bool find(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) warn("the sound library %s lacks %s: no sound", kLibraryName, name);
    return out != nullptr;
}
#endif

}  // namespace

MixerLibrary::~MixerLibrary() {
#ifndef __EMSCRIPTEN__
    // The handle is null if opening failed. Closing gives up the reference, but the code stays
    // mapped because of the RTLD_NODELETE flag used in loading.
    if (handle_) dlclose(handle_);
#endif
}

std::unique_ptr<MixerLibrary> MixerLibrary::load() {
    auto mixer = std::make_unique<MixerLibrary>();
#ifdef __EMSCRIPTEN__
    // No handle is opened here, and this branch cannot fail.
    mixer->init = &Mix_Init;
    mixer->quit = &Mix_Quit;
    mixer->openAudio = &Mix_OpenAudio;
    mixer->closeAudio = &Mix_CloseAudio;
    mixer->allocateChannels = &Mix_AllocateChannels;
    mixer->loadWavRw = &Mix_LoadWAV_RW;
    mixer->freeChunk = &Mix_FreeChunk;
    mixer->playChannelTimed = &Mix_PlayChannelTimed;
    mixer->haltChannel = &Mix_HaltChannel;
    mixer->playing = &Mix_Playing;
    mixer->volume = &Mix_Volume;
    mixer->loadMus = &Mix_LoadMUS;
    mixer->freeMusic = &Mix_FreeMusic;
    mixer->playMusic = &Mix_PlayMusic;
    mixer->haltMusic = &Mix_HaltMusic;
    mixer->volumeMusic = &Mix_VolumeMusic;
#else
    // Kept mapped once loaded: the audio thread may still be leaving mixer code while the last
    // backend closes the device.
    mixer->handle_ = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!mixer->handle_) {
        const char* why = dlerror();
        warn("cannot load the sound library %s: %s; no sound", kLibraryName, why ? why : "?");
        return nullptr;
    }
    void* h = mixer->handle_;
    MixerLibrary& m = *mixer;
    // The chain stops at the first function not found, so one warning is printed: without
    // Mix_Playing, Mix_Volume is never looked up.
    const bool all =
        find(h, "Mix_Init", m.init) && find(h, "Mix_Quit", m.quit) &&
        find(h, "Mix_OpenAudio", m.openAudio) && find(h, "Mix_CloseAudio", m.closeAudio) &&
        find(h, "Mix_AllocateChannels", m.allocateChannels) &&
        find(h, "Mix_LoadWAV_RW", m.loadWavRw) && find(h, "Mix_FreeChunk", m.freeChunk) &&
        find(h, "Mix_PlayChannelTimed", m.playChannelTimed) &&
        find(h, "Mix_HaltChannel", m.haltChannel) && find(h, "Mix_Playing", m.playing) &&
        find(h, "Mix_Volume", m.volume) && find(h, "Mix_LoadMUS", m.loadMus) &&
        find(h, "Mix_FreeMusic", m.freeMusic) && find(h, "Mix_PlayMusic", m.playMusic) &&
        find(h, "Mix_HaltMusic", m.haltMusic) && find(h, "Mix_VolumeMusic", m.volumeMusic);
    // Dropping the half-filled table runs its destructor, which closes the handle.
    if (!all) return nullptr;
#endif
    return mixer;
}

}  // namespace eng
