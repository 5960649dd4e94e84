#pragma once
// The writable folder of the fuzz programs that play the game: one per process, emptied before
// every input so that no input sees the settings another one stored, and removed at exit.
#include <string>

#include "tools/Driver.h"

// The folder, emptied; the headless video and dummy audio are chosen on the first call.
const std::string& emptyPlayFolder();
// Options for a driver of the build's package and that folder.
DriverOptions playOptions();
// Starts the headless video once, before the first input: the GL driver keeps allocations of
// its own for the process's life, which are no leak of an input.
void startPlay();
