#include "bath/Character_bath.h"

#include "app/Placement.h"
#include "app/SceneRouter.h"

namespace {
const BathCharacter kCat{"Character1_bath"};
const BathCharacter kDog{"Character2_bath"};
}  // namespace

Character_bath::Character_bath(const BathCharacter& character)
    : GameLayer(character.className, ScreenReport::Sent) {}

bool Character_bath::init() {
    if (!GameLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    Background_Sprite = placeSprite(*this, "bg_bath_ipad.png", "Background_Sprite",
                                    {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    Home_Menu = placeMenu(*this, "Home_Menu");
    Home_Button = placeButton(*Home_Menu, "home_bath_ipad.png", "Home_Button", {-455, 340}, Scale_X,
                              Scale_Y, [this](eng::ImageButton* b) { HomeAction(b); });
    return true;
}

void Character_bath::HomeAction(eng::ImageButton*) {
    goToScene(SceneKind::CharacterSelection);
}

void Character_bath::keyBackClicked() {
    goToScene(SceneKind::CharacterSelection);
}

Character1_bath::Character1_bath() : GameScene(kCat) {}
Character2_bath::Character2_bath() : GameScene(kDog) {}
