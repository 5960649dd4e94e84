#include "scenes/LevelScreen.h"

#include "app/Globals.h"
#include "app/Placement.h"
#include "app/SceneFactory.h"
#include "bath/Character_bath.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scenes/HelloWorld.h"

std::unique_ptr<eng::Scene> LevelScreen::scene() {
    return sceneWithLayer<LevelScreen>();
}

std::unique_ptr<LevelScreen> LevelScreen::create() {
    return createLayer<LevelScreen>();
}

bool LevelScreen::init() {
    if (!eng::Layer::init()) return false;
    GoogleAnalytics::sendScreen("Fangcoif_" + className());
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    demoClass::AISPromotion_ShowMoreButton();
    demoClass::ShowFullScreenAd();
    setKeypadEnabled(true);
    Frame_Toggle = 1;
    setTouchEnabled(true);

    Win_Size = eng::Director::instance().winSize();
    Scale_X = Win_Size.width * 0.0009765625f;
    Scale_Y = Win_Size.height / 768.0f;

    Background_Sprite = placeSprite(*this, "Background-2.png", "Background_Sprite",
                                    {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    Home_Menu = placeMenu(*this, "Home_Menu");
    Home_Button = placeButton(*Home_Menu, "Home.png", "Home_Button", {240, 280}, Scale_X, Scale_Y,
                              [this](eng::ImageButton* b) { HomeAction(b); });
    Left_Character = placeSprite(*this, "Character-1.png", "Left_Character",
                                 {250 * Scale_X, 340 * Scale_Y}, Scale_X, Scale_Y);
    Right_Character = placeSprite(*this, "Character-2.png", "Right_Character",
                                  {710 * Scale_X, 300 * Scale_Y}, Scale_X, Scale_Y);

    // Every entry starts a new play-through: the salon and dress-up start fresh.
    Level_Maintain = 0;

    AnimationStart();
    schedule("AnimationStart", 1.0f, [this](float) { AnimationStart(); });
    return true;
}

void LevelScreen::AnimationStart() {
    Right_Character->setTexture("Character-2.png");
    Left_Character->setTexture("Character-1.png");
    Frame_Toggle = Frame_Toggle == 1 ? 0 : 1;
}

void LevelScreen::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = eng::Director::instance().convertToGL(touches.front().locationInView);
    eng::log("Began --->  X : %f  Y : %f", Touch_Point.x, Touch_Point.y);
    // The pictures and the characters are crossed: the left picture is the dog's bath.
    // Where the two boxes overlap the left picture wins.
    if (Left_Character->boundingBox().containsPoint(Touch_Point)) {
        demoClass::AISPromotion_HideMoreButton();
        eng::Director::instance().replaceScene(Character2_bath::scene());
    } else if (Right_Character->boundingBox().containsPoint(Touch_Point)) {
        demoClass::AISPromotion_HideMoreButton();
        eng::Director::instance().replaceScene(Character1_bath::scene());
    }
}

void LevelScreen::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = eng::Director::instance().convertToGL(touches.front().locationInView);
    eng::log("Moved --->  X : %f  Y : %f", Touch_Point.x, Touch_Point.y);
}

void LevelScreen::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = eng::Director::instance().convertToGL(touches.front().locationInView);
    eng::log("Ended --->  X : %f  Y : %f", Touch_Point.x, Touch_Point.y);
}

void LevelScreen::HomeAction(eng::ImageButton*) {
    eng::Director::instance().replaceScene(HelloWorld::scene());
}

void LevelScreen::keyBackClicked() {
    eng::Director::instance().replaceScene(HelloWorld::scene());
}

nlohmann::json LevelScreen::stateJson() const {
    return {{"Touch_Point", {Touch_Point.x, Touch_Point.y}},
            {"Win_Size", {Win_Size.width, Win_Size.height}},
            {"Scale_X", Scale_X},
            {"Scale_Y", Scale_Y},
            {"Frame_Toggle", Frame_Toggle}};
}
