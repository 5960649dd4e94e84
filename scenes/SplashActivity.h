#pragma once
// The first scene: the splash picture and the Play image. Releasing a finger on Play starts
// the background music and opens home. There is no timer.
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "scenebase/GameScene.h"

class SplashActivity : public GameScene<SplashActivity> {
  public:
    explicit SplashActivity(SceneChanger& scenes);
    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;
    // Every picture the scene shows when it starts and its reactions show later, in the order
    // the build asks for them: what the texture cache decodes and uploads ahead of the scene.
    static std::vector<std::string> Pictures();

  private:
    eng::Vec2 Touch_Point;
    eng::Sprite* Splash_Sprite = nullptr;
    eng::Sprite* Play_Sprite = nullptr;
};
