// Cost of the heaviest moment of each scene: the frame drawn on the GL back end and read back
// (so the drawing has really finished), next to the best plain SDL program we know for the same
// frame (bench/BestPlainFrame.h: visible boxes only, opaque pictures unblended, an atlas, one call
// a run; no cached layers) in the same run, frame for frame, so the ratio engine / plain holds
// across machines. The plain program is measured with its atlas and with each picture's own
// texture; the faster of the two is the yardstick. Also the logic of each frame (input and frame
// step), the quads drawn and the runs of consecutive quads of one texture and blend.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BestPlainFrame.h"
#include "app/GameApp.h"
#include "engine/Renderer.h"

namespace {

using bench::median;
using bench::nowMs;

struct Moment {
    // Brings the game to the moment.
    std::function<void(Driver&)> setUp;
    // The input of frame i of the moment (before its frame step), if any.
    std::function<void(Driver&, int)> input;
};

void openScene(Driver& driver, SceneKind kind, int character) {
    driver.app().router().goToScene(kind, character);
    driver.runLine("frames 2");
}

// The scissors sweep across the roots and back once a second, one move a frame.
eng::Vec2 scissorsAt(int frame) {
    const float phase = float(frame % 120) / 60.0f;
    return {360.0f + 300.0f * (phase < 1.0f ? phase : 2.0f - phase), 430.0f};
}

// The cream brush circles over the face.
eng::Vec2 creamAt(int frame) {
    const float a = float(frame) * 0.15f;
    return {520.0f + 60.0f * std::cos(a), 480.0f + 40.0f * std::sin(a)};
}

Moment salonDryer() {
    return {[](Driver& d) {
                openScene(d, SceneKind::Salon, 1);
                // The touch that selects the dryer blows while it is held.
                d.runLine("touch began 71 540");
                d.runLine("frames 30");
            },
            nullptr};
}

Moment salonScissors() {
    return {[](Driver& d) {
                openScene(d, SceneKind::Salon, 1);
                d.runLine(bench::line("tap", bench::placeOf("Tool_Icon[2]")));
                d.runLine(bench::line("touch began", scissorsAt(0)));
                // Five seconds of cutting: the falling pieces have levelled off.
                for (int f = 1; f <= 300; ++f) {
                    d.runLine(bench::line("touch moved", scissorsAt(f)));
                    d.runLine("frames 1");
                }
            },
            [](Driver& d, int i) { d.runLine(bench::line("touch moved", scissorsAt(301 + i))); }};
}

Moment bathCream() {
    return {[](Driver& d) {
                openScene(d, SceneKind::Bath, 1);
                d.runLine("tap 967 534");  // the first cream
                d.runLine("frames 1");
                d.runLine(bench::line("touch began", creamAt(0)));
                for (int f = 1; f <= 60; ++f) {
                    d.runLine(bench::line("touch moved", creamAt(f)));
                    d.runLine("frames 1");
                }
            },
            [](Driver& d, int i) { d.runLine(bench::line("touch moved", creamAt(61 + i))); }};
}

Moment dressupHats() {
    return {[](Driver& d) {
                openScene(d, SceneKind::Dressup, 1);
                // Hat thumbnails 1 to 4 stand in the panel's slots 2 to 5 of page 1.
                const int slotY[] = {445, 335, 225, 115};
                for (int i = 0; i < 200; ++i) d.runLine("tap 955 " + std::to_string(slotY[i % 4]));
                // The newest hat is turned while a rotate control is held.
                d.runLine("tap 512 400");
                d.runLine("touch began 455 710");
                d.runLine("frames 10");
            },
            nullptr};
}

Moment homeTitle() {
    return {[](Driver& d) {
                openScene(d, SceneKind::Home, 1);
                d.runLine("wait 2.5");  // the title's second picture shows
            },
            nullptr};
}

// The largest channel difference between two frames, and how many pixels differ by more than 16.
int framesDiffer(const uint8_t* a, const uint8_t* b, size_t bytes, int* pixelsOff) {
    int worst = 0;
    *pixelsOff = 0;
    for (size_t i = 0; i < bytes; i += 4) {
        int m = 0;
        for (size_t c = 0; c < 4; ++c) m = std::max(m, std::abs(int(a[i + c]) - int(b[i + c])));
        worst = std::max(worst, m);
        if (m > 16) ++*pixelsOff;
    }
    return worst;
}

// Runs of consecutive quads of one texture, blend and target, which the GL back end can send
// as one draw; and the longest of them.
int batches(const std::vector<eng::Renderer::DrawnQuad>& quads, int* longest) {
    int runs = 0, length = 0;
    *longest = 0;
    for (size_t i = 0; i < quads.size(); ++i) {
        if (i == 0 || quads[i].texture != quads[i - 1].texture ||
            quads[i].sdlBlendMode != quads[i - 1].sdlBlendMode ||
            quads[i].target != quads[i - 1].target) {
            ++runs;
            length = 0;
        }
        *longest = std::max(*longest, ++length);
    }
    return runs;
}

// The pixels the frame's quads cover, in screens of the frame, and the share of them sampled
// nearest: what a software rasteriser pays for.
struct Fill {
    double screens = 0.0, nearestShare = 0.0;
};
Fill fillOf(const std::vector<eng::Renderer::DrawnQuad>& quads, int width, int height) {
    double all = 0.0, nearest = 0.0;
    for (const auto& q : quads) {
        double twice = 0.0;  // the shoelace sum: twice the quad's area
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            twice += double(q.xy[i][0]) * q.xy[j][1] - double(q.xy[j][0]) * q.xy[i][1];
        }
        const double area = std::abs(twice) / 2.0;
        all += area;
        if (q.nearest) nearest += area;
    }
    Fill f;
    if (width > 0 && height > 0) f.screens = all / (double(width) * height);
    if (all > 0.0) f.nearestShare = nearest / all;
    return f;
}

void runMoment(benchmark::State& state, const char* folder, Moment moment) {
    auto driver = bench::launchGame(folder);
    moment.setUp(*driver);
    eng::Director& director = eng::Director::instance();
    eng::Renderer* renderer = director.renderer();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    SDL_Renderer* sdl = static_cast<SDL_Renderer*>(renderer->sdlRenderer());
    state.SetLabel(renderer->backendName());
    std::vector<eng::Renderer::DrawnQuad> quads;
    const size_t bytes = size_t(renderer->targetWidth()) * renderer->targetHeight() * 4;
    std::vector<uint8_t> pixels(bytes), enginePixels(bytes);
    std::vector<double> engineMs, atlasMs, ownMs, logicMs;
    unsigned drawCalls = 0;
    size_t atlasCalls = 0, ownCalls = 0;
    int runs = 0, longest = 0, frame = 0, worstDiff = 0, pixelsOff = 0;
    // The first frames upload the pictures to the GPU: not part of a steady frame.
    for (int warm = 0; warm < 5; ++warm) {
        if (moment.input) moment.input(*driver, frame);
        ++frame;
        director.tick();
        renderer->setQuadLog(&quads);
        quads.clear();
        director.drawScene();
        renderer->setQuadLog(nullptr);
        renderer->readFrameReused();
    }
    // What the frame shows, for the plain programs to learn its pictures from.
    SDL_Texture* const frameTarget = SDL_GetRenderTarget(sdl);
    bench::BestPlainFrame atlas(sdl, quads, true), own(sdl, quads, false);
    const auto drawPlain = [&](bench::BestPlainFrame& plain) {
        const double t0 = nowMs();
        plain.draw(quads, frameTarget);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             renderer->targetWidth() * 4);
        benchmark::DoNotOptimize(pixels.data());
        return nowMs() - t0;
    };
    for (auto _ : state) {
        const double t0 = nowMs();
        if (moment.input) moment.input(*driver, frame);
        director.tick();
        const double t1 = nowMs();
        ++frame;
        quads.clear();
        renderer->setQuadLog(&quads);
        const double t2 = nowMs();
        director.drawScene();
        const eng::Image& shown = renderer->readFrameReused();
        benchmark::DoNotOptimize(shown.pixels().data());
        const double t3 = nowMs();
        drawCalls = renderer->drawCalls();
        renderer->setQuadLog(nullptr);
        if (engineMs.empty()) enginePixels.assign(shown.pixels().begin(), shown.pixels().end());
        const double withAtlas = drawPlain(atlas);
        if (engineMs.empty())
            worstDiff = framesDiffer(enginePixels.data(), pixels.data(), bytes, &pixelsOff);
        const double withOwn = drawPlain(own);
        logicMs.push_back(t1 - t0);
        engineMs.push_back(t3 - t2);
        atlasMs.push_back(withAtlas);
        ownMs.push_back(withOwn);
        state.SetIterationTime((t3 - t2) / 1000.0);
        runs = batches(quads, &longest);
        atlasCalls = atlas.calls();
        ownCalls = own.calls();
    }
    // The yardstick is the faster plain program; the ratio is taken frame by frame against it.
    const bool atlasWins = median(atlasMs) <= median(ownMs);
    const std::vector<double>& best = atlasWins ? atlasMs : ownMs;
    std::vector<double> ratios;
    for (size_t i = 0; i < engineMs.size(); ++i)
        ratios.push_back(engineMs[i] / std::max(1e-6, best[i]));
    state.counters["engine_ms"] = median(engineMs);
    state.counters["plain_atlas_ms"] = median(atlasMs);
    state.counters["plain_own_textures_ms"] = median(ownMs);
    state.counters["plain_best_ms"] = median(best);
    state.counters["plain_best_is_atlas"] = atlasWins ? 1 : 0;
    state.counters["ratio"] = median(ratios);
    state.counters["logic_ms"] = median(logicMs);
    const Fill fill = fillOf(quads, renderer->targetWidth(), renderer->targetHeight());
    state.counters["fill_screens"] = fill.screens;
    state.counters["fill_nearest"] = fill.nearestShare;
    state.counters["draw_calls"] = drawCalls;
    state.counters["batches"] = runs;
    state.counters["longest_batch"] = longest;
    state.counters["plain_atlas_calls"] = double(atlasCalls);
    state.counters["plain_own_calls"] = double(ownCalls);
    state.counters["atlas_pages"] = double(atlas.pages());
    // How far the plain program's frame is from the engine's: it must show the same.
    state.counters["plain_max_diff"] = worstDiff;
    state.counters["plain_pixels_off"] = pixelsOff;
}

// The logic alone, nothing drawn: input and frame step of the moment's frames.
void runLogic(benchmark::State& state, const char* folder, Moment moment) {
    auto driver = bench::launchGame(folder);
    moment.setUp(*driver);
    eng::Director& director = eng::Director::instance();
    std::vector<double> logicMs;
    int frame = 0;
    for (auto _ : state) {
        const double t0 = nowMs();
        if (moment.input) moment.input(*driver, frame);
        director.tick();
        const double t1 = nowMs();
        ++frame;
        logicMs.push_back(t1 - t0);
        state.SetIterationTime((t1 - t0) / 1000.0);
    }
    state.counters["logic_ms"] = median(logicMs);
}

void BM_SalonDryer(benchmark::State& s) {
    runMoment(s, "fangcoif_bench_salon_dryer", salonDryer());
}
void BM_SalonScissors(benchmark::State& s) {
    runMoment(s, "fangcoif_bench_salon_scissors", salonScissors());
}
void BM_BathCream(benchmark::State& s) {
    runMoment(s, "fangcoif_bench_bath_cream", bathCream());
}
void BM_Dressup200Hats(benchmark::State& s) {
    runMoment(s, "fangcoif_bench_dressup_hats", dressupHats());
}
void BM_HomeTitle(benchmark::State& s) {
    runMoment(s, "fangcoif_bench_home_title", homeTitle());
}

void BM_SalonDryerLogic(benchmark::State& s) {
    runLogic(s, "fangcoif_bench_salon_dryer", salonDryer());
}
void BM_SalonScissorsLogic(benchmark::State& s) {
    runLogic(s, "fangcoif_bench_salon_scissors", salonScissors());
}
void BM_BathCreamLogic(benchmark::State& s) {
    runLogic(s, "fangcoif_bench_bath_cream", bathCream());
}
void BM_Dressup200HatsLogic(benchmark::State& s) {
    runLogic(s, "fangcoif_bench_dressup_hats", dressupHats());
}
void BM_HomeTitleLogic(benchmark::State& s) {
    runLogic(s, "fangcoif_bench_home_title", homeTitle());
}

}  // namespace

BENCHMARK(BM_SalonDryer)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalonScissors)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BathCream)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dressup200Hats)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeTitle)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SalonDryerLogic)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SalonScissorsLogic)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BathCreamLogic)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dressup200HatsLogic)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeTitleLogic)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
