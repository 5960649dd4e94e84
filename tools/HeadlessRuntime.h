#pragma once
// The headless runtime of this process: SDL's offscreen video, no audio device. It is started
// once, by the first driver, and kept until the process ends.
#include <string>

#include "engine/Runtime.h"

// The started runtime; null (with a message on standard error) when the video cannot start.
eng::Runtime* headlessRuntime(const std::string& resourcesDir, const std::string& writableDir);
