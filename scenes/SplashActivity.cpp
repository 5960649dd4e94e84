/*
 * Shows the splash picture with a Play image and waits for the player. The three touch handlers
 * keep Touch_Point up to date, but only touchesEnded() acts on it, starting the music and asking
 * for the home scene. init() must have placed Play_Sprite before a release can be tested against
 * it.
 */
#include "scenes/SplashActivity.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/demoClass.h"
#include "scenebase/Placement.h"

SplashActivity::SplashActivity(SceneChanger& scenes)
    : GameScene("SplashActivity", ScreenReport::None, scenes) {
    State.add("Touch_Point", Touch_Point);
}

bool SplashActivity::init() {
    if (!GameLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    demoClass::AISPromotion_HideMoreButton();

    Splash_Sprite = placeSprite(*this, "splash_brivolo_landscape.png", "Splash_Sprite",
                                {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    // The place is given in design points and scaled on each axis: with both scales at 2 it
    // becomes 1076, 406.
    Play_Sprite = placeSprite(*this, "play_portrait.png", "Play_Sprite",
                              {538 * Scale_X, 203 * Scale_Y}, Scale_X, Scale_Y);
    return true;
}

void SplashActivity::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
}

void SplashActivity::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
}

void SplashActivity::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    // Only the point of release counts, so a finger may slide onto Play from elsewhere, or slide
    // off it to cancel.
    if (Play_Sprite->boundingBox().containsPoint(Touch_Point)) {
        eng::Director& director = eng::Director::instance();
        director.soundPlayer().playBackgroundMusic("MainScreen Sound.mp3", true);
        director.soundPlayer().setBackgroundMusicVolume(10.0f);
        goToScene(SceneKind::Home);
        eng::log("method called");
    }
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", Touch_Point.x, Touch_Point.y);
}

void SplashActivity::keyBackClicked() {
    demoClass::getInstance();
}
