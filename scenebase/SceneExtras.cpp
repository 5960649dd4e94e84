/*
 * Makes a node for extras and names it before handing it over.
 */
#include "scenebase/SceneExtras.h"

std::unique_ptr<SceneExtras> SceneExtras::create(const char* name) {
    auto extras = std::make_unique<SceneExtras>();
    extras->setName(name);
    return extras;
}
