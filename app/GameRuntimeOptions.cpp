#include "app/GameRuntimeOptions.h"

eng::RuntimeOptions gameRuntimeOptions() {
    eng::RuntimeOptions options;
    // The design resolution every scene is placed in, stretched to the window (exact fit).
    options.designSize = eng::Size(1024.0f, 768.0f);
    options.windowTitle = "Fangcoif";
    options.settingsFileName = kSettingsFileName;
    return options;
}
