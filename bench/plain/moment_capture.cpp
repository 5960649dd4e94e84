// Brings the game to one scene's heaviest moment and writes what an outsider sees of it: the
// state dump (every node's picture, world place, scale, rotation, opacity) and the shot of the
// same frame. The plain SDL programs learn their scene from the dump and are checked against
// the shot.
//   moment_capture MOMENT OUT_PREFIX    (MOMENT: dryer, scissors, cream or hats-N)
//   writes OUT_PREFIX.json and OUT_PREFIX.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SceneMoments.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s dryer|scissors|cream|hats-N OUT_PREFIX\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1], prefix = argv[2];
    moments::Moment moment;
    if (name == "dryer") {
        moment = moments::salonDryer();
    } else if (name == "scissors") {
        moment = moments::salonScissors();
    } else if (name == "cream") {
        moment = moments::bathCream();
    } else if (name.rfind("hats-", 0) == 0) {
        const int hats = std::atoi(name.c_str() + 5);
        if (hats < 1 || hats > 5000) {
            std::fprintf(stderr, "hats: 1 to 5000\n");
            return 2;
        }
        moment = moments::dressupHats(hats);
    } else {
        std::fprintf(stderr, "unknown moment %s\n", name.c_str());
        return 2;
    }
    auto driver = bench::launchGame("fangcoif_moment_" + name);
    moment.setUp(*driver);
    // The frames the benchmark warms up with, so the dump is a frame it times.
    for (int i = 0; i < 5; ++i) {
        if (moment.input) moment.input(*driver, i);
        driver->runLine("frames 1");
    }
    std::string error;
    for (const std::string& line : {"dump " + prefix + ".json", "shot " + prefix + ".png"}) {
        if (!driver->runLine(line, &error)) {
            std::fprintf(stderr, "%s: %s\n", line.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
