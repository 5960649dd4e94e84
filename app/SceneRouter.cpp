#include "app/SceneRouter.h"

#include "bath/Character_bath.h"
#include "dressup/Character_dressup.h"
#include "engine/Layer.h"
#include "salon/Character_haircut.h"
#include "scenes/HelloWorld.h"
#include "scenes/LevelScreen.h"
#include "scenes/SplashActivity.h"

std::unique_ptr<eng::Scene> SceneRouter::newScene(SceneKind kind, int character) {
    const bool dog = character == 2;
    switch (kind) {
        case SceneKind::Splash:
            return SplashActivity::scene(*this);
        case SceneKind::Home:
            return HelloWorld::scene(*this);
        case SceneKind::CharacterSelection:
            return LevelScreen::scene(session_, *this);
        case SceneKind::Bath:
            return dog ? Character2_bath::scene(session_, *this)
                       : Character1_bath::scene(session_, *this);
        case SceneKind::Salon:
            return dog ? character2_haircut::scene(session_, *this)
                       : character1_haircut::scene(session_, *this);
        case SceneKind::Dressup:
            return dog ? character2_dressup::scene(session_, *this)
                       : character1_dressup::scene(session_, *this);
    }
    return LevelScreen::scene(session_, *this);
}
