#include "StopSignal.h"

#include <csignal>

namespace eng {

namespace {

// A signal handler can only reach a static flag of this type.
volatile std::sig_atomic_t caught = 0;

void note(int signal) {
    caught = signal;
}

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A reader that goes away (a closed pipe behind `dump -`) makes the write fail with EPIPE,
    // which the run reports, instead of killing it silently.
    signal(SIGPIPE, SIG_IGN);
}

int stopSignal() {
    return caught;
}

}  // namespace eng
