#include "app/SceneRouter.h"

#include "bath/Character_bath.h"
#include "dressup/Character_dressup.h"
#include "engine/Layer.h"
#include "makeover/CharacterTable.h"
#include "salon/Character_haircut.h"
#include "scenes/HelloWorld.h"
#include "scenes/LevelScreen.h"
#include "scenes/SplashActivity.h"

std::unique_ptr<eng::Scene> SceneRouter::newScene(SceneKind kind, int character) {
    switch (kind) {
        case SceneKind::Splash:
            return SplashActivity::scene(*this);
        case SceneKind::Home:
            return HelloWorld::scene(*this);
        case SceneKind::CharacterSelection:
            return LevelScreen::scene(session_, *this);
        case SceneKind::Bath:
            return Character_bath::scene(characterNumbered(character), session_, *this);
        case SceneKind::Salon:
            return Character_haircut::scene(characterNumbered(character), session_, *this);
        case SceneKind::Dressup:
            return Character_dressup::scene(characterNumbered(character), session_, *this);
    }
    return LevelScreen::scene(session_, *this);
}
