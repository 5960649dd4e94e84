// Cost of releasing unused pictures from a cache of hundreds, as the salon does at every touch
// move: with nothing released since the last purge, with one picture released and taken again,
// and with one picture dropped for good.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;

std::string pictureName(int i) {
    return "bench_picture_" + std::to_string(i) + ".png";
}

// A folder of small pictures, made once for all benchmarks.
const fs::path& pictureDir() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / "fangcoif-bench-pictures";
        fs::create_directories(d);
        eng::Image image(4, 4);
        for (int i = 0; i < 1000; ++i) {
            const fs::path file = d / pictureName(i);
            if (!fs::exists(file) && !image.savePng(file.string())) std::abort();
        }
        return d;
    }();
    return dir;
}

// A cache holding `count` pictures, every one of them held as a shown sprite would hold it.
std::vector<std::shared_ptr<eng::Texture>> fillCache(int count) {
    eng::Director& director = eng::Director::instance();
    director.reset();
    director.debugLog().setEcho(false);
    director.fileUtils().setResourcesDir(pictureDir().string());
    std::vector<std::shared_ptr<eng::Texture>> held;
    for (int i = 0; i < count; ++i)
        held.push_back(director.textureCache().addImage(pictureName(i)));
    director.textureCache().removeUnusedTextures();
    return held;
}

void BM_PurgeNothingReleased(benchmark::State& state) {
    const auto held = fillCache(int(state.range(0)));
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    for (auto _ : state) {
        cache.removeUnusedTextures();
        benchmark::DoNotOptimize(cache.size());
    }
    if (cache.size() != held.size()) state.SkipWithError("a held picture was dropped");
}
BENCHMARK(BM_PurgeNothingReleased)->Arg(50)->Arg(500)->Arg(1000);

// A strand gives up its picture and another takes it before the next move.
void BM_PurgeAfterAReleaseTakenAgain(benchmark::State& state) {
    const int count = int(state.range(0));
    auto held = fillCache(count);
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    int i = 0;
    for (auto _ : state) {
        held[size_t(i)].reset();
        held[size_t(i)] = cache.addImage(pictureName(i));
        cache.removeUnusedTextures();
        i = (i + 1) % count;
    }
    if (cache.size() != size_t(count)) state.SkipWithError("a held picture was dropped");
}
BENCHMARK(BM_PurgeAfterAReleaseTakenAgain)->Arg(50)->Arg(500)->Arg(1000);

// One picture is given up for good; loading it back is not timed.
void BM_PurgeAfterOneDrop(benchmark::State& state) {
    const int count = int(state.range(0));
    auto held = fillCache(count);
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    int i = 0;
    for (auto _ : state) {
        held[size_t(i)].reset();
        cache.removeUnusedTextures();
        state.PauseTiming();
        if (cache.size() != size_t(count - 1)) state.SkipWithError("the drop was not purged");
        held[size_t(i)] = cache.addImage(pictureName(i));
        i = (i + 1) % count;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PurgeAfterOneDrop)->Arg(50)->Arg(500)->Arg(1000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    eng::Director::instance().reset();
    benchmark::Shutdown();
    return 0;
}
