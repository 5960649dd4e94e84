#pragma once
// The hair salon of each character, one implementation with a table of what differs. For now
// it shows the salon's background and its Home button, which leads back to character selection.
#include "app/GameScene.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

// What differs between the cat's scene and the dog's.
struct SalonCharacter {
    const char* className;
};

class Character_haircut : public GameLayer {
  public:
    bool init() override;
    void keyBackClicked() override;

  protected:
    explicit Character_haircut(const SalonCharacter& character);

  private:
    void HomeAction(eng::ImageButton* sender);

    eng::Sprite* Background_Sprite = nullptr;
    eng::Menu* Home_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
};

// Character 1, the cat.
class character1_haircut : public GameScene<character1_haircut, Character_haircut> {
  public:
    character1_haircut();
};

// Character 2, the dog.
class character2_haircut : public GameScene<character2_haircut, Character_haircut> {
  public:
    character2_haircut();
};
