// The worst frame of a play-through of every scene (bench/play_through.script): each frame's
// logic and decoding, that is its input handlers (shares included) and its frame step (scene
// builds and first shows included), with frames paced at 60 a second as a window paces them.
// Run with the package's pictures decoded ahead of need (as a window does) and without.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "PlayScript.h"
#include "engine/Director.h"

namespace {

using bench::expand;
using bench::nowMs;
using bench::resolve;

void BM_PlayThrough(benchmark::State& state) {
    const bool prefetch = state.range(0) != 0;
    const std::vector<std::string> lines =
        bench::scriptLines(FANGCOIF_BENCH_DIR "/play_through.script");
    if (lines.empty()) {
        state.SkipWithError("no play-through script");
        return;
    }
    double worst = 0.0, total = 0.0;
    long frames = 0;
    std::string worstAt;
    std::vector<double> all;
    std::vector<std::string> visited;  // scenes in the order they ran
    for (auto _ : state) {
        auto driver = bench::launchGame("fangcoif_bench_play_through", prefetch);
        eng::Director& director = eng::Director::instance();
        const double start = nowMs();
        double pending = 0.0;  // input handled since the last frame step
        long frame = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            const std::string scene = driver->state()["scene"];
            if (visited.empty() || visited.back() != scene) visited.push_back(scene);
            for (const std::string& step : expand(resolve(*driver, lines[l]))) {
                if (step != "frames 1") {
                    const double t0 = nowMs();
                    driver->runLine(step);
                    pending += nowMs() - t0;
                    continue;
                }
                // A window steps a frame every 1/60 s: the decoder works in between.
                const double due = start + double(frame) * 1000.0 / 60.0;
                while (nowMs() < due) std::this_thread::sleep_for(std::chrono::microseconds(200));
                const double t0 = nowMs();
                director.tick();
                const double cost = pending + nowMs() - t0;
                pending = 0.0;
                ++frame;
                all.push_back(cost);
                total += cost;
                if (cost > worst) {
                    worst = cost;
                    worstAt = director.runningScene()
                                  ? "line " + std::to_string(l + 1) + ": " + lines[l]
                                  : lines[l];
                }
            }
        }
        frames += frame;
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["median_frame_ms"] = bench::median(all);
    state.counters["frames"] = double(frames);
    std::string path;
    for (const std::string& scene : visited) path += (path.empty() ? "" : " > ") + scene;
    state.SetLabel(std::string(prefetch ? "decoded ahead" : "decoded on first show") +
                   "; worst at " + worstAt + "; scenes: " + path);
}
BENCHMARK(BM_PlayThrough)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
