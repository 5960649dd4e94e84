#include "BrowserSteps.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace eng {
namespace browser {

namespace {

struct StepRun {
    std::vector<std::function<bool()>> steps;
    std::function<void()> failed;
    size_t next = 0;
};

// Runs the next step; false once the run is over (every step done, or one failed).
bool runNext(StepRun& run) {
    if (run.next >= run.steps.size()) return false;
    if (!run.steps[run.next++]()) {
        if (run.failed) run.failed();
        return false;
    }
    return run.next < run.steps.size();
}

#ifdef __EMSCRIPTEN__
EM_BOOL stepInFrame(double, void* data) {
    std::unique_ptr<StepRun> run(static_cast<StepRun*>(data));
    // The next step asks for its frame only once this one has ended.
    if (runNext(*run)) emscripten_request_animation_frame(stepInFrame, run.release());
    return EM_FALSE;
}
#endif

}  // namespace

void runSteps(std::vector<std::function<bool()>> steps, std::function<void()> failed) {
    auto run = std::make_unique<StepRun>();
    run->steps = std::move(steps);
    run->failed = std::move(failed);
    if (run->steps.empty()) return;
#ifdef __EMSCRIPTEN__
    emscripten_request_animation_frame(stepInFrame, run.release());
#else
    while (runNext(*run)) {
    }
#endif
}

}  // namespace browser
}  // namespace eng
