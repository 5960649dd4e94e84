// Frame animation: shows each picture of an animation in turn on a sprite.
#include <algorithm>
#include <cmath>

#include "Action.h"
#include "Log.h"
#include "Sprite.h"

namespace eng {

namespace {

class Animate : public IntervalAction {
  public:
    explicit Animate(Animation animation)
        : IntervalAction(animation.delayPerUnit * static_cast<float>(animation.frames.size())),
          animation_(std::move(animation)) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        if (target && !sprite_) warn("animate: the target is not a sprite; nothing is shown");
        shown_ = -1;
        show(0);
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<Animate>(animation_); }

  protected:
    void update(float t) override {
        const int count = static_cast<int>(animation_.frames.size());
        if (count == 0) return;
        // Frame i is shown during [i * delay, (i + 1) * delay); the last one stays at the end.
        int index = count - 1;
        if (t < 1.0f && animation_.delayPerUnit > 0.0f) {
            const double time = clock_;
            index = static_cast<int>(std::floor((time + 1e-4) / animation_.delayPerUnit));
            index = std::clamp(index, 0, count - 1);
        }
        show(index);
    }

  private:
    void show(int index) {
        if (!sprite_ || index == shown_ || index >= static_cast<int>(animation_.frames.size()))
            return;
        shown_ = index;
        sprite_->setDisplayFrame(animation_.frames[static_cast<size_t>(index)]);
    }

    Animation animation_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace

std::unique_ptr<Action> animate(const Animation& animation) {
    return std::make_unique<Animate>(animation);
}

}  // namespace eng
