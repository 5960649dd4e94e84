#include "scenebase/SceneChanger.h"

#include "engine/Director.h"

void SceneChanger::goToScene(SceneKind kind, int character) {
    eng::Director& director = eng::Director::instance();
    // The splash and home come with a web page's first download; every other scene is built
    // once its own files of the package are there (at once in every native run).
    if (kind == SceneKind::Splash || kind == SceneKind::Home)
        director.replaceScene(newScene(kind, character));
    else
        director.replaceSceneWhenReady(
            [this, kind, character] { return newScene(kind, character); },
            packageFiles(kind, character));
}
