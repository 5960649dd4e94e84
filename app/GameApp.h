#pragma once
// The application object: launch, background and foreground handlers, the make-over session
// and the router that makes every scene with it.
#include "app/SceneRouter.h"
#include "engine/Application.h"
#include "makeover/MakeoverSession.h"

class GameApp : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    SceneRouter& router() { return router_; }
    MakeoverSession& session() { return session_; }

  private:
    MakeoverSession session_;
    SceneRouter router_{session_};
};
