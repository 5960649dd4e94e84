// A web page decodes with the SDL_mixer it links (Ogg through the stb_vorbis that carries), on
// the page's only thread, into the format of the device the mixer opened.
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <SDL_mixer.h>

#include "RegularFile.h"
#include "SoundDecoder.h"

namespace eng {

DecodedSound decodeSoundFile(const std::string& path, const DeviceFormat&) {
    DecodedSound sound;
    std::string bytes;
    const ReadResult read = readRegularFile(path, kMaxSoundFileBytes, &bytes);
    if (read != ReadResult::Ok) {
        sound.error = describe(read);
        return sound;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!chunk) {
        sound.error = SDL_GetError();
        return sound;
    }
    sound.samples.assign(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);
    if (sound.samples.empty()) sound.error = "no samples";
    return sound;
}

}  // namespace eng
#endif
