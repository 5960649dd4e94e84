// Cost of one frame in the salon's heaviest moment: the blow dryer held over the cat's full
// head, every one of the 95 strands turned away from the nozzle and fluttering through its four
// pictures. A frame is the step and the drawing, flushed to the renderer, as a window does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "tools/Driver.h"

namespace {

void BM_DryerHeldFrame(benchmark::State& state) {
    DriverOptions options;
    options.writableDir =
        (std::filesystem::temp_directory_path() / "fangcoif_bench_salon").string();
    std::filesystem::create_directories(options.writableDir);
    Driver driver(options);
    driver.app().router().goToScene(SceneKind::Salon, 1);
    driver.runLine("frames 1");
    // The dryer's icon: the touch that selects it blows for as long as it is held.
    driver.runLine("touch began 71 540");
    driver.runLine("frames 3");
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) {
        director.tick();
        director.drawScene();
        director.renderer()->endFrame();
    }
    driver.runLine("touch ended 71 540");
}

}  // namespace

BENCHMARK(BM_DryerHeldFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
