#pragma once
// Character selection: the left picture opens the dog's bath, the right one the cat's; Home
// and the back key return home. Every entry starts a new play-through.
#include <memory>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "scenebase/GameScene.h"

class MakeoverSession;

class LevelScreen : public GameScene<LevelScreen> {
  public:
    LevelScreen(MakeoverSession& session, SceneChanger& scenes);
    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

  private:
    void HomeAction(eng::ImageButton* sender);
    void AnimationStart();

    MakeoverSession& Session;

    eng::Vec2 Touch_Point;
    int Frame_Toggle = 1;
    eng::Sprite* Background_Sprite = nullptr;
    eng::Menu* Home_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
    eng::Sprite* Left_Character = nullptr;
    eng::Sprite* Right_Character = nullptr;
};
