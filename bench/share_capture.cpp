// Cost of the home screen's share, which runs whole in the touch handler: the tap that shares,
// and beside it the steps of a capture on the same frame: reading the frame back (the first
// read waits for the drawing, a second one is the read alone), encoding it as PNG and writing
// the file atomically.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/GameApp.h"
#include "engine/AtomicFile.h"
#include "engine/Renderer.h"

namespace {

using bench::median;
using bench::nowMs;

void BM_HomeShare(benchmark::State& state) {
    auto driver = bench::launchGame("fangcoif_bench_share");
    driver->app().router().goToScene(SceneKind::Home, 1);
    driver->runLine("wait 2.5");
    eng::Director& director = eng::Director::instance();
    eng::Renderer* renderer = director.renderer();
    const std::string file = director.fileUtils().writablePath() + "bench_capture.png";
    std::vector<double> share, read, readAgain, encode, write;
    for (auto _ : state) {
        // The share runs when the finger comes down on its icon.
        const double t0 = nowMs();
        driver->runLine("touch began 380 650");
        const double t1 = nowMs();
        driver->runLine("touch ended 380 650");
        // The share locks the panel for two seconds.
        driver->runLine("wait 2.1");

        director.drawScene();
        const double t2 = nowMs();
        renderer->readFrameReused();
        // A second read of the finished frame: the read-back alone.
        const double t3a = nowMs();
        const eng::Image& frame = renderer->readFrameReused();
        const double t3 = nowMs();
        readAgain.push_back(t3 - t3a);
        const std::string png = frame.encodePng();
        const double t4 = nowMs();
        // Written as the share writes its capture: whole for readers, not waiting for the disk.
        if (png.empty() || !eng::writeFileAtomically(file, png, eng::Durability::Cache))
            state.SkipWithError("no file");
        const double t5 = nowMs();
        share.push_back(t1 - t0);
        read.push_back(t3a - t2);
        encode.push_back(t4 - t3);
        write.push_back(t5 - t4);
        state.SetIterationTime((t1 - t0) / 1000.0);
    }
    bool captured = false;
    for (const auto& l : director.debugLog().lines())
        captured = captured || l.text == "Image Captured Successfully";
    if (!captured) state.SkipWithError("the share saved no picture");
    state.counters["share_ms"] = median(share);
    state.counters["read_ms"] = median(read);
    state.counters["read_again_ms"] = median(readAgain);
    state.counters["encode_ms"] = median(encode);
    state.counters["write_ms"] = median(write);
}
BENCHMARK(BM_HomeShare)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
