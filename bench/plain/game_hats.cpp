// The game's dress-up frame with a stack of hats, the newest one turning, timed as the scene
// benchmarks time a frame: the frame step, then the frame drawn and read back, the median of
// 200 after five that upload the pictures. The argument is the number of hats; set beside
// plain_hats, it shows whether the game's frame grows with what does not move.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "SceneMoments.h"
#include "engine/Renderer.h"

namespace {

void BM_DressupHatsFrame(benchmark::State& state) {
    const int hats = int(state.range(0));
    auto driver = bench::launchGame("fangcoif_bench_hats_" + std::to_string(hats));
    moments::dressupHats(hats).setUp(*driver);
    eng::Director& director = eng::Director::instance();
    eng::Renderer* renderer = director.renderer();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    for (int warm = 0; warm < 5; ++warm) {
        director.tick();
        director.drawScene();
        renderer->readFrameReused();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        director.tick();
        const double t0 = bench::nowMs();
        director.drawScene();
        benchmark::DoNotOptimize(renderer->readFrameReused().pixels().data());
        const double t1 = bench::nowMs();
        ms.push_back(t1 - t0);
        state.SetIterationTime((t1 - t0) / 1000.0);
    }
    state.counters["engine_ms"] = bench::median(ms);
}

}  // namespace

BENCHMARK(BM_DressupHatsFrame)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
