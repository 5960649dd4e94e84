#pragma once
// Every scene change goes through here: a scene kind and a character give a new scene, built
// with the app's make-over session.
#include <memory>

#include "scenebase/SceneChanger.h"

class MakeoverSession;

class SceneRouter : public SceneChanger {
  public:
    explicit SceneRouter(MakeoverSession& session) : session_(session) {}
    std::unique_ptr<eng::Scene> newScene(SceneKind kind, int character) override;

  private:
    MakeoverSession& session_;
};
