// Ogg Vorbis output for the sounds: a tenth of a WAV's size, decoded by SDL_mixer on every
// platform the game plays on (natively and in the web build's stb_vorbis).
#pragma once

#include <string>

#include "Sounds.h"

// Writes the sound's mono samples as Ogg Vorbis at the package's sample rate. The stream's
// serial number comes from the file name, so the same sound gives the same bytes on every run.
// Returns false on failure.
bool writeOgg(const Sound& sound, const std::string& path);
