#pragma once
// Every scene change goes through here: a scene kind and a character give a new scene, so that
// no scene needs to know another scene's class.
#include <memory>

#include "engine/Layer.h"

enum class SceneKind { Splash, Home, CharacterSelection, Bath, Salon, Dressup };

// Character 1 is the cat, 2 the dog; only the make-over scenes (bath, salon, dress-up) use it.
std::unique_ptr<eng::Scene> newScene(SceneKind kind, int character = 1);

// Replaces the running scene with a new one (applied at the start of the next frame). A scene
// past the splash and home is built only once the package has arrived (see
// eng::Director::replaceSceneWhenReady): at once in every native run.
void goToScene(SceneKind kind, int character = 1);
