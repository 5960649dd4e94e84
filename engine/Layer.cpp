/*
 * Gives layers and scenes the window's size at construction, supplies empty input handlers for
 * layers, and finds a scene's layer.
 */
#include "Layer.h"

#include "Director.h"

namespace eng {

namespace {

// Layers and scenes cover the design space, placed by their bottom-left corner.
void coverWindow(Node& n) {
    n.setContentSize(Director::instance().winSize());
    n.setAnchor({0.5f, 0.5f});
    n.setIgnoreAnchorForPosition(true);
}

}  // namespace

Layer::Layer() {
    coverWindow(*this);
}

bool Layer::init() {
    // The size is read afresh, so a change since construction is picked up.
    coverWindow(*this);
    return true;
}

void Layer::touchesBegan(const TouchSet&) {}
void Layer::touchesMoved(const TouchSet&) {}
void Layer::touchesEnded(const TouchSet&) {}
void Layer::touchesCancelled(const TouchSet&) {}
void Layer::keyBackClicked() {}

Scene::Scene() {
    coverWindow(*this);
}

Layer* Scene::mainLayer() const {
    // Direct children only; a layer nested deeper is not found.
    for (Node* c : children())
        if (auto* layer = dynamic_cast<Layer*>(c)) return layer;
    return nullptr;
}

}  // namespace eng
