#pragma once
// The finger's path in the moments the scene benchmarks play, in design points (y up): the
// game is played along it, and a plain program redraws what it does.
#include <cmath>

namespace paths {

struct Point {
    float x, y;
};

// The scissors sweep across the roots and back once a second, one move a frame.
inline Point scissorsAt(int frame) {
    const float phase = float(frame % 120) / 60.0f;
    return {360.0f + 300.0f * (phase < 1.0f ? phase : 2.0f - phase), 430.0f};
}

// The cream brush circles over the face.
inline Point creamAt(int frame) {
    const float a = float(frame) * 0.15f;
    return {520.0f + 60.0f * std::cos(a), 480.0f + 40.0f * std::sin(a)};
}

// Moves of the cream's finger before the moment's first frame (the frame of the dump): the
// touch begins at creamAt(0), then moves 1 to kCreamMovesBefore, one a frame.
constexpr int kCreamMovesBefore = 65;
// Moves of the scissors before it: 1 to kScissorsMovesBefore.
constexpr int kScissorsMovesBefore = 305;

}  // namespace paths
