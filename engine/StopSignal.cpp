#include "StopSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace eng {

namespace {

// A signal handler can only reach static data: the flag, and the pipe it writes to.
volatile std::sig_atomic_t caught = 0;
int wakeRead = -1;
int wakeWrite = -1;

void note(int signal) {
    caught = signal;
    if (wakeWrite >= 0) {
        // The interrupted call's errno is what its caller reads next.
        const int saved = errno;
        const char byte = 1;
        // A full pipe is readable already; the result does not matter.
        [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
        errno = saved;
    }
}

}  // namespace

void catchStopSignals() {
    if (wakeRead < 0) {
        // pipe and fcntl, not pipe2: every POSIX system and the web build have them. The
        // handler must never block on a full pipe; without the pipe a reader falls back on the
        // interrupted call.
        int fds[2];
        if (pipe(fds) == 0) {
            bool ready = true;
            for (int fd : fds) {
                const int flags = fcntl(fd, F_GETFL);
                ready = ready && flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
                        fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
            }
            if (ready) {
                wakeRead = fds[0];
                wakeWrite = fds[1];
            } else {
                close(fds[0]);
                close(fds[1]);
            }
        }
    }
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

int stopSignalFd() {
    return wakeRead;
}

}  // namespace eng
