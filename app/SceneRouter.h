#pragma once
// Every scene change goes through here: a scene kind and a character give a new scene.
#include <memory>

#include "scenebase/SceneChanger.h"

class SceneRouter : public SceneChanger {
  public:
    std::unique_ptr<eng::Scene> newScene(SceneKind kind, int character) override;
};
