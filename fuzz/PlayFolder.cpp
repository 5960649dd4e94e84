#include "fuzz/PlayFolder.h"

#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::string makeFolder() {
    // A fuzz run has no display or sound card, and must not use one that is there.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fangcoif-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fangcoif fuzz: cannot make a writable folder");
        std::abort();
    }
    static const std::string* removeAtExit = nullptr;
    removeAtExit = new std::string(pattern);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(*removeAtExit, ignored);
        delete removeAtExit;
    });
    return pattern + "/";
}

}  // namespace

const std::string& emptyPlayFolder() {
    static const std::string folder = makeFolder();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    return folder;
}

DriverOptions playOptions() {
    DriverOptions options;
    // The package of the build, wherever the fuzz tree took it from.
    options.resourcesDir = FANGCOIF_RESOURCES_DIR;
    options.writableDir = emptyPlayFolder();
    return options;
}

void startPlay() {
    __lsan::ScopedDisabler driverAllocations;
    Driver first(playOptions());
    // The first frame drawn off screen sets up what the GL driver keeps for later ones.
    std::string error;
    if (!first.runLine("shot " + emptyPlayFolder() + "first.png", &error)) {
        std::fprintf(stderr, "fangcoif fuzz: the first frame cannot be drawn: %s\n", error.c_str());
        std::abort();
    }
}
