// The home scene's settings panel: the sound switch, sharing a picture of the home screen and
// the way to the photo album.
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "platform/ProcessGlobals.h"
#include "platform/demoClass.h"
#include "scenebase/Placement.h"
#include "scenebase/SceneExtras.h"
#include "scenes/HelloWorld.h"

void HelloWorld::create_SettingPanel() {
    // The icon always starts with its "on" picture, whatever sound_On_Off holds.
    const float y = 300 + 350 * Win_Size.height / 768;
    Sound_Icon = placeSprite(*this, "set_5.png", "Sound_Icon",
                             {100 + 180 * Win_Size.width / 1024, y}, 0.8f * Scale_X, Scale_Y);
    Share_Icon = placeSprite(*this, "set_3.png", "Share_Icon",
                             {200 + 180 * Win_Size.width / 1024, y}, 0.8f * Scale_X, Scale_Y);
    // An icon like its neighbours, taken by the same touch test, so a touch on it is logged as
    // every touch of the scene is.
    SceneExtras* extras = add(SceneExtras::create("Home_Extras"), SceneExtras::kDepth);
    Album_Icon = placeSprite(*extras, "album_button.png", "Album_Icon",
                             {300 + 180 * Win_Size.width / 1024, y}, 0.8f * Scale_X, Scale_Y);
}

void HelloWorld::Album_Action() {
    eng::Director::instance().soundPlayer().playEffect("other button.mp3", false);
    goToScene(SceneKind::Album);
}

void HelloWorld::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    // The debug line tells the point on the window; the scene acts on the point in its space.
    const eng::Vec2 window = windowPoint(touches);
    eng::log("Began --->  X : %f  Y : %f", window.x, window.y);
    if (Sound_Icon->boundingBox().containsPoint(Touch_Point)) {
        Sound_Action();
    } else if (Share_Icon->boundingBox().containsPoint(Touch_Point)) {
        Share_Action();
    } else if (Album_Icon->boundingBox().containsPoint(Touch_Point)) {
        Album_Action();
    } else if (Continue_Card && Continue_Card->boundingBox().containsPoint(Touch_Point)) {
        Continue_Action();
    }
}

void HelloWorld::Sound_Action() {
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    sound.stopEffect(Sound_Id);
    Sound_Id = sound.playEffect("other button.mp3", false);
    if (sound_On_Off == 1) {
        sound_On_Off = 0;
        sound.setBackgroundMusicVolume(0.0f);
        sound.setEffectsVolume(0.0f);
        Sound_Icon->setTexture("set_4.png");
    } else {
        sound_On_Off = 1;
        sound.setBackgroundMusicVolume(10.0f);
        sound.setEffectsVolume(10.0f);
        Sound_Icon->setTexture("set_5.png");
    }
}

void HelloWorld::Share_Action() {
    eng::Director& director = eng::Director::instance();
    demoClass::AISPromotion_HideMoreButton();
    scheduleOnce("More_delay", 0.5f, [this] { More_delay(); });
    // No second share and no Start while this one is on its way.
    setTouchEnabled(false);
    Start_Button->setEnabled(false);
    scheduleOnce("TouchEnable", 2.0f, [this] { TouchEnable(); });
    director.soundPlayer().playEffect("other button.mp3", false);
    director.textureCache().removeAllTextures();

    auto target = eng::RenderTexture::create(static_cast<int>(Win_Size.width / 1024 * 1024),
                                             static_cast<int>(Win_Size.height / 768 * 768));
    target->setPosition(Win_Size.width / 2, Win_Size.height / 2);
    // The picture shows the title and the panel, not the Start button nor the card.
    Start_Button->setVisible(false);
    const bool cardShown = Continue_Card && Continue_Card->visible();
    if (Continue_Card) Continue_Card->setVisible(false);
    target->clear(0, 0, 0, 0);
    target->begin();
    target->drawNode(parent());
    target->end();
    const std::string path = director.fileUtils().writablePath() + "Image_Save.png";
    const bool saved = target->saveToFile(path);
    if (saved)
        eng::log("Image Captured Successfully");
    else
        eng::log("Image could not be saved to %s", path.c_str());
    Start_Button->setVisible(true);
    if (Continue_Card) Continue_Card->setVisible(cardShown);
    // The share sheet would offer a missing file or an older picture as this one.
    if (saved) demoClass::Open_Share_Sheet();
}

void HelloWorld::TouchEnable() {
    setTouchEnabled(true);
    Start_Button->setEnabled(true);
}

void HelloWorld::More_delay() {
    demoClass::AISPromotion_ShowMoreButton();
}
