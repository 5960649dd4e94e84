#pragma once
// Character selection: one card per row of the character table, each opening its character's
// bath (the left one the dog's, the right one the cat's); Home and the back key return home.
// Every entry starts a new play-through.
#include <memory>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "scenebase/GameScene.h"

class MakeoverSession;
struct CharacterDef;

class LevelScreen : public GameScene<LevelScreen> {
  public:
    LevelScreen(MakeoverSession& session, SceneChanger& scenes);
    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;
    // Every picture the scene shows when it starts and its reactions show later, in the order
    // the build asks for them: what the texture cache decodes and uploads ahead of the scene.
    static std::vector<std::string> Pictures();

  private:
    void HomeAction(eng::ImageButton* sender);
    void AnimationStart();

    MakeoverSession& Session;

    eng::Vec2 Touch_Point;
    int Frame_Toggle = 1;
    eng::Sprite* Background_Sprite = nullptr;
    eng::Menu* Home_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
    // The cards from left to right, each named after its place ("Left_Character").
    struct Card {
        const CharacterDef* character;
        eng::Sprite* sprite;
    };
    std::vector<Card> Cards;
};
