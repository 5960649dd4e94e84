// The basic actions: interval bookkeeping, property tweens and instant calls.
#include "Action.h"

#include <algorithm>
#include <cmath>

#include "Node.h"

namespace eng {

namespace {

// Exact at both ends: the last frame lands on the end value itself, not on a rounding of it.
float lerp(float from, float to, float t) {
    return from * (1.0f - t) + to * t;
}

// A finish within this margin counts: a sum of float frame steps drifts a little.
constexpr double kFinishEpsilon = 1e-4;

// The starting point is read from the node in start(), not when the action is made, so a move
// queued behind others begins wherever they left the node. clone() therefore needs just the
// duration and the end point.
class MoveTo : public IntervalAction {
  public:
    MoveTo(float d, Vec2 to) : IntervalAction(d), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->position();
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<MoveTo>(duration_, to_);
    }

  protected:
    void update(float t) override {
        if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
    }

  private:
    Vec2 to_, from_;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) fromX_ = target->scaleX(), fromY_ = target->scaleY();
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<ScaleTo>(duration_, toX_, toY_);
    }

  protected:
    void update(float t) override {
        if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }

  private:
    float toX_, toY_, fromX_ = 1.0f, fromY_ = 1.0f;
};

class FadeTo : public IntervalAction {
  public:
    FadeTo(float d, int to) : IntervalAction(d), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->opacity();
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<FadeTo>(duration_, to_);
    }

  protected:
    void update(float t) override {
        // Rounds to the nearest step instead of cutting off: from 255 to 0 at t = 0.5 the blend is
        // 127.5 and the node gets 128.
        if (target_)
            target_->setOpacity(static_cast<int>(std::lround(lerp(float(from_), float(to_), t))));
    }

  private:
    int to_, from_ = 255;
};

class RotateTo : public IntervalAction {
  public:
    RotateTo(float d, float to) : IntervalAction(d), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (!target) return;
        // Both angles in [0, 360), then the shorter way round.
        from_ = normalise(target->rotation());
        // From 350 to 10 the difference is -340, which becomes 20, so the node turns on through
        // 360 and update() ends at 370. From 10 to 350 it is 340, which becomes -20. A difference
        // of exactly 180 either way is left as it is.
        diff_ = normalise(to_) - from_;
        if (diff_ > 180.0f) diff_ -= 360.0f;
        if (diff_ < -180.0f) diff_ += 360.0f;
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RotateTo>(duration_, to_);
    }

  protected:
    void update(float t) override {
        if (target_) target_->setRotation(from_ + diff_ * t);
    }

  private:
    static float normalise(float a) {
        // fmod keeps the sign of its first argument: -90 stays -90 and needs 360 added to become
        // 270, while 450 gives 90 directly.
        float r = std::fmod(a, 360.0f);
        return r < 0.0f ? r + 360.0f : r;
    }
    float to_, from_ = 0.0f, diff_ = 0.0f;
};

// Adds its angle to the starting one without normalising, so by_ = 720 makes two full turns, where
// RotateTo would take the shorter way.
class RotateBy : public IntervalAction {
  public:
    RotateBy(float d, float by) : IntervalAction(d), by_(by) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->rotation();
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RotateBy>(duration_, by_);
    }

  protected:
    void update(float t) override {
        if (target_) target_->setRotation(from_ + by_ * t);
    }

  private:
    float by_, from_ = 0.0f;
};

class JumpBy : public IntervalAction {
  public:
    JumpBy(float d, Vec2 delta, float height, int jumps)
        : IntervalAction(d), delta_(delta), height_(height), jumps_(std::max(jumps, 1)) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->position();
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<JumpBy>(duration_, delta_, height_, jumps_);
    }

  protected:
    void update(float t) override {
        if (!target_) return;
        // Each jump is a parabola that lands back on the straight line to the end point.
        float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        if (t >= 1.0f) frac = 0.0f;
        // The factor 4 makes the peak equal height_, because frac * (1 - frac) is at most 0.25.
        // With two jumps, t = 0.25 gives frac 0.5 and the full height, and t = 0.5 gives frac 0
        // and a landing.
        const float lift = height_ * 4.0f * frac * (1.0f - frac);
        target_->setPosition(from_.x + delta_.x * t, from_.y + delta_.y * t + lift);
    }

  private:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 from_;
};

class CallFunction : public Action {
  public:
    explicit CallFunction(std::function<void()> fn) : fn_(std::move(fn)) {}
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
    float step(float dt) override {
        if (done_) return dt;
        // Set before the call, so a function that leads back into step() does not run a second
        // time.
        done_ = true;
        if (fn_) fn_();
        return dt;
    }
    bool done() const override { return done_; }
    // The function is copied with its captured values, so a clone shares no by-value captures with
    // the action it came from.
    std::unique_ptr<Action> clone() const override { return std::make_unique<CallFunction>(fn_); }

  private:
    std::function<void()> fn_;
    bool done_ = false;
};

}  // namespace

// Leaves cancelled_ alone, so a cancelled action stays cancelled when started again. The node is
// held as a plain pointer and not owned.
void Action::start(Node* target) {
    target_ = target;
}

IntervalAction::IntervalAction(float duration) : duration_(std::max(duration, 0.0f)) {}

// The overrides call this first and then read their start values from the node. Clearing the clock
// and the flag here is what lets one object run repeatedly.
void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0f;
    clock_ = 0.0;
    finished_ = false;
}

float IntervalAction::step(float dt) {
    if (finished_) return dt;
    clock_ += dt;
    elapsed_ = static_cast<float>(clock_);
    // A zero duration ends here on the first step, so the division below never sees it. With a
    // duration of 0.5, a clock at 0.48 and a dt of 0.05 finish the action, and 0.03 goes back to
    // the caller.
    if (clock_ + kFinishEpsilon >= duration_) {
        finished_ = true;
        update(1.0f);
        // Ending inside the margin can leave clock_ slightly short of the duration, for example
        // 0.49995 of 0.5; the clamp then returns 0, not a negative time.
        return static_cast<float>(std::max(0.0, clock_ - duration_));
    }
    update(static_cast<float>(clock_ / duration_));
    return 0.0f;
}

std::unique_ptr<Action> moveTo(float duration, Vec2 position) {
    return std::make_unique<MoveTo>(duration, position);
}
std::unique_ptr<Action> scaleTo(float duration, float s) {
    return std::make_unique<ScaleTo>(duration, s, s);
}
std::unique_ptr<Action> scaleTo(float duration, float sx, float sy) {
    return std::make_unique<ScaleTo>(duration, sx, sy);
}
std::unique_ptr<Action> fadeTo(float duration, int opacity) {
    return std::make_unique<FadeTo>(duration, opacity);
}
std::unique_ptr<Action> rotateTo(float duration, float degrees) {
    return std::make_unique<RotateTo>(duration, degrees);
}
std::unique_ptr<Action> rotateBy(float duration, float degrees) {
    return std::make_unique<RotateBy>(duration, degrees);
}
std::unique_ptr<Action> jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpBy>(duration, delta, height, jumps);
}
std::unique_ptr<Action> callFunction(std::function<void()> fn) {
    return std::make_unique<CallFunction>(std::move(fn));
}

}  // namespace eng
