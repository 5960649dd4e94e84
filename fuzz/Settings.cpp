// The settings store's reader, on any bytes in the store's file: opening keeps what it can read,
// and a flush of that gives a file that reads back to the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"

namespace {

void fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::string folder;

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Director::instance().debugLog().setKeepLines(false);
    eng::Director::instance().debugLog().setEcho(false);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fangcoif-fuzz-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fault("cannot make a folder for the store");
    folder = pattern;
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input finds the folder as a first launch would, with only its own file in it.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    const std::string path = folder + "/settings.json";
    if (!eng::writeFileAtomically(path, std::string(reinterpret_cast<const char*>(data), size)))
        fault("cannot write the store's file");

    eng::SettingsStore store;
    store.open(path);
    // A change of one's own, then the flush that writes (or sets a refused file aside).
    store.setInt("Fuzz_Count", static_cast<int>(size));
    if (!store.flush()) fault("a flush into a writable folder failed");

    eng::SettingsStore again;
    again.open(path);
    if (again.values() != store.values()) fault("the flushed store reads back different values");
    return 0;
}
