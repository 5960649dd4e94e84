#pragma once
// The runtime options the engine's own suites start from: a design space and a settings file
// name as a game would give them (the engine fixes neither).
#include "engine/Runtime.h"

inline eng::RuntimeOptions testRuntimeOptions() {
    eng::RuntimeOptions options;
    options.designSize = eng::Size(1024.0f, 768.0f);
    options.windowTitle = "engine test";
    options.settingsFileName = "settings.json";
    return options;
}
