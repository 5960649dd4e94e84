#pragma once
// Seeded random play for soak tests: taps on what the running scene shows, drags, several
// fingers, cancelled touches, the back key, the app leaving and returning, rescale requests
// and the platform side's calls, with runs of frames between them. Every event is a script
// line, so a run can be recorded and replayed by the headless driver. The game's invariants
// are checked after every event.
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

class Driver;

struct MonkeyOptions {
    uint64_t seed = 0;
    long long events = 0;
    // Where every line played is written as it is played, or null.
    std::ostream* record = nullptr;
};

struct MonkeySummary {
    long long events = 0;
    unsigned long long frames = 0;
    std::map<std::string, int> scenesVisited;  // class name -> visits
    size_t peakNodes = 0;
};

class Monkey {
  public:
    Monkey(Driver& driver, MonkeyOptions options);

    // Plays the events. False at the first violated invariant, at a line the driver refused or
    // at a failed record write, with the reason (naming the seed and the event) in error. A
    // stop signal ends the run after the event it is in, played whole: the record holds
    // exactly what was played.
    bool run(std::string* error);
    const MonkeySummary& summary() const { return summary_; }
    // The one-line summary of the run so far, with the process's peak resident memory.
    std::string summaryLine() const;

  private:
    // One random event as script lines.
    std::vector<std::string> nextEvent();
    bool play(const std::string& line, std::string* reason);

    Driver& driver_;
    MonkeyOptions options_;
    std::mt19937_64 rng_;
    MonkeySummary summary_;
};
