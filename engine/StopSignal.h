#pragma once
// SIGINT and SIGTERM for a run without a window: the handler only notes the signal, and the
// frame loop and the script reader stop at the next step, so a run ends promptly and no file
// is left half written. (A window leaves them to SDL, which turns them into a window close.)
namespace eng {

// Installs the handlers (without SA_RESTART, so a blocked read or open returns), and ignores
// SIGPIPE so a write into a closed pipe fails with an error the run reports.
void catchStopSignals();
// The signal that asked the run to stop, 0 while none did.
int stopSignal();
// A descriptor that becomes readable once a stop signal is caught, -1 before the handlers are
// installed. A reader waits on it beside its input: a signal that comes just before a read
// blocks still ends the wait, where an interrupted call alone would miss it.
int stopSignalFd();

}  // namespace eng
