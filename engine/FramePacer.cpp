#include "FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace eng {

namespace {

// Presents whose median comes in less than this share of the display's frame do not wait for it:
// a vsync that holds gives the whole frame, give or take the clock's jitter.
constexpr double kFastShare = 0.85;
// Beyond this a refresh rate the display reports is not believed.
constexpr int kMaxRefreshHz = 1000;

}  // namespace

FrameClock steadyFrameClock() {
    return {[] {
                return std::chrono::duration<double>(
                           std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            },
            [](double seconds) {
                if (seconds > 0.0)
                    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            }};
}

FramePacer::FramePacer(double step, int maxSteps, FrameClock clock)
    : clock_(std::move(clock)), step_(step), maxSteps_(std::max(1, maxSteps)) {}

void FramePacer::useRenderer(bool vsyncClaimed, int refreshHz) {
    refreshHz_ = refreshHz;
    // A renderer that does not claim vsync is paced from its first frame; one that does is
    // trusted until its presents say otherwise.
    pacing_ = !vsyncClaimed;
    presentSeen_ = false;
    samples_ = 0;
    nextSample_ = 0;
}

double FramePacer::displayPeriod() const {
    return refreshHz_ > 0 && refreshHz_ <= kMaxRefreshHz ? 1.0 / refreshHz_ : 1.0 / 60.0;
}

int FramePacer::stepsDue(bool held) {
    const double now = clock_.now();
    if (!started_) {
        started_ = true;
        last_ = now;
    }
    pending_ = held ? 0.0 : pending_ + std::max(0.0, now - last_);
    last_ = now;
    int steps = 0;
    while (pending_ >= step_ && steps < maxSteps_) {
        pending_ -= step_;
        ++steps;
    }
    if (steps == maxSteps_) pending_ = std::min(pending_, step_);
    return steps;
}

void FramePacer::presented() {
    const double now = clock_.now();
    if (presentSeen_) {
        unslept_[size_t(nextSample_)] = std::max(0.0, now - lastPresent_ - sleptSincePresent_);
        nextSample_ = (nextSample_ + 1) % kSamples;
        samples_ = std::min(samples_ + 1, kSamples);
        if (samples_ == kSamples) {
            std::array<double, kSamples> sorted = unslept_;
            std::nth_element(sorted.begin(), sorted.begin() + kSamples / 2, sorted.end());
            pacing_ = sorted[kSamples / 2] < kFastShare * displayPeriod();
        }
    }
    presentSeen_ = true;
    lastPresent_ = now;
    sleptSincePresent_ = 0.0;
}

void FramePacer::pauseForFrame() {
    if (!pacing_ || !started_) return;
    // Frames any faster than the steps would show nothing new, and any faster than the display
    // would not be shown.
    const double frame = std::max(step_, displayPeriod());
    const double before = clock_.now();
    const double wait = frame - pending_ - (before - last_);
    if (wait <= 0.0) return;
    clock_.sleep(std::min(wait, frame));
    sleptSincePresent_ += std::max(0.0, clock_.now() - before);
}

}  // namespace eng
