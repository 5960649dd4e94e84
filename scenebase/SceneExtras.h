#pragma once
// Nodes the game adds to a scene beside those of its design: the dress-up's camera and the
// home's album button. The state dump lists a scene's design and leaves these out, so what
// recorded plays and their readers see of the design's scenes stays as it was; a scene of the
// game's own, such as the album, shows everything in its layer.
#include <memory>

#include "engine/Node.h"

class SceneExtras : public eng::Node {
  public:
    // Over every picture and menu of the design's scenes.
    static constexpr int kDepth = 200;
    static std::unique_ptr<SceneExtras> create(const char* name);
};
