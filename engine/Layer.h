#pragma once
// Layers receive touch sets and the back key; a scene is the root of the running tree.
#include <string>
#include <vector>

#include "Node.h"
#include "Touch.h"

namespace eng {

class Layer : public Node {
  public:
    Layer();
    NodeKind kind() const override { return NodeKind::Layer; }
    // Base set-up (content size = window, anchor ignored for position); false on failure.
    virtual bool init();

    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Touch sets that no menu swallowed. The default handlers do nothing.
    virtual void touchesBegan(const TouchSet& touches);
    virtual void touchesMoved(const TouchSet& touches);
    virtual void touchesEnded(const TouchSet& touches);
    // A cancelled touch is not an ended one: by default it does nothing, so nothing fires.
    virtual void touchesCancelled(const TouchSet& touches);
    // The platform's back key. The default does nothing.
    virtual void keyBackClicked();

    // The game's class name of the layer, as the state dump reports it.
    virtual std::string className() const { return "Layer"; }

  private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

class Scene : public Node {
  public:
    Scene();
    NodeKind kind() const override { return NodeKind::Scene; }
    // The first child that is a layer, or null.
    Layer* mainLayer() const;
    // The pictures this scene and the scenes that can follow it show when they start: while it
    // runs, the texture cache holds their textures and decodes them ahead (TextureCache).
    void setComingPictures(std::vector<std::string> names) { coming_ = std::move(names); }
    const std::vector<std::string>& comingPictures() const { return coming_; }
    // The sounds the scenes that can follow it ask for when they are built: decoded ahead while
    // it runs, so a scene's first frame never waits for its sounds.
    void setComingSounds(std::vector<std::string> names) { comingSounds_ = std::move(names); }
    const std::vector<std::string>& comingSounds() const { return comingSounds_; }

  private:
    std::vector<std::string> coming_;
    std::vector<std::string> comingSounds_;
};

}  // namespace eng
