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
            return LevelScreen::scene(*this);
        case SceneKind::Bath:
            return dog ? Character2_bath::scene(*this) : Character1_bath::scene(*this);
        case SceneKind::Salon:
            return dog ? character2_haircut::scene(*this) : character1_haircut::scene(*this);
        case SceneKind::Dressup:
            return dog ? character2_dressup::scene(*this) : character1_dressup::scene(*this);
    }
    return LevelScreen::scene(*this);
}
