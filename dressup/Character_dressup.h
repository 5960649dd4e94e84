#pragma once
// The dress-up scene of each character, one implementation with a table of what differs. For
// now it shows the first background and the Home button, which leads back to character selection.
#include "app/GameScene.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

// What differs between the cat's scene and the dog's.
struct DressupCharacter {
    const char* className;
};

class Character_dressup : public GameLayer {
  public:
    bool init() override;
    void keyBackClicked() override;

  protected:
    explicit Character_dressup(const DressupCharacter& character);

  private:
    void HomeAction(eng::ImageButton* sender);

    eng::Sprite* Background_Sprite = nullptr;
    eng::Menu* Home_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
};

// Character 1, the cat.
class character1_dressup : public GameScene<character1_dressup, Character_dressup> {
  public:
    character1_dressup();
};

// Character 2, the dog.
class character2_dressup : public GameScene<character2_dressup, Character_dressup> {
  public:
    character2_dressup();
};
