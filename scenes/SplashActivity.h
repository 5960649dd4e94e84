#pragma once
// The first scene: the splash picture and the Play image. Releasing a finger on Play starts
// the background music and opens home. There is no timer.
#include <memory>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class SplashActivity : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> scene();
    static std::unique_ptr<SplashActivity> create();

    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string className() const override { return "SplashActivity"; }
    nlohmann::json stateJson() const override;

  private:
    // The touch in the engine's space, then in this layer's own space (they differ while the
    // view is shrunk).
    eng::Vec2 Layer_Point(const eng::TouchSet& touches) const;

    eng::Vec2 Touch_Point;
    eng::Size Win_Size;
    float Scale_X = 1.0f;
    float Scale_Y = 1.0f;
    eng::Sprite* Splash_Sprite = nullptr;
    eng::Sprite* Play_Sprite = nullptr;
};
