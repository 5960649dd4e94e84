#pragma once
// The application object: launch, background and foreground handlers, and the router that makes
// every scene.
#include "app/SceneRouter.h"
#include "engine/Application.h"

class GameApp : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    SceneRouter& router() { return router_; }

  private:
    SceneRouter router_;
};
