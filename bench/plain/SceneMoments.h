#pragma once
// The heaviest moment of each scene, played through the script driver as the scene benchmarks
// play it: what brings the game there, and the input of each frame after it.
#include <functional>
#include <string>

#include "../BenchSupport.h"
#include "FingerPaths.h"
#include "app/GameApp.h"

namespace moments {

struct Moment {
    std::function<void(Driver&)> setUp;
    std::function<void(Driver&, int)> input;  // before frame i of the moment; may be empty
};

inline void openScene(Driver& driver, SceneKind kind, int character) {
    driver.app().router().goToScene(kind, character);
    driver.runLine("frames 2");
}

inline eng::Vec2 scissorsAt(int frame) {
    const paths::Point p = paths::scissorsAt(frame);
    return {p.x, p.y};
}
inline eng::Vec2 creamAt(int frame) {
    const paths::Point p = paths::creamAt(frame);
    return {p.x, p.y};
}

inline Moment salonDryer() {
    return {[](Driver& d) {
                openScene(d, SceneKind::Salon, 1);
                d.runLine("touch began 71 540");  // selects the dryer, which blows while held
                d.runLine("frames 30");
            },
            nullptr};
}

inline Moment salonScissors() {
    return {[](Driver& d) {
                openScene(d, SceneKind::Salon, 1);
                d.runLine(bench::line("tap", bench::placeOf("Tool_Icon[2]")));
                d.runLine(bench::line("touch began", scissorsAt(0)));
                for (int f = 1; f <= 300; ++f) {
                    d.runLine(bench::line("touch moved", scissorsAt(f)));
                    d.runLine("frames 1");
                }
            },
            [](Driver& d, int i) { d.runLine(bench::line("touch moved", scissorsAt(301 + i))); }};
}

inline Moment bathCream() {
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

// HATS hats on the stand, the newest turned while a rotate control is held.
inline Moment dressupHats(int hats) {
    return {[hats](Driver& d) {
                openScene(d, SceneKind::Dressup, 1);
                // Hat thumbnails 1 to 4 stand in the panel's slots 2 to 5 of page 1.
                const int slotY[] = {445, 335, 225, 115};
                for (int i = 0; i < hats; ++i) d.runLine("tap 955 " + std::to_string(slotY[i % 4]));
                d.runLine("tap 512 400");
                d.runLine("touch began 455 710");
                d.runLine("frames 10");
            },
            nullptr};
}

}  // namespace moments
