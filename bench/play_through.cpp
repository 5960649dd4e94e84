// The worst frame of a play-through of every scene (bench/play_through.script): each frame's
// logic and decoding, that is its input handlers (shares included) and its frame step (scene
// builds and first shows included), with frames paced at 60 a second as a window paces them.
// Run with the package's pictures decoded ahead of need (as a window does) and without.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "engine/Director.h"

namespace {

using bench::nowMs;
using nlohmann::json;

// Replaces "@Name" by the design point where the running scene shows that node.
std::string resolve(Driver& driver, const std::string& line) {
    const size_t at = line.find('@');
    if (at == std::string::npos) return line;
    const size_t end = line.find(' ', at);
    const std::string name = line.substr(at + 1, end == std::string::npos ? end : end - at - 1);
    const json state = driver.state();
    for (const json& n : state["nodes"]) {
        if (n["name"] == name) {
            std::ostringstream point;
            point << n["world"][0].get<double>() << " " << n["world"][1].get<double>();
            return line.substr(0, at) + point.str() +
                   (end == std::string::npos ? "" : line.substr(end));
        }
    }
    return line.substr(0, at) + "-1 -1";  // not there: a tap on nothing
}

// The script's commands as single touches and single frames, so each frame is timed alone.
std::vector<std::string> expand(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::vector<std::string> out;
    if (verb == "tap") {
        std::string x, y;
        in >> x >> y;
        out = {"touch began " + x + " " + y, "frames 1", "touch ended " + x + " " + y, "frames 1"};
    } else if (verb == "drag") {
        float x1, y1, x2, y2;
        int steps;
        in >> x1 >> y1 >> x2 >> y2 >> steps;
        out.push_back(bench::line("touch began", {x1, y1}));
        out.push_back("frames 1");
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            out.push_back(bench::line("touch moved", {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t}));
            out.push_back("frames 1");
        }
        out.push_back(bench::line("touch ended", {x2, y2}));
        out.push_back("frames 1");
    } else if (verb == "frames" || verb == "wait") {
        double n = 0;
        in >> n;
        const long frames = verb == "frames" ? long(n) : long(n * 60.0 + 0.5);
        for (long i = 0; i < frames; ++i) out.push_back("frames 1");
    } else {
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> scriptLines() {
    std::ifstream in(FANGCOIF_BENCH_DIR "/play_through.script");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

void BM_PlayThrough(benchmark::State& state) {
    const bool prefetch = state.range(0) != 0;
    const std::vector<std::string> lines = scriptLines();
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
