#pragma once
// The bath scene of each character, one implementation with a table of what differs. For now
// it shows the bath's background and its Home button, which leads back to character selection.
#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

// What differs between the cat's bath and the dog's.
struct BathCharacter {
    const char* className;
};

class Character_bath : public eng::Layer {
  public:
    bool init() override;
    void keyBackClicked() override;
    std::string className() const override { return character_.className; }

  protected:
    explicit Character_bath(const BathCharacter& character) : character_(character) {}

  private:
    void HomeAction(eng::ImageButton* sender);

    const BathCharacter& character_;
    eng::Size Win_Size;
    float Scale_X = 1.0f;
    float Scale_Y = 1.0f;
    eng::Sprite* Background_Sprite = nullptr;
    eng::Menu* Home_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
};

// Character 1, the cat.
class Character1_bath : public Character_bath {
  public:
    Character1_bath();
    static std::unique_ptr<eng::Scene> scene();
    static std::unique_ptr<Character1_bath> create();
};

// Character 2, the dog.
class Character2_bath : public Character_bath {
  public:
    Character2_bath();
    static std::unique_ptr<eng::Scene> scene();
    static std::unique_ptr<Character2_bath> create();
};
