#pragma once
// The home scene: the animated title, the Start button and the settings panel (sound switch
// and sharing a picture of the home screen) with the photo album's button beside it, and the
// card of a kept make-over beside Start.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "makeover/KeptMakeover.h"
#include "scenebase/GameScene.h"

class HelloWorld : public GameScene<HelloWorld> {
  public:
    // kept: the make-over home's card continues, null for none; a tap on the card calls
    // continueKept.
    explicit HelloWorld(SceneChanger& scenes, std::shared_ptr<const KeptMakeover> kept = nullptr,
                        std::function<void()> continueKept = {});
    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;
    // Every picture the scene shows when it starts and its reactions show later, in the order
    // the build asks for them: what the texture cache decodes and uploads ahead of the scene.
    static std::vector<std::string> Pictures();

  private:
    void StartAction(eng::ImageButton* sender);

    // The settings panel (HelloWorld_SettingPanel.cpp).
    void create_SettingPanel();
    void Sound_Action();
    void Share_Action();
    void Album_Action();
    void TouchEnable();
    void More_delay();

    // The kept make-over's card (HelloWorld_ContinueCard.cpp).
    void create_ContinueCard();
    void Continue_Action();

    eng::Vec2 Touch_Point;
    uint32_t Sound_Id = 0;
    eng::Sprite* Title_Sprite = nullptr;
    eng::Menu* Start_Menu = nullptr;
    eng::ImageButton* Start_Button = nullptr;
    eng::Sprite* Sound_Icon = nullptr;
    eng::Sprite* Share_Icon = nullptr;
    // Beside the panel's icons, among the scene's extras (SceneExtras).
    eng::Sprite* Album_Icon = nullptr;
    // Beside Start while a make-over is kept, with its small picture; left out of the share.
    std::shared_ptr<const KeptMakeover> Kept;
    std::function<void()> Continue_Kept;
    eng::Sprite* Continue_Card = nullptr;
    eng::Sprite* Continue_Picture = nullptr;
};
