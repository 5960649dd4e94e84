#include "scenes/HelloWorld.h"

#include "app/Placement.h"
#include "app/SceneFactory.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scenes/LevelScreen.h"

std::unique_ptr<eng::Scene> HelloWorld::scene() {
    return sceneWithLayer<HelloWorld>();
}

std::unique_ptr<HelloWorld> HelloWorld::create() {
    return createLayer<HelloWorld>();
}

bool HelloWorld::init() {
    if (!eng::Layer::init()) return false;
    GoogleAnalytics::sendScreen("Fangcoif_" + className());
    demoClass::AISPromotion_ShowHomeScreenPopup(true);
    demoClass::AISPromotion_ShowMoreButton();
    setKeypadEnabled(true);
    setTouchEnabled(true);

    Win_Size = eng::Director::instance().winSize();
    Scale_X = Win_Size.width * 0.0009765625f;
    Scale_Y = Win_Size.height / 768.0f;

    Title_Sprite = placeSprite(*this, "Main-Screen.png", "Title_Sprite",
                               {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    eng::Animation title;
    title.frames = {"Main-Screen.png", "mainbg2_ipad.png"};
    title.delayPerUnit = 2.0f;
    Title_Sprite->runAction(eng::repeatForever(eng::animate(title)));

    Start_Menu = placeMenu(*this, "Start_Menu");
    Start_Button = placeButton(*Start_Menu, "start_ipad.png", "Start_Button", {310, -160}, Scale_X,
                               Scale_Y, [this](eng::ImageButton* b) { StartAction(b); });

    create_SettingPanel();
    return true;
}

void HelloWorld::StartAction(eng::ImageButton*) {
    eng::Director::instance().replaceScene(LevelScreen::scene());
}

void HelloWorld::keyBackClicked() {
    eng::Layer::keyBackClicked();
    demoClass::getInstance();
}

void HelloWorld::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = eng::Director::instance().convertToGL(touches.front().locationInView);
    eng::log("Moved --->  X : %f  Y : %f", Touch_Point.x, Touch_Point.y);
}

void HelloWorld::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = eng::Director::instance().convertToGL(touches.front().locationInView);
    eng::log("Ended --->  X : %f  Y : %f", Touch_Point.x, Touch_Point.y);
}

nlohmann::json HelloWorld::stateJson() const {
    return {{"Touch_Point", {Touch_Point.x, Touch_Point.y}},
            {"Win_Size", {Win_Size.width, Win_Size.height}},
            {"Scale_X", Scale_X},
            {"Scale_Y", Scale_Y},
            {"Sound_Id", Sound_Id}};
}
