#include "dressup/Character_dressup.h"

#include "app/Placement.h"
#include "app/SceneRouter.h"

namespace {
const DressupCharacter kCat{"character1_dressup"};
const DressupCharacter kDog{"character2_dressup"};
}  // namespace

Character_dressup::Character_dressup(const DressupCharacter& character)
    : GameLayer(character.className, ScreenReport::Sent) {}

bool Character_dressup::init() {
    if (!GameLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    Background_Sprite = placeSprite(*this, "Background1_character_ipad.jpg", "Background_Sprite",
                                    {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    Home_Menu = placeMenu(*this, "Home_Menu");
    Home_Button = placeButton(*Home_Menu, "dressup_home_ipad.png", "Home_Button", {-450, 330},
                              Scale_X, Scale_Y, [this](eng::ImageButton* b) { HomeAction(b); });
    return true;
}

void Character_dressup::HomeAction(eng::ImageButton*) {
    goToScene(SceneKind::CharacterSelection);
}

void Character_dressup::keyBackClicked() {
    goToScene(SceneKind::CharacterSelection);
}

character1_dressup::character1_dressup() : GameScene(kCat) {}
character2_dressup::character2_dressup() : GameScene(kDog) {}
