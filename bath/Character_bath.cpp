#include "bath/Character_bath.h"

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

    Background_Sprite = add(eng::Sprite::create("bg_bath_ipad.png"));
    Background_Sprite->setName("Background_Sprite");
    Background_Sprite->setPosition(Win_Size.width / 2, Win_Size.height / 2);
    Background_Sprite->setScale(Scale_X, Scale_Y);

    auto menu = eng::Menu::create();
    menu->setName("Home_Menu");
    auto home = eng::ImageButton::create("home_bath_ipad.png", "home_bath_ipad.png",
                                         [this](eng::ImageButton* b) { HomeAction(b); });
    home->setName("Home_Button");
    home->setPosition(-455, 340);
    home->setScale(Scale_X, Scale_Y);
    Home_Button = menu->addButton(std::move(home));
    Home_Menu = add(std::move(menu));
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
