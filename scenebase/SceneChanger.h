#pragma once
// How a scene asks for the next one: a scene kind and, for the make-over scenes, the character.
// The app's router answers, so no scene needs to know another scene's class.
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

enum class SceneKind { Splash, Home, CharacterSelection, Bath, Salon, Dressup, Album };

class SceneChanger {
  public:
    virtual ~SceneChanger() = default;

    // A new scene of that kind. Only the make-over scenes (bath, salon, dress-up) use the
    // character: 1 the cat, 2 the dog.
    virtual std::unique_ptr<eng::Scene> newScene(SceneKind kind, int character) = 0;
    // The package files a scene of that kind needs to open (its pictures and sounds); none
    // means the whole package.
    virtual std::vector<std::string> packageFiles(SceneKind, int) const { return {}; }

    // Replaces the running scene with a new one (applied at the start of the next frame). A
    // scene past the splash and home is built only once its package files have arrived (see
    // eng::Director::replaceSceneWhenReady): at once in every native run. The changer outlives
    // the scenes it makes.
    void goToScene(SceneKind kind, int character = 1);
};
