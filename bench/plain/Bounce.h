#pragma once
// The salon's selected tool icon jumps 15 points once every 2 s from its place, for as long as
// the tool stays selected. Frames are 1/60 s.
#include <algorithm>
#include <cmath>

#include "PlainScene.h"

namespace plain {

class Bounce {
  public:
    // The icon as the dump caught it, and its place in design points (y up).
    Bounce(const Sprite& icon, float x, float y) : icon_(icon), x_(x), y_(y) {
        const float up = std::clamp((float(kHeight) - icon.y - y) / kHeight_, 0.0f, 1.0f);
        start_ = 0.5f - 0.5f * std::sqrt(1.0f - up);
    }
    // The icon frame i after the dump.
    Sprite at(int i) const {
        float t = start_ + float(i) / (60.0f * kSeconds);
        t -= std::floor(t);
        Sprite s = icon_;
        s.x = x_;
        s.y = float(kHeight) - (y_ + kHeight_ * 4.0f * t * (1.0f - t));
        return s;
    }

  private:
    static constexpr float kSeconds = 2.0f, kHeight_ = 15.0f;
    Sprite icon_;
    float x_, y_, start_ = 0;
};

}  // namespace plain
