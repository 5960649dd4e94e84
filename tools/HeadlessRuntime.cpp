#include "tools/HeadlessRuntime.h"

#include "app/GameRuntimeOptions.h"

eng::Runtime* headlessRuntime(const std::string& resourcesDir, const std::string& writableDir) {
    // SDL is initialised once per process; every driver after the first reuses it. The runtime
    // is never destroyed: its teardown goes through the director, which static destruction at
    // exit may already have destroyed, and the process ends there anyway.
    static eng::Runtime* runtime = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        eng::RuntimeOptions options = gameRuntimeOptions();
        options.headless = true;
        options.resourcesDir = resourcesDir;
        options.writableDir = writableDir;
        options.setUpFolders = false;  // every driver sets them for its own run
        auto* started = new eng::Runtime(options);
        if (started->start()) {
            runtime = started;
        } else {
            delete started;
        }
    }
    return runtime;
}
