#pragma once
// The window loop's clock: which fixed frame steps are due, and the wait before the next frame
// where the renderer's vsync does not hold. SDL's software renderer claims vsync and returns
// from every present at once, so the claim alone would let the loop draw as fast as a core can.
#include <array>
#include <functional>

namespace eng {

// Where the loop reads the time (seconds on a steady clock) and how it sleeps.
struct FrameClock {
    std::function<double()> now;
    std::function<void(double seconds)> sleep;
};
// The steady clock of the standard library, sleeping to the microsecond the system gives.
FrameClock steadyFrameClock();

class FramePacer {
  public:
    // step: the game's frame step in seconds; maxSteps: the most steps one frame runs, so a
    // stall does not snowball.
    FramePacer(double step, int maxSteps, FrameClock clock = steadyFrameClock());

    // A new renderer: whether it claims to wait for the display, and the display's refresh rate
    // (Hz; 0 when unknown, taken as 60). The presents are measured afresh.
    void useRenderer(bool vsyncClaimed, int refreshHz);
    // The window went to a display of another rate.
    void useRefreshRate(int refreshHz) { refreshHz_ = refreshHz; }

    // The frame steps due now. Time spent held is not played afterwards.
    int stepsDue(bool held);
    // The frame's present has returned.
    void presented();
    // Where the presents come faster than the display shows them, sleeps until the next frame is
    // due: the game's next step, or a display frame where the display is slower than the steps.
    // Where they do not (a vsync that holds, or frames that fill the time), returns at once.
    void pauseForFrame();

    bool pacing() const { return pacing_; }
    // The display's frame time in seconds.
    double displayPeriod() const;

  private:
    // Presents measured before the loop decides; their median decides.
    static constexpr int kSamples = 15;

    FrameClock clock_;
    double step_;
    int maxSteps_;
    int refreshHz_ = 0;
    bool pacing_ = true;  // with no renderer known yet, nothing waits for a display

    bool started_ = false;
    double last_ = 0.0;     // the time the due steps were last counted
    double pending_ = 0.0;  // time not yet played in steps

    bool presentSeen_ = false;
    double lastPresent_ = 0.0;
    double sleptSincePresent_ = 0.0;
    // The time between presents less the loop's own sleeps: what the frame and the driver took.
    std::array<double, kSamples> unslept_{};
    int samples_ = 0;
    int nextSample_ = 0;
};

}  // namespace eng
