#pragma once
// The bath scene of each character, one implementation with a table of what differs. For now
// it shows the bath's background and its Home button, which leads back to character selection.
#include "app/GameScene.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

// What differs between the cat's scene and the dog's.
struct BathCharacter {
    const char* className;
};

class Character_bath : public GameLayer {
  public:
    bool init() override;
    void keyBackClicked() override;

  protected:
    explicit Character_bath(const BathCharacter& character);

  private:
    void HomeAction(eng::ImageButton* sender);

    eng::Sprite* Background_Sprite = nullptr;
    eng::Menu* Home_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
};

// Character 1, the cat.
class Character1_bath : public GameScene<Character1_bath, Character_bath> {
  public:
    Character1_bath();
};

// Character 2, the dog.
class Character2_bath : public GameScene<Character2_bath, Character_bath> {
  public:
    Character2_bath();
};
