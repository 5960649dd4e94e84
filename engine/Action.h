#pragma once
// Timed actions run on nodes by the frame step. An action is owned by the node it runs on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"

namespace eng {

class Node;

// Names one run of an action on a node; 0 names none.
using ActionId = uint64_t;

class Action {
  public:
    virtual ~Action() = default;
    // Called once when the action starts on a target (also at every restart by a repeat).
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the time left over after the action finished
    // (0 while it still runs); done() tells which.
    virtual float step(float dt) = 0;
    virtual bool done() const = 0;
    // A fresh, unstarted copy: repeats and sequences restart their children from clones.
    virtual std::unique_ptr<Action> clone() const = 0;
    Node* target() const { return target_; }
    // Stops the action for good, also while it is being stepped: a sequence whose callback
    // stops its node's actions runs none of its later steps. Composites pass it on.
    virtual void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

  protected:
    Node* target_ = nullptr;
    bool cancelled_ = false;
};

// An action with a duration; subclasses implement update(t) for t in [0, 1].
class IntervalAction : public Action {
  public:
    explicit IntervalAction(float duration);
    void start(Node* target) override;
    float step(float dt) override;
    bool done() const override { return finished_; }
    float duration() const { return duration_; }

  protected:
    virtual void update(float t) = 0;
    float duration_;
    float elapsed_ = 0.0f;
    double clock_ = 0.0;  // elapsed time kept in double so long actions end on the right frame
    bool finished_ = false;
};

std::unique_ptr<Action> moveTo(float duration, Vec2 position);
// Scale to (sx, sy); the one-factor form scales both axes.
std::unique_ptr<Action> scaleTo(float duration, float s);
std::unique_ptr<Action> scaleTo(float duration, float sx, float sy);
std::unique_ptr<Action> fadeTo(float duration, int opacity);
// Rotation in degrees, clockwise.
std::unique_ptr<Action> rotateTo(float duration, float degrees);
std::unique_ptr<Action> rotateBy(float duration, float degrees);
std::unique_ptr<Action> jumpBy(float duration, Vec2 delta, float height, int jumps);
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> actions);
template <typename... A>
std::unique_ptr<Action> sequence(std::unique_ptr<A>... actions) {
    std::vector<std::unique_ptr<Action>> v;
    (v.push_back(std::move(actions)), ...);
    return sequence(std::move(v));
}
std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> action);
std::unique_ptr<Action> callFunction(std::function<void()> fn);

// A frame animation: pictures by file name, each shown for delay seconds.
struct Animation {
    std::vector<std::string> frames;
    float delayPerUnit = 0.1f;
};
// Shows each frame in turn on the target sprite (the sprite takes the frame's size).
std::unique_ptr<Action> animate(const Animation& animation);

}  // namespace eng
