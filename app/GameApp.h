#pragma once
// The application object: launch, background and foreground handlers.
#include "engine/Application.h"

class GameApp : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
