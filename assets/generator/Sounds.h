// The game's sound effects, voices and title music, synthesised at build time.
#pragma once

#include <string>
#include <vector>

constexpr int kSampleRate = 22050;

struct Sound {
    std::string requested;       // the name the game asks for ("Shower.m4a")
    std::string file;            // the packaged file, same stem ("Shower.ogg")
    std::string source;          // synthesis template, for the manifest
    bool loops;                  // made to repeat without a click
    std::vector<float> samples;  // mono, -1..1
};

// Every sound of the package, synthesised.
std::vector<Sound> allSounds();
