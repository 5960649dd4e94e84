// Turns a play-through script into the timed touches a window is played with: the script runs
// headless once, "@Name" resolved against the running scene, and every touch is printed with
// the frame it comes before, in design points (y up), so an X input tool can send it at that
// frame's time. Scene changes are printed too, to mark them on the frame-time plot.
//   play_plan SCRIPT > PLAN
//     at FRAME began|moved|ended X Y
//     scene FRAME NAME
//     end FRAME
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "../PlayScript.h"
#include "engine/Director.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: play_plan SCRIPT\n");
        return 2;
    }
    const std::vector<std::string> lines = bench::scriptLines(argv[1]);
    if (lines.empty()) {
        std::fprintf(stderr, "play_plan: no commands in %s\n", argv[1]);
        return 2;
    }
    try {
        auto driver = bench::launchGame("fangcoif_bench_play_plan");
        eng::Director& director = eng::Director::instance();
        std::string scene = driver->state()["scene"];
        std::printf("scene 0 %s\n", scene.c_str());
        for (const std::string& line : lines) {
            for (const std::string& step : bench::expand(bench::resolve(*driver, line))) {
                std::istringstream in(step);
                std::string verb, phase, x, y;
                in >> verb >> phase >> x >> y;
                if (verb == "touch" && (phase == "began" || phase == "moved" || phase == "ended")) {
                    std::printf("at %llu %s %s %s\n", director.frames(), phase.c_str(), x.c_str(),
                                y.c_str());
                } else if (step != "frames 1") {
                    // A window can only be played with touches and time.
                    std::fprintf(stderr, "play_plan: cannot play \"%s\" in a window\n",
                                 step.c_str());
                    return 2;
                }
                std::string error;
                if (!driver->runLine(step, &error)) {
                    std::fprintf(stderr, "play_plan: %s: %s\n", step.c_str(), error.c_str());
                    return 2;
                }
            }
            // A scene asked for by a touch runs from the next frame, within the same line.
            const std::string now = driver->state()["scene"];
            if (now != scene) {
                scene = now;
                std::printf("scene %llu %s\n", director.frames(), scene.c_str());
            }
        }
        std::printf("end %llu\n", director.frames());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "play_plan: %s\n", e.what());
        return 1;
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
