#pragma once
// The two factories every scene class offers: create() builds one layer, scene() wraps a new
// layer in a new engine scene.
#include <memory>

#include "engine/Layer.h"

// Constructs and builds a layer; null when its build fails.
template <typename T>
std::unique_ptr<T> createLayer() {
    auto layer = std::make_unique<T>();
    if (!layer->init()) return nullptr;
    return layer;
}

// A new engine scene holding one new layer of type T (empty if the layer failed to build).
template <typename T>
std::unique_ptr<eng::Scene> sceneWithLayer() {
    auto scene = std::make_unique<eng::Scene>();
    if (auto layer = T::create()) scene->addChild(std::move(layer));
    return scene;
}
