/*
 * Draws random events from a seeded generator, turns each into script lines and plays them through
 * the driver. run asks nextEvent for the lines of an event, hands them one by one to play, which
 * records a line before the driver runs it, and then checks the scene. The lines of an event are
 * all made before the first is played, so their targets come from the scene as it was at that
 * moment. Both the draws from rng_ and the running scene decide what comes next, so a seed repeats
 * a run only while the game behaves the same.
 */
#include "tools/Monkey.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// AddressSanitizer's runtime counts what it allocates (the compiler ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/StopSignal.h"
#include "tools/Driver.h"
#include "tools/MonkeyInvariants.h"
#include "tools/ScriptText.h"

namespace {

// Resident memory now, from /proc (0 where there is none).
long residentNowKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // statm counts pages: 500 resident pages of 4096 bytes give 500 * 4 = 2000 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on its heap now: unlike resident memory it does not count what the
// allocator keeps for reuse, so it tells a leak from a high-water mark.
double heapInUseMb() {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer allocates itself: glibc's own count would stay at nothing.
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // uordblks counts the blocks in use within the arenas and hblkhd those mapped on their own, so
    // large buffers would be missing without the second.
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return -1.0;  // this C library cannot tell
#endif
}

// Linux gives ru_maxrss in kilobytes. It is the high point of the whole process, so memory used
// before the monkey began counts too.
long residentPeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One decimal is what the driver gets as well as the record, so a replay touches the very same
// point: 512.34 plays as "512.3" both times.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string point(std::pair<float, float> p) {
    return number(p.first) + " " + number(p.second);
}

constexpr long long kProgressEvery = 100000;

}  // namespace

Monkey::Monkey(Driver& driver, MonkeyOptions options)
    : driver_(driver), options_(options), rng_(options.seed) {}

bool Monkey::play(const std::string& line, std::string* reason) {
    // The line is written and flushed before it runs, so if playing it crashes the process, the
    // record already ends with that line.
    if (options_.record) {
        *options_.record << line << '\n';
        options_.record->flush();
        if (!*options_.record) {
            *reason = "the record could not be written";
            return false;
        }
    }
    std::string error;
    // The record holds the whole line, so the line plays whole; a stop comes between events.
    if (!driver_.runWholeLine(line, &error)) {
        *reason = "the driver refused " + quotedScriptText(line) + ": " + error;
        return false;
    }
    return true;
}

std::vector<std::string> Monkey::nextEvent() {
    // Both ends are included. The standard does not fix how this distribution uses the generator,
    // so another C++ library may play a different run from the same seed.
    auto uniform = [this](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng_);
    };
    // Draws in tenths of a design unit, edges included: 10240 gives 1024.0 and 7680 gives 768.0.
    // The braces fix the order of the two draws, x before y.
    auto anywhere = [&]() -> std::pair<float, float> {
        return {static_cast<float>(uniform(0, 10240)) / 10.0f,
                static_cast<float>(uniform(0, 7680)) / 10.0f};
    };
    // Most touches go where the scene shows something to touch, with a finger's wobble.
    auto target = [&]() -> std::pair<float, float> {
        const eng::Scene* scene = eng::Director::instance().runningScene();
        std::vector<std::pair<float, float>> places;
        if (scene) places = interactivePlaces(*scene);
        // A quarter of the points come from the whole screen even when there are places to touch.
        // With no places the second draw is skipped.
        if (places.empty() || uniform(0, 3) == 0) return anywhere();
        auto p = places[static_cast<size_t>(uniform(0, static_cast<int>(places.size()) - 1))];
        // Moves the point by up to 8.0 units each way, which may carry it past the screen's edge:
        // a place at x = 1020 can become 1028.
        p.first += static_cast<float>(uniform(-80, 80)) / 10.0f;
        p.second += static_cast<float>(uniform(-80, 80)) / 10.0f;
        return p;
    };

    std::vector<std::string> lines;
    // The width of each range below is its share in thousandths: taps get 300 of 1000, drags 520 -
    // 300 = 220. Moving a bound, or adding a draw, changes what a known seed plays.
    const int kind = uniform(0, 999);
    if (kind < 300) {
        lines.push_back("tap " + point(target()));
    } else if (kind < 520) {
        // Named values keep the draws in a fixed order, start before end. A drag of 40 steps runs
        // 42 frames in the driver: one after the start, one for each step and one after the end.
        const auto from = target();
        const auto to = uniform(0, 1) ? target() : anywhere();
        lines.push_back("drag " + point(from) + " " + point(to) + " " +
                        std::to_string(uniform(1, 40)));
    } else if (kind < 580) {
        // Two or three fingers down at once, moving, lifted in any order.
        const int fingers = uniform(2, 3);
        // at[f - 1] holds the last place of finger f, so a finger is lifted where it last was. Ids
        // start at 1; the driver's own taps and drags use 0.
        std::vector<std::pair<float, float>> at;
        for (int f = 1; f <= fingers; ++f) {
            at.push_back(target());
            lines.push_back("touch began " + point(at.back()) + " " + std::to_string(f));
            lines.push_back("frames " + std::to_string(uniform(0, 2)));
        }
        for (int step = uniform(0, 10); step > 0; --step) {
            const int f = uniform(1, fingers);
            at[f - 1] = target();
            lines.push_back("touch moved " + point(at[f - 1]) + " " + std::to_string(f));
            lines.push_back("frames 1");
        }
        for (int f = fingers; f >= 1; --f) {
            const int finger = uniform(0, 1) ? f : fingers + 1 - f;
            const char* phase = uniform(0, 5) == 0 ? "cancelled" : "ended";
            lines.push_back(std::string("touch ") + phase + " " + point(at[finger - 1]) + " " +
                            std::to_string(finger));
        }
        lines.push_back("frames 1");
    } else if (kind < 620) {
        const auto from = target();
        lines.push_back("touch began " + point(from));
        for (int step = uniform(0, 8); step > 0; --step) {
            lines.push_back("touch moved " + point(target()));
            lines.push_back("frames 1");
        }
        lines.push_back("touch cancelled " + point(target()));
        lines.push_back("frames 1");
    } else if (kind < 625) {
        lines.push_back("key back");
        lines.push_back("frames 1");
    } else if (kind < 650) {
        lines.push_back("app background");
        lines.push_back("frames " + std::to_string(uniform(0, 30)));
        lines.push_back("app foreground");
    } else if (kind < 670) {
        // Plain numbers, a negative one, an empty text, stray spaces and letters, and a number too
        // large for 64 bits.
        static const char* const kTexts[] = {"100",
                                             "90",
                                             "75",
                                             "50",
                                             "1",
                                             "0",
                                             "101",
                                             "-5",
                                             "",
                                             " 42",
                                             "9x",
                                             "abc",
                                             "99999999999999999999"};
        std::string text = kTexts[uniform(0, static_cast<int>(std::size(kTexts)) - 1)];
        if (uniform(0, 4) == 0) {
            // Any bytes the platform side might send, on one line.
            text.clear();
            for (int n = uniform(1, 12); n > 0; --n) {
                char c = static_cast<char>(uniform(1, 255));
                // A line end inside the text would split the event into two lines in the record.
                // The draw starts at 1, so no zero byte occurs either.
                if (c == '\n' || c == '\r') c = '#';
                text.push_back(c);
            }
        }
        lines.push_back("platform ScaleMyView " + text);
    } else if (kind < 690) {
        static const char* const kCalls[] = {"isAdColonyAdAvailable", "AdColonyVideoShown",
                                             "saveShareCallback"};
        lines.push_back(std::string("platform ") + kCalls[uniform(0, 2)]);
    } else if (kind < 700) {
        // Long enough for the scenes' timers (reactions, the share lock) to run out.
        lines.push_back("frames " + std::to_string(uniform(60, 180)));
    } else {
        lines.push_back("frames " + std::to_string(uniform(1, 12)));
    }
    return lines;
}

bool Monkey::run(std::string* error) {
    // One checker serves the whole run, because it compares each look at a scene with the first
    // one.
    InvariantChecker checker(driver_.app().session());
    unsigned long long lastSerial = 0;
    auto observe = [&]() {
        const eng::Director& director = eng::Director::instance();
        const eng::Scene* scene = director.runningScene();
        // A visit is counted when the number of started scenes has changed since the last look. If
        // one event takes it from 3 to 5, that is one visit, for the scene running now.
        if (director.scenesStarted() != lastSerial) {
            lastSerial = director.scenesStarted();
            const eng::Layer* layer = scene ? scene->mainLayer() : nullptr;
            ++summary_.scenesVisited[layer ? layer->className() : std::string()];
        }
        return checker.check(scene);
    };
    auto failAt = [&](long long event, const std::string& what) {
        *error = "monkey seed " + std::to_string(options_.seed) + " event " +
                 std::to_string(event) + ": " + what;
        return false;
    };

    // Looks at the scene before the first event, which also gives the checker its starting node
    // count.
    if (std::string v = observe(); !v.empty()) return failAt(0, v);
    // A Ctrl-C or a CI timeout ends the run between two events.
    for (long long event = 1; event <= options_.events && !eng::stopSignal(); ++event) {
        for (const std::string& line : nextEvent()) {
            std::string reason;
            if (!play(line, &reason)) return failAt(event, reason);
        }
        // Set before the result is judged, so an event that breaks an invariant is counted, while
        // one whose line could not be played is not.
        summary_.events = event;
        summary_.frames = driver_.frame();
        const std::string violation = observe();
        if (checker.lastNodeCount() > summary_.peakNodes)
            summary_.peakNodes = checker.lastNodeCount();
        if (!violation.empty()) return failAt(event, violation);
        // A long soak shows its progress and whether memory stays flat.
        if (event % kProgressEvery == 0)
            std::fprintf(
                stderr, "monkey: %lld events, %llu frames, resident %.1f MB, heap in use %.1f MB\n",
                event, summary_.frames, static_cast<double>(residentNowKb()) / 1024.0,
                heapInUseMb());
    }
    return true;
}

std::string Monkey::summaryLine() const {
    std::string scenes;
    // The map is sorted by class name, so runs with the same visits print the same list.
    for (const auto& [name, visits] : summary_.scenesVisited) {
        if (!scenes.empty()) scenes += ", ";
        scenes += name + " " + std::to_string(visits);
    }
    char memory[32];
    std::snprintf(memory, sizeof memory, "%.1f MB", static_cast<double>(residentPeakKb()) / 1024.0);
    return "monkey seed " + std::to_string(options_.seed) + ": " + std::to_string(summary_.events) +
           " events, " + std::to_string(summary_.frames) + " frames; scenes visited: " + scenes +
           "; peak nodes: " + std::to_string(summary_.peakNodes) + "; peak memory: " + memory;
}
