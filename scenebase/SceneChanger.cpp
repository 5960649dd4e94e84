#include "scenebase/SceneChanger.h"

#include "engine/Director.h"

void SceneChanger::goToScene(SceneKind kind, int character) {
    eng::Director& director = eng::Director::instance();
    // The splash and home come with a web page's first download; every other scene is built
    // once the rest of the package is there (at once in every native run).
    if (kind == SceneKind::Splash || kind == SceneKind::Home)
        director.replaceScene(newScene(kind, character));
    else
        director.replaceSceneWhenReady(
            [this, kind, character] { return newScene(kind, character); });
}
