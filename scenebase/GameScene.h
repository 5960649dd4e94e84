#pragma once
// What every scene of the game shares: its class name as the dump reports it, the design
// factors read once at build, the analytics screen name, the table of state members, the way
// to the next scene, and the two factories scene() and create().
#include <memory>
#include <string>
#include <utility>

#include "engine/Layer.h"
#include "engine/Touch.h"
#include "scenebase/SceneChanger.h"
#include "scenebase/StateTable.h"

// Whether the build reports "Fangcoif_" + the class name to analytics (the splash does not).
enum class ScreenReport { Sent, None };

class GameLayer : public eng::Layer {
  public:
    std::string className() const override { return className_; }
    // The members that the state dump shows under "state".
    const StateTable& stateTable() const { return State; }

  protected:
    GameLayer(std::string className, ScreenReport report, SceneChanger& scenes);

    // Puts every state member back to its start value, sets up the layer, reports the screen
    // name and reads the window size and the design factors. Scenes call it first in their own
    // build.
    bool init() override;

    // The first touch of the set in design space (y up): where the finger is on the window.
    static eng::Vec2 windowPoint(const eng::TouchSet& touches);
    // The first touch of the set in this layer's own space, the space its pictures are placed
    // and tested in: while the platform side shrinks the view, this is the point of what is
    // drawn under the finger. Every scene takes its touches through it.
    eng::Vec2 touchPoint(const eng::TouchSet& touches) const;

    // The next scene, as the scene changer makes it.
    std::unique_ptr<eng::Scene> newScene(SceneKind kind, int character = 1) {
        return scenes_.newScene(kind, character);
    }
    void goToScene(SceneKind kind, int character = 1) { scenes_.goToScene(kind, character); }
    // For the extras a scene hands the way on to (the camera opens the album).
    SceneChanger& sceneChanger() const { return scenes_; }

    eng::Size Win_Size;
    float Scale_X = 1.0f;
    float Scale_Y = 1.0f;
    // Scenes name their state members here, in their constructor, while each still holds the
    // start value it is declared with.
    StateTable State;

  private:
    std::string className_;
    ScreenReport report_;
    SceneChanger& scenes_;
};

// The factories of a scene class: Derived is the class that they make, from the arguments of
// its constructor (a make-over scene's character row among them).
template <typename Derived>
class GameScene : public GameLayer {
  public:
    // Constructs a layer from the arguments and builds it; null when its build fails.
    template <typename... Args>
    static std::unique_ptr<Derived> create(Args&&... args) {
        auto layer = std::make_unique<Derived>(std::forward<Args>(args)...);
        if (!layer->init()) return nullptr;
        return layer;
    }

    // A new engine scene holding one new layer (empty if the layer failed to build).
    template <typename... Args>
    static std::unique_ptr<eng::Scene> scene(Args&&... args) {
        auto scene = std::make_unique<eng::Scene>();
        if (auto layer = create(std::forward<Args>(args)...)) scene->addChild(std::move(layer));
        return scene;
    }

  protected:
    template <typename... Args>
    explicit GameScene(Args&&... args) : GameLayer(std::forward<Args>(args)...) {}
};
