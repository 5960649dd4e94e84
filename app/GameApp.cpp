#include "app/GameApp.h"

#include "engine/Director.h"
#include "platform/GoogleAnalytics.h"
#include "platform/ProcessGlobals.h"
#include "scenebase/SceneScaling.h"

bool GameApp::applicationDidFinishLaunching() {
    GoogleAnalytics::setTrackerWithTrackingId(FANGCOIF_TRACKING_ID);

    eng::Director& director = eng::Director::instance();
    // A ratio stored by an earlier run is never carried into this one.
    director.settings().setFloat("Scale_Ratio", 1.0f);
    director.settings().flush();
    director.settings().setBool("Ad_Gravity_Bottom", true);
    director.settings().flush();

    // The design resolution came with the runtime's options (gameRuntimeOptions) and the 1/60 s
    // frame step is the engine's; the game adds only its scene-change rules.
    installSceneScaling();
    director.runWithScene(router_.newScene(SceneKind::Splash, 1));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director& director = eng::Director::instance();
    director.pause();
    if (sound_On_Off == 1) {
        director.soundPlayer().setBackgroundMusicVolume(0.0f);
        director.soundPlayer().setEffectsVolume(0.0f);
    }
}

void GameApp::applicationWillEnterForeground() {
    eng::Director& director = eng::Director::instance();
    director.resume();
    if (sound_On_Off == 1) {
        director.soundPlayer().setBackgroundMusicVolume(10.0f);
        director.soundPlayer().setEffectsVolume(10.0f);
    }
}
