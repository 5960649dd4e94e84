#pragma once
// The home scene: the animated title, the Start button and the settings panel (sound switch
// and sharing a picture of the home screen).
#include <cstdint>
#include <memory>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class HelloWorld : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> scene();
    static std::unique_ptr<HelloWorld> create();

    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string className() const override { return "HelloWorld"; }
    nlohmann::json stateJson() const override;

  private:
    void StartAction(eng::ImageButton* sender);

    // The settings panel (HelloWorld_SettingPanel.cpp).
    void create_SettingPanel();
    void Sound_Action();
    void Share_Action();
    void TouchEnable();
    void More_delay();

    eng::Vec2 Touch_Point;
    eng::Size Win_Size;
    float Scale_X = 1.0f;
    float Scale_Y = 1.0f;
    uint32_t Sound_Id = 0;
    eng::Sprite* Title_Sprite = nullptr;
    eng::Menu* Start_Menu = nullptr;
    eng::ImageButton* Start_Button = nullptr;
    eng::Sprite* Sound_Icon = nullptr;
    eng::Sprite* Share_Icon = nullptr;
};
