#include "app/SceneRouter.h"

#include "bath/Character_bath.h"
#include "dressup/Character_dressup.h"
#include "engine/Director.h"
#include "salon/Character_haircut.h"
#include "scenes/HelloWorld.h"
#include "scenes/LevelScreen.h"
#include "scenes/SplashActivity.h"

std::unique_ptr<eng::Scene> newScene(SceneKind kind, int character) {
    const bool dog = character == 2;
    switch (kind) {
        case SceneKind::Splash:
            return SplashActivity::scene();
        case SceneKind::Home:
            return HelloWorld::scene();
        case SceneKind::CharacterSelection:
            return LevelScreen::scene();
        case SceneKind::Bath:
            return dog ? Character2_bath::scene() : Character1_bath::scene();
        case SceneKind::Salon:
            return dog ? character2_haircut::scene() : character1_haircut::scene();
        case SceneKind::Dressup:
            return dog ? character2_dressup::scene() : character1_dressup::scene();
    }
    return LevelScreen::scene();
}

void goToScene(SceneKind kind, int character) {
    eng::Director& director = eng::Director::instance();
    // The splash and home come with a web page's first download; every other scene is built
    // once the rest of the package is there.
    if (kind == SceneKind::Splash || kind == SceneKind::Home)
        director.replaceScene(newScene(kind, character));
    else
        director.replaceSceneWhenReady([kind, character] { return newScene(kind, character); });
}
