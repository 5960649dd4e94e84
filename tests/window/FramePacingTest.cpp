// The window loop's pacing: where presents return at once though the renderer claims vsync (SDL's
// software renderer), the loop sleeps to the frame and draws about 60 frames a second, not as
// many as a core can; where the vsync holds, it never sleeps, at any display rate.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/FramePacer.h"
#include "engine/Renderer.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxSteps = 4;

// A driver and a clock of the test's own: time moves only by the frame's work, the present's
// wait for the display and the loop's sleeps (each a little longer than asked, as a system's).
struct SimulatedLoop {
    double t = 100.0;
    double vblank = 0.0;  // 0: the present returns at once
    double work = 0.001;  // a frame's drawing, plus this much a step
    double slept = 0.0;
    eng::FramePacer pacer{kStep, kMaxSteps,
                          eng::FrameClock{[this] { return t; },
                                          [this](double s) {
                                              t += s + 0.00008;
                                              slept += s;
                                          }}};

    // Runs frames for `seconds`: the presents and the steps played in them.
    struct Stretch {
        int presents = 0, steps = 0;
        double slept = 0.0;
    };
    Stretch run(double seconds) {
        Stretch s;
        const double end = t + seconds;
        const double sleptBefore = slept;
        while (t < end) {
            const int steps = pacer.stepsDue(false);
            s.steps += steps;
            t += work + 0.0002 * steps;
            if (vblank > 0.0) t = (std::floor(t / vblank) + 1.0) * vblank;
            pacer.presented();
            ++s.presents;
            pacer.pauseForFrame();
        }
        s.slept = slept - sleptBefore;
        return s;
    }
};

struct PacingCase {
    const char* name;
    bool vsyncClaimed;
    int refreshHz;       // what the display reports; 0: nothing
    double vblank;       // the display the present waits for; 0: it does not wait
    double work;         // a frame's drawing
    double presentsLow;  // presents a second, over the two seconds after the first
    double presentsHigh;
    bool sleeps;          // whether the loop sleeps at all then
    int stepsPerPresent;  // 0: not checked
};
void PrintTo(const PacingCase& c, std::ostream* out) {
    *out << c.name;
}

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, PresentsComeAtTheFrameAndTheGameKeepsTime) {
    const PacingCase& c = GetParam();
    SimulatedLoop loop;
    loop.vblank = c.vblank;
    loop.work = c.work;
    loop.pacer.useRenderer(c.vsyncClaimed, c.refreshHz);
    loop.run(1.0);
    const SimulatedLoop::Stretch s = loop.run(2.0);
    const double perSecond = s.presents / 2.0;
    EXPECT_GE(perSecond, c.presentsLow);
    EXPECT_LE(perSecond, c.presentsHigh);
    if (c.sleeps) {
        EXPECT_GT(s.slept, 0.5);
    } else {
        EXPECT_EQ(s.slept, 0.0);
    }
    // The steps keep the game's time whatever the presents do: 60 a second.
    EXPECT_NEAR(s.steps, 120, 2);
    if (c.stepsPerPresent > 0) {
        EXPECT_NEAR(double(s.steps) / s.presents, c.stepsPerPresent, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, FramePacing,
    ::testing::Values(
        // SDL's software renderer: vsync claimed, every present at once.
        PacingCase{"software, display rate unknown", true, 0, 0.0, 0.001, 59, 61, true, 1},
        PacingCase{"software, a heavy frame of 12 ms", true, 60, 0.0, 0.012, 59, 61, true, 1},
        PacingCase{"software, frames longer than a display frame", true, 60, 0.0, 0.024, 35, 42,
                   false, 0},
        PacingCase{"software on a 30 Hz display", true, 30, 0.0, 0.001, 29.5, 30.5, true, 2},
        PacingCase{"software on a 144 Hz display: no frame without a step", true, 144, 0.0, 0.001,
                   59, 61, true, 1},
        PacingCase{"no vsync claimed", false, 60, 0.0, 0.002, 59, 61, true, 1},
        // A GL vsync that holds is left alone, at the display's own rate.
        PacingCase{"vsync that holds at 60 Hz", true, 60, 1.0 / 60.0, 0.003, 59, 61, false, 0},
        PacingCase{"vsync that holds at 144 Hz", true, 144, 1.0 / 144.0, 0.003, 143, 145, false, 0},
        PacingCase{"vsync that holds, the display reporting nothing", true, 0, 1.0 / 60.0, 0.003,
                   59, 61, false, 0}),
    [](const ::testing::TestParamInfo<PacingCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// A window whose vsync stops holding for a while (hidden, say) and then holds again: paced
// meanwhile, and left to the vsync again once it waits.
TEST(FramePacingChange, AVsyncThatStopsAndComesBackIsFollowed) {
    SimulatedLoop loop;
    loop.vblank = 1.0 / 60.0;
    loop.work = 0.003;
    loop.pacer.useRenderer(true, 60);
    loop.run(1.0);
    EXPECT_FALSE(loop.pacer.pacing());
    loop.vblank = 0.0;
    loop.run(1.0);
    EXPECT_TRUE(loop.pacer.pacing());
    const SimulatedLoop::Stretch fast = loop.run(2.0);
    EXPECT_NEAR(fast.presents / 2.0, 60, 1.5);
    loop.vblank = 1.0 / 60.0;
    loop.run(1.0);
    EXPECT_FALSE(loop.pacer.pacing());
    const SimulatedLoop::Stretch back = loop.run(2.0);
    EXPECT_EQ(back.slept, 0.0);
    EXPECT_NEAR(back.presents / 2.0, 60, 1.5);
}

// Sets (or, with a null value, removes) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// SDL's software renderer on a real (offscreen) window, drawn and presented as the window loop
// does for two seconds: it claims vsync, so only the pacing keeps it near 60 presents a second.
// The bound leaves room for a loaded machine, which can only make presents fewer.
TEST(FramePacingSoftware, TheSoftwareRendererPresentsNearSixtyASecond) {
    SDL_Window* window = SDL_CreateWindow("pacing", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::unique_ptr<eng::Renderer> renderer;
    {
        const ScopedEnv software("SDL_RENDER_DRIVER", "software");
        renderer = eng::Renderer::create(window);
    }
    ASSERT_TRUE(renderer);
    ASSERT_EQ(renderer->backendName(), "software");
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(static_cast<SDL_Renderer*>(renderer->sdlRenderer()), &info), 0);
    ASSERT_TRUE(info.flags & SDL_RENDERER_PRESENTVSYNC) << "the renderer no longer claims vsync";

    eng::FramePacer pacer(kStep, kMaxSteps);
    pacer.useRenderer(true, 0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int presents = 0, steps = 0;
    while (Clock::now() - start < std::chrono::seconds(2)) {
        steps += pacer.stepsDue(false);
        renderer->beginFrame({uint8_t(presents % 256), 80, 160, 255});
        renderer->endFrame();
        pacer.presented();
        ++presents;
        pacer.pauseForFrame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_TRUE(pacer.pacing());
    EXPECT_LE(presents / seconds, 90.0);
    // The frames still came: a loop that stopped drawing would pass the bound above.
    EXPECT_GE(presents / seconds, 20.0);
    EXPECT_GE(steps, 100);
    renderer.reset();
    SDL_DestroyWindow(window);
}

}  // namespace
