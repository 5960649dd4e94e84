#include "salon/Character_haircut.h"

#include "app/Placement.h"
#include "app/SceneRouter.h"

namespace {
const SalonCharacter kCat{"character1_haircut"};
const SalonCharacter kDog{"character2_haircut"};
}  // namespace

Character_haircut::Character_haircut(const SalonCharacter& character)
    : GameLayer(character.className, ScreenReport::Sent) {}

bool Character_haircut::init() {
    if (!GameLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    Background_Sprite = placeSprite(*this, "play_bg_ipad.png", "Background_Sprite",
                                    {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    Home_Menu = placeMenu(*this, "Home_Menu");
    Home_Button = placeButton(*Home_Menu, "play_home_ipad.png", "Home_Button", {-460, 330}, Scale_X,
                              Scale_Y, [this](eng::ImageButton* b) { HomeAction(b); });
    return true;
}

void Character_haircut::HomeAction(eng::ImageButton*) {
    goToScene(SceneKind::CharacterSelection);
}

void Character_haircut::keyBackClicked() {
    goToScene(SceneKind::CharacterSelection);
}

character1_haircut::character1_haircut() : GameScene(kCat) {}
character2_haircut::character2_haircut() : GameScene(kDog) {}
