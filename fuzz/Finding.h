#pragma once
// What every fuzz target does with its findings and the engine's log.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Director.h"

// A broken rule: said, then the run stops there with the input kept.
[[noreturn]] inline void fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// The engine's lines would fill the run's output and memory: kept nowhere, shown nowhere.
inline void quietEngineLog() {
    eng::Director::instance().debugLog().setKeepLines(false);
    eng::Director::instance().debugLog().setEcho(false);
}
