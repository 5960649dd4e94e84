// Frame animation: shows each picture of an animation in turn on a sprite.
#include <algorithm>
#include <cmath>

#include "Action.h"
#include "Director.h"
#include "Log.h"
#include "Sprite.h"

namespace eng {

namespace {

class Animate : public IntervalAction {
  public:
    // The frames are resolved once, here: the action (and every clone of it) holds their
    // pictures, so purging the cache never drops a frame and a loop never reads a file again.
    explicit Animate(const Animation& animation)
        : Animate(animation.delayPerUnit, resolve(animation.frames)) {}
    Animate(float delayPerUnit, std::vector<std::shared_ptr<Texture>> frames)
        : IntervalAction(delayPerUnit * static_cast<float>(frames.size())),
          delayPerUnit_(delayPerUnit),
          frames_(std::move(frames)) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        if (target && !sprite_) warn("animate: the target is not a sprite; nothing is shown");
        shown_ = -1;
        show(0);
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Animate>(delayPerUnit_, frames_);
    }

  protected:
    void update(float t) override {
        const int count = static_cast<int>(frames_.size());
        if (count == 0) return;
        // Frame i is shown during [i * delay, (i + 1) * delay); the last one stays at the end.
        int index = count - 1;
        if (t < 1.0f && delayPerUnit_ > 0.0f) {
            const double time = clock_;
            index = static_cast<int>(std::floor((time + 1e-4) / delayPerUnit_));
            index = std::clamp(index, 0, count - 1);
        }
        show(index);
    }

  private:
    static std::vector<std::shared_ptr<Texture>> resolve(const std::vector<std::string>& names) {
        std::vector<std::shared_ptr<Texture>> frames;
        frames.reserve(names.size());
        TextureCache& cache = Director::instance().textureCache();
        for (const std::string& name : names) frames.push_back(cache.addImage(name));
        return frames;
    }
    void show(int index) {
        if (!sprite_ || index == shown_ || index >= static_cast<int>(frames_.size())) return;
        shown_ = index;
        sprite_->setDisplayFrame(frames_[static_cast<size_t>(index)]);
    }

    float delayPerUnit_;
    std::vector<std::shared_ptr<Texture>> frames_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace

std::unique_ptr<Action> animate(const Animation& animation) {
    return std::make_unique<Animate>(animation);
}

}  // namespace eng
