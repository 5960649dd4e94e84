/*
 * Builds the home scene and handles Start, the back key, and the move and end of a touch. The
 * title and Start come first, then the settings panel, whose icons the touch-began handler uses
 * without a null check, then the card, which stays null when no make-over is kept. Moves and ends
 * only record and log the point; the icons and the card act when a touch begins.
 */
#include "scenes/HelloWorld.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "platform/demoClass.h"
#include "scenebase/Placement.h"

// Both kept and continueKept may be empty; the card code tests each before using it.
HelloWorld::HelloWorld(SceneChanger& scenes, std::shared_ptr<const KeptMakeover> kept,
                       std::function<void()> continueKept)
    : GameScene("HelloWorld", ScreenReport::Sent, scenes),
      Kept(std::move(kept)),
      Continue_Kept(std::move(continueKept)) {
    State.add("Touch_Point", Touch_Point);
    State.add("Sound_Id", Sound_Id);
}

bool HelloWorld::init() {
    if (!GameLayer::init()) return false;
    demoClass::AISPromotion_ShowHomeScreenPopup(true);
    demoClass::AISPromotion_ShowMoreButton();
    setKeypadEnabled(true);
    setTouchEnabled(true);

    Title_Sprite = placeSprite(*this, "Main-Screen.png", "Title_Sprite",
                               {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    eng::Animation title;
    title.frames = {"Main-Screen.png", "mainbg2_ipad.png"};
    // Each of the two pictures stays for two seconds, so the loop takes four.
    title.delayPerUnit = 2.0f;
    Title_Sprite->runAction(eng::repeatForever(eng::animate(title)));

    Start_Menu = placeMenu(*this, "Start_Menu");
    // Share_Action hides and disables this button while it works, so it must exist before touches
    // arrive.
    Start_Button = placeButton(*Start_Menu, "start_ipad.png", "Start_Button", {310, -160}, Scale_X,
                               Scale_Y, [this](eng::ImageButton* b) { StartAction(b); });

    create_SettingPanel();
    create_ContinueCard();
    return true;
}

void HelloWorld::StartAction(eng::ImageButton*) {
    goToScene(SceneKind::CharacterSelection);
}

void HelloWorld::keyBackClicked() {
    eng::Layer::keyBackClicked();
    demoClass::getInstance();
}

void HelloWorld::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    // The debug line tells the point on the window; the scene acts on the point in its space.
    const eng::Vec2 window = windowPoint(touches);
    eng::log("Moved --->  X : %f  Y : %f", window.x, window.y);
}

void HelloWorld::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    const eng::Vec2 window = windowPoint(touches);
    eng::log("Ended --->  X : %f  Y : %f", window.x, window.y);
}
