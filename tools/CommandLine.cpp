/*
 * Turns the argument vector into a ProgramOptions in one left-to-right pass, then checks the
 * options that depend on another one. Values stay as text: seeds, event counts and paths are
 * stored unread, so a malformed number passes through here. Nothing is printed or run; the caller
 * gets either filled options or a reason, and takes the help and version texts from the two
 * functions at the end.
 */
#include "tools/CommandLine.h"

#include <cstring>

#ifndef FANGCOIF_VERSION
#error "the build gives the project's version as FANGCOIF_VERSION"
#endif

// Clears *out first, so nothing from an earlier call survives. On false, *out holds whatever was
// parsed before the failure, and *error, which must not be null, has the reason; on true *error is
// left untouched. A repeated option keeps its last value.
bool parseCommandLine(int argc, const char* const* argv, ProgramOptions* out, std::string* error) {
    *out = ProgramOptions{};
    // Kept apart from the stored strings because an empty value, as in --events "", would look the
    // same as an option not given.
    bool eventsGiven = false;
    bool dumpGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: "--script -" stores "-", and "--script
        // --headless" stores "--headless" without setting headless.
        auto value = [&](std::string* target) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *target = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so "--help --bogus" still fails.
            out->help = true;
        } else if (arg == "--version") {
            out->version = true;
        } else if (arg == "--headless") {
            out->headless = true;
        } else if (arg == "--fullscreen") {
            out->fullscreen = true;
        } else if (arg == "--script") {
            if (!value(&out->script)) return false;
        } else if (arg == "--resources") {
            if (!value(&out->resourcesDir)) return false;
        } else if (arg == "--writable") {
            if (!value(&out->writableDir)) return false;
        } else if (arg == "--record") {
            if (!value(&out->recordFile)) return false;
        } else if (arg == "--monkey") {
            out->monkey = true;
            if (!value(&out->monkeySeed)) return false;
        } else if (arg == "--events") {
            eventsGiven = true;
            if (!value(&out->monkeyEvents)) return false;
        } else if (arg == "--dump") {
            dumpGiven = true;
            if (!value(&out->monkeyDump)) return false;
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    // Checked after the loop so that order does not matter: "--events 5 --monkey 7" passes.
    if (eventsGiven && !out->monkey) {
        *error = "--events goes with --monkey SEED";
        return false;
    }
    if (dumpGiven && !out->monkey) {
        *error = "--dump goes with --monkey SEED";
        return false;
    }
    return true;
}

// A string literal: it lives as long as the program and must not be freed. The default it states
// for --script matches the "-" that ProgramOptions starts with.
const char* usageText() {
    return "usage: fangcoif [--fullscreen] [--headless] [--script FILE|-] [--resources DIR]\n"
           "                [--writable DIR] [--record FILE] [--monkey SEED --events N\n"
           "                [--dump FILE]]\n"
           "       fangcoif --help | --version\n"
           "\n"
           "  (no --headless)    play in a window; F or Alt+Enter switches to full screen\n"
           "  --fullscreen       start in full screen\n"
           "  --headless         no window, no audio device: play a script at 1/60 s a frame\n"
           "  --script FILE|-    the script to play (default: standard input)\n"
           "  --resources DIR    the picture and sound package (default: the one installed\n"
           "                     with the program, ../share/fangcoif, or the build's)\n"
           "  --writable DIR     the settings, the shared picture and the photo album\n"
           "                     (default in a window: the user's data folder; headless: a\n"
           "                     fresh temporary folder, removed at the end of the run)\n"
           "  --record FILE      windowed play or the monkey: write the input as a replayable\n"
           "                     script\n"
           "  --monkey SEED --events N\n"
           "                     headless: N seeded random events for soak tests, checked\n"
           "                     after each; prints a one-line summary\n"
           "  --dump FILE        the monkey: write the state JSON at the end of its run (also\n"
           "                     after a stop signal or a violated invariant)\n"
           "  --help             this text\n"
           "  --version          the game's version\n"
           "\n"
           "A headless run exits 0 at the end of its script, 2 at a malformed line (or one\n"
           "longer than 64 KiB) and 130 or 143 after SIGINT or SIGTERM; the monkey exits 3 at\n"
           "a violated invariant.\n";
}

const char* versionText() {
    // Adjacent literals are joined at compile time, so FANGCOIF_VERSION must expand to a quoted
    // string.
    return "fangcoif " FANGCOIF_VERSION "\n";
}
