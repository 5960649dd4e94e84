#include "app/GameApp.h"

#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/Threads.h"
#include "platform/GoogleAnalytics.h"
#include "platform/ProcessGlobals.h"
#include "scenebase/SceneScaling.h"

namespace {

// The running scene's callback that keeps the make-over as it goes.
constexpr const char* kKeepingKey = "Keep_Makeover";

}  // namespace

MakeoverKeeper::Writes GameApp::defaultKeptWrites() {
    return eng::kHasThreads ? MakeoverKeeper::Writes::Background
                            : MakeoverKeeper::Writes::NextFrame;
}

GameApp::GameApp(MakeoverKeeper::Writes keptWrites) : keptWrites_(keptWrites) {}

GameApp::~GameApp() {
    eng::Director& director = eng::Director::instance();
    director.setSceneChangeHook(applySceneChange);
    if (eng::Scene* scene = director.runningScene()) scene->unschedule(kKeepingKey);
    keeper_.finish();
}

void GameApp::applicationWillTerminate() {
    keepScene(eng::Director::instance().runningScene(), true);
    keeper_.finish();
}

bool GameApp::applicationDidFinishLaunching() {
    GoogleAnalytics::setTrackerWithTrackingId(FANGCOIF_TRACKING_ID);

    eng::Director& director = eng::Director::instance();
    // A ratio stored by an earlier run is never carried into this one.
    director.settings().setFloat("Scale_Ratio", 1.0f);
    director.settings().flush();
    director.settings().setBool("Ad_Gravity_Bottom", true);
    director.settings().flush();
    keeper_.open(director.fileUtils().writablePath(), keptWrites_);
    // Keeping off is for measuring what it costs: play goes on the same without it.
    const char* keeping = std::getenv("FANGCOIF_KEEP_MAKEOVER");
    keepingOn_ = !(keeping && std::string(keeping) == "0");
    session_.kept = keeper_.keptShared();

    // The design resolution came with the runtime's options (gameRuntimeOptions) and the 1/60 s
    // frame step is the engine's; the game adds its scene-change rules and the keeping.
    director.setSceneChangeHook(
        [this](eng::Scene* outgoing, eng::Scene* incoming) { sceneChanged(outgoing, incoming); });
    director.runWithScene(router_.newScene(SceneKind::Splash, 1));
    return true;
}

void GameApp::sceneChanged(eng::Scene* outgoing, eng::Scene* incoming) {
    // The new make-over scene is what a child comes back to; leaving one for a scene of
    // another kind keeps the last of it.
    if (!keepScene(incoming, false)) keepScene(outgoing, false);
    applySceneChange(outgoing, incoming);
    if (!incoming) return;
    auto sinceKept = std::make_shared<float>(0.0f);
    incoming->schedule(kKeepingKey, 0.0f, [this, incoming, sinceKept](float dt) {
        *sinceKept += dt;
        if (*sinceKept >= kKeepInterval) {
            *sinceKept = 0.0f;
            keepScene(incoming, false);
        }
        keeper_.reportWrites();
    });
}

bool GameApp::keepScene(eng::Scene* scene, bool urgent) {
    // The router says when the make-over under way may replace the kept one.
    if (session_.replacesKept)
        keeper_.startKeeping();
    else
        keeper_.stopKeeping();
    if (!scene || !keepingOn_ || !keeper_.keeping()) return false;
    auto* keeps = dynamic_cast<KeepsMakeover*>(scene->mainLayer());
    if (!keeps) return false;
    KeptMakeover made;
    made.Level_Maintain = session_.Level_Maintain;
    made.hair = session_.hair;
    made.dress = session_.dress;
    keeps->keepState(made);
    // Nothing changed since the last keep: no picture is drawn and nothing written, but a
    // closing window still waits for the write under way.
    if (keeper_.holdsAlready(made)) {
        if (urgent) keeper_.finish();
        return true;
    }
    made.picture = keeps->pictureForCard();
    keeper_.keep(std::move(made), urgent);
    session_.kept = keeper_.keptShared();
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director& director = eng::Director::instance();
    // A page in the background or a tablet put down may never come back.
    keepScene(director.runningScene(), true);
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
