// Cost of the dress-up scene with many hats on the stand: a touch that picks the newest hat
// (with the hat panel open, so the thumbnail test runs too), a frame that turns it while a
// rotate control is held, and drawing the frame. The argument is the number of hats.
// BM_FrameTurningHatDrawn is the whole busy frame of the turning top hat: its frame step, the
// frame drawn and read back (so the GPU has really finished), timed with a steady clock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "tools/Driver.h"

namespace {

std::unique_ptr<Driver> dressupWithHats(int hats) {
    DriverOptions options;
    options.writableDir =
        (std::filesystem::temp_directory_path() / "fangcoif_bench_dressup").string();
    std::filesystem::create_directories(options.writableDir);
    auto driver = std::make_unique<Driver>(options);
    driver->app().router().goToScene(SceneKind::Dressup, 1);
    driver->runLine("frames 1");
    // Hat thumbnails 1 to 4 stand in the panel's slots 2 to 5 of page 1.
    const int slotY[] = {445, 335, 225, 115};
    for (int i = 0; i < hats; ++i) driver->runLine("tap 955 " + std::to_string(slotY[i % 4]));
    return driver;
}

void BM_PickNewestHat(benchmark::State& state) {
    auto driver = dressupWithHats(int(state.range(0)));
    for (auto _ : state) {
        driver->runLine("touch began 512 400");
        driver->runLine("touch ended 512 400");
    }
}

void BM_FrameTurningHat(benchmark::State& state) {
    auto driver = dressupWithHats(int(state.range(0)));
    driver->runLine("tap 512 400");
    driver->runLine("touch began 455 710");
    for (auto _ : state) driver->runLine("frames 1");
    driver->runLine("touch ended 455 710");
}

void BM_FrameTurningHatDrawn(benchmark::State& state) {
    auto driver = dressupWithHats(int(state.range(0)));
    eng::Director& director = eng::Director::instance();
    eng::Renderer* renderer = director.renderer();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    state.SetLabel(renderer->backendName());
    driver->runLine("tap 512 400");
    driver->runLine("touch began 455 710");
    // The first frames upload the pictures and settle what stands still.
    for (int warm = 0; warm < 60; ++warm) {
        director.tick();
        director.drawScene();
        renderer->readFrameReused();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = bench::nowMs();
        director.tick();
        director.drawScene();
        benchmark::DoNotOptimize(renderer->readFrameReused().pixels().data());
        const double t1 = bench::nowMs();
        ms.push_back(t1 - t0);
        state.SetIterationTime((t1 - t0) / 1000.0);
    }
    state.counters["frame_ms"] = bench::median(ms);
    state.counters["draw_calls"] = renderer->drawCalls();
    driver->runLine("touch ended 455 710");
}

void BM_DrawFrame(benchmark::State& state) {
    auto driver = dressupWithHats(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::Director::instance().drawScene());
}

}  // namespace

BENCHMARK(BM_PickNewestHat)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTurningHat)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTurningHatDrawn)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
