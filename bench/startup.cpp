// Start-up: process start to the first frame drawn, for the game and for bare SDL that opens the
// same window and renderer and shows the same first frame, decoding its two pictures with
// SDL_image, started in turn so both see the same machine state. A third program, empty SDL that
// only opens the window and renderer and presents, tells what showing the pictures costs.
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
double timeToFirstFrame(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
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
    const std::string pictures = FIRST_FRAME_PICTURES;
    const std::vector<std::string> shown{pictures + "/splash_brivolo_landscape.png",
                                         pictures + "/play_portrait.png"};
    struct Program {
        const char* path;
        std::vector<std::string> args;
        std::vector<double> ms;
    } programs[] = {{FIRST_FRAME_GAME, {writable}, {}},
                    {FIRST_FRAME_SDL_IMAGE, shown, {}},
                    {FIRST_FRAME_SDL, {}, {}}};
    // One untimed round first: the files and the GL driver's shader cache are warm for all.
    for (Program& p : programs) timeToFirstFrame(p.path, p.args);
    std::vector<double> ratios;
    int round = 0;
    for (auto _ : state) {
        // The order turns every round, so no program always follows the same one.
        for (int k = 0; k < 3; ++k) {
            Program& p = programs[(round + k) % 3];
            const double ms = timeToFirstFrame(p.path, p.args);
            if (ms < 0) {
                state.SkipWithError("a start-up program failed");
                return;
            }
            p.ms.push_back(ms);
        }
        ++round;
        // The game against the bare program of the same round: a slow spell of the machine
        // slows both.
        ratios.push_back(programs[0].ms.back() / programs[1].ms.back());
        state.SetIterationTime(programs[0].ms.back() / 1000.0);
    }
    state.counters["game_ms"] = bench::median(programs[0].ms);
    state.counters["sdl_image_ms"] = bench::median(programs[1].ms);
    state.counters["empty_sdl_ms"] = bench::median(programs[2].ms);
    state.counters["ratio"] = bench::median(ratios);
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(31)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
