#pragma once
// What the engine is told about this game when it starts: the design space, the window's title
// and the settings file's name. The programs add their folders and modes.
#include "engine/Runtime.h"

inline constexpr const char* kSettingsFileName = "settings.json";

eng::RuntimeOptions gameRuntimeOptions();
