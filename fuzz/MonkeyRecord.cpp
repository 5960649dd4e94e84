// The monkey's record read back as a script: a short seeded run, recorded, then replayed by a
// new run of the driver from the record's text. The replay must take every line and end in the
// state the monkey left, and the monkey's invariants must hold throughout.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "fuzz/Finding.h"
#include "fuzz/PlayFolder.h"
#include "tools/Driver.h"
#include "tools/Monkey.h"

namespace {

constexpr long long kMaxEvents = 24;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startPlay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first eight bytes are the seed, the next one the number of events.
    uint64_t seed = 0;
    std::memcpy(&seed, data, size < sizeof seed ? size : sizeof seed);
    const long long events = size > sizeof seed ? 1 + data[sizeof seed] % kMaxEvents : 1;

    std::ostringstream record;
    nlohmann::json played;
    {
        Driver driver(playOptions());
        MonkeyOptions options;
        options.seed = seed;
        options.events = events;
        options.record = &record;
        Monkey monkey(driver, options);
        std::string error;
        if (!monkey.run(&error)) fault(error);
        played = driver.state();
    }

    Driver replay(playOptions());
    std::istringstream script(record.str());
    std::string error;
    if (!replay.runScript(script, &error)) fault("the record does not replay: " + error);
    if (replay.state() != played)
        fault("the replay of monkey seed " + std::to_string(seed) + " ends in another state");
    return 0;
}
