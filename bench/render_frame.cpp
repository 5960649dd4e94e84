// Cost of drawing a salon-like frame headless: a full-window background, 200 rotated 24 x 300
// strands and a few large pictures, on the GL back end and on SDL's software renderer, next to
// reading one frame back and copying one 1024 x 768 frame in memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameRuntimeOptions.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// Red rises with x and green with y, so the picture is not one flat colour. With fadeAlpha the
// alpha peaks in the middle column and falls towards both sides: for w = 24, x = 0 gives 0, x = 12
// gives 255 and x = 23 gives 22. Without it every pixel is opaque.
eng::Image gradient(int w, int h, bool fadeAlpha) {
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel, row after row; y is widened first so that the index is computed
            // in size_t.
            uint8_t* p = &image.pixels()[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 255 / w);
            p[1] = uint8_t(y * 255 / h);
            p[2] = 160;
            p[3] = fadeAlpha ? uint8_t(255 - std::abs(2 * x - w) * 255 / w) : 255;
        }
    }
    return image;
}

std::unique_ptr<eng::Scene> salonLikeScene() {
    auto scene = std::make_unique<eng::Scene>();
    auto background = eng::Sprite::createWithTexture(
        eng::Texture::fromImage(gradient(1024, 768, false), "background"));
    background->setPosition(512, 384);
    scene->addChild(std::move(background));
    auto body =
        eng::Sprite::createWithTexture(eng::Texture::fromImage(gradient(420, 500, true), "body"));
    body->setPosition(512, 300);
    scene->addChild(std::move(body), 1);
    // One texture shared by all 200 strands, whereas the loop for the icons below calls fromImage
    // for each one.
    auto strand = eng::Texture::fromImage(gradient(24, 300, true), "strand");
    for (int i = 0; i < 200; ++i) {
        auto s = eng::Sprite::createWithTexture(strand);
        s->setAnchor({0.5f, 1.0f});
        // Five rows of 40 strands, fanned out by angle: i = 199 lands in column 39 of row 4, at x
        // 633.5 and y 608, turned by 59.4.
        s->setPosition(380.0f + float(i % 40) * 6.5f, 560.0f + float(i / 40) * 12.0f);
        s->setRotation(-60.0f + float(i) * 0.6f);
        scene->addChild(std::move(s), 2);
    }
    for (int i = 0; i < 6; ++i) {
        auto icon =
            eng::Sprite::createWithTexture(eng::Texture::fromImage(gradient(96, 96, true), "icon"));
        icon->setPosition(60.0f, 100.0f + float(i) * 110.0f);
        scene->addChild(std::move(icon), 3);
    }
    return scene;
}

// Takes the benchmark's argument: 0 selects Renderer::create, 1 the software renderer at the
// background's size. It replaces the director's renderer, so callers fetch director.renderer()
// only afterwards, and they call it before the timed loop to keep the set-up out of the result.
void useRenderer(bool software) {
    eng::Director& director = eng::Director::instance();
    director.setRenderer(software ? eng::Renderer::createSoftware(1024, 768)
                                  : eng::Renderer::create(nullptr));
}

// One frame drawn and read back (the read waits for the drawing to finish).
void BM_SalonFrameDrawAndRead(benchmark::State& state) {
    useRenderer(state.range(0) != 0);
    eng::Director& director = eng::Director::instance();
    state.SetLabel(director.renderer()->backendName());
    for (auto _ : state) {
        director.drawScene();
        eng::Image frame = director.renderer()->readFrame();
        benchmark::DoNotOptimize(frame.pixels().data());
    }
}
BENCHMARK(BM_SalonFrameDrawAndRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadFrameOnly(benchmark::State& state) {
    useRenderer(state.range(0) != 0);
    eng::Director& director = eng::Director::instance();
    state.SetLabel(director.renderer()->backendName());
    // Drawn once, outside the timing, so that the loop reads back a finished picture again and
    // again; set against the draw-and-read benchmark, this shows the share of the drawing.
    director.drawScene();
    for (auto _ : state) {
        eng::Image frame = director.renderer()->readFrame();
        benchmark::DoNotOptimize(frame.pixels().data());
    }
}
BENCHMARK(BM_ReadFrameOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The yardstick: copying one full 1024 x 768 RGBA frame.
void BM_CopyFrame(benchmark::State& state) {
    std::vector<uint8_t> from(1024 * 768 * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as observed, so it can't drop the repeated
        // memcpy.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    eng::RuntimeOptions options = gameRuntimeOptions();
    options.headless = true;
    options.writableDir = (std::filesystem::temp_directory_path() / "fangcoif-bench").string();
    int status = 0;
    {
        eng::Runtime runtime(options);
        if (!runtime.start()) return 1;
        // The benchmarks only draw and never tick, so the scene must be running and stepped once
        // before they start.
        eng::Director::instance().runWithScene(salonLikeScene());
        eng::Director::instance().tick();
        benchmark::RunSpecifiedBenchmarks();
        // Has to come before the end of this block, where the runtime is destroyed.
        eng::Director::instance().reset();
    }
    benchmark::Shutdown();
    return status;
}
