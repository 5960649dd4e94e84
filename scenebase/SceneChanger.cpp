#include "scenebase/SceneChanger.h"

#include "engine/Director.h"

void SceneChanger::goToScene(SceneKind kind, int character) {
    eng::Director::instance().replaceScene(newScene(kind, character));
}
