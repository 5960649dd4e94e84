#pragma once
// The first scene: the splash picture and the Play image. Releasing a finger on Play starts
// the background music and opens home. There is no timer.
#include <memory>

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

  private:
    eng::Vec2 Touch_Point;
    eng::Sprite* Splash_Sprite = nullptr;
    eng::Sprite* Play_Sprite = nullptr;
};
