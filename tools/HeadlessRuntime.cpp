#include "tools/HeadlessRuntime.h"

#include <memory>

eng::Runtime* headlessRuntime(const std::string& resourcesDir, const std::string& writableDir) {
    // SDL can be initialised once per process; every driver after the first reuses it.
    static std::unique_ptr<eng::Runtime> runtime;
    static bool tried = false;
    if (!tried) {
        tried = true;
        eng::RuntimeOptions options;
        options.headless = true;
        options.resourcesDir = resourcesDir;
        options.writableDir = writableDir;
        auto started = std::make_unique<eng::Runtime>(options);
        if (started->start()) runtime = std::move(started);
    }
    return runtime.get();
}
