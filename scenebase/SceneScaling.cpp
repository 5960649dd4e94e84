#include "scenebase/SceneScaling.h"

#include "engine/Director.h"

void applySceneChange(eng::Scene* outgoing, eng::Scene* incoming) {
    if (outgoing) {
        outgoing->stopAllActions();
        outgoing->setScaleY(1.0f);
    }
    if (!incoming) return;
    // The top-centre anchor keeps the top edge in place when the view is shrunk for a
    // banner at the bottom.
    incoming->setAnchor({0.5f, 1.0f});
    incoming->setScaleY(1.0f);
    incoming->setScaleY(eng::Director::instance().settings().getFloat("Scale_Ratio", 1.0f));
}

void installSceneScaling() {
    eng::Director::instance().setSceneChangeHook(applySceneChange);
}
