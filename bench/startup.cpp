// Start-up: process start to the first frame drawn, for the game and for an empty SDL program
// that opens the same window and renderer, started in turn so both see the same machine state.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"

extern char** environ;

namespace {

long long monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Milliseconds from starting the program to the first frame it reports; negative on failure.
double timeToFirstFrame(const std::string& program, const std::string& arg) {
    int out[2];
    if (pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    if (!arg.empty()) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const long long start = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1.0;
    }
    std::string text;
    char buffer[64];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return -1.0;
    return double(std::stoll(text) - start) / 1e6;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const std::string writable =
        (std::filesystem::temp_directory_path() / "fangcoif_bench_startup").string();
    std::vector<double> game, sdl;
    for (auto _ : state) {
        const double g = timeToFirstFrame(FIRST_FRAME_GAME, writable);
        const double s = timeToFirstFrame(FIRST_FRAME_SDL, "");
        if (g < 0 || s < 0) {
            state.SkipWithError("a start-up program failed");
            return;
        }
        game.push_back(g);
        sdl.push_back(s);
        state.SetIterationTime(g / 1000.0);
    }
    const double g = bench::median(game), s = bench::median(sdl);
    state.counters["game_ms"] = g;
    state.counters["empty_sdl_ms"] = s;
    state.counters["ratio"] = g / s;
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
