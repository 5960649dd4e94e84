#include "bath/Character_bath.h"

#include "app/Placement.h"
#include "app/SceneFactory.h"
#include "engine/Director.h"
#include "platform/GoogleAnalytics.h"
#include "scenes/LevelScreen.h"

namespace {
const BathCharacter kCat{"Character1_bath"};
const BathCharacter kDog{"Character2_bath"};
}  // namespace

bool Character_bath::init() {
    if (!eng::Layer::init()) return false;
    GoogleAnalytics::sendScreen("Fangcoif_" + className());
    setKeypadEnabled(true);
    setTouchEnabled(true);

    Win_Size = eng::Director::instance().winSize();
    Scale_X = Win_Size.width * 0.0009765625f;
    Scale_Y = Win_Size.height / 768.0f;

    Background_Sprite = placeSprite(*this, "bg_bath_ipad.png", "Background_Sprite",
                                    {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    Home_Menu = placeMenu(*this, "Home_Menu");
    Home_Button = placeButton(*Home_Menu, "home_bath_ipad.png", "Home_Button", {-455, 340}, Scale_X,
                              Scale_Y, [this](eng::ImageButton* b) { HomeAction(b); });
    return true;
}

void Character_bath::HomeAction(eng::ImageButton*) {
    eng::Director::instance().replaceScene(LevelScreen::scene());
}

void Character_bath::keyBackClicked() {
    eng::Director::instance().replaceScene(LevelScreen::scene());
}

Character1_bath::Character1_bath() : Character_bath(kCat) {}
std::unique_ptr<eng::Scene> Character1_bath::scene() {
    return sceneWithLayer<Character1_bath>();
}
std::unique_ptr<Character1_bath> Character1_bath::create() {
    return createLayer<Character1_bath>();
}

Character2_bath::Character2_bath() : Character_bath(kDog) {}
std::unique_ptr<eng::Scene> Character2_bath::scene() {
    return sceneWithLayer<Character2_bath>();
}
std::unique_ptr<Character2_bath> Character2_bath::create() {
    return createLayer<Character2_bath>();
}
