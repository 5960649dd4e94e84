#pragma once
// What every scene of the game shares: its class name as the dump reports it, the design
// factors read once at build, the analytics screen name, the table of state members, and the
// two factories scene() and create().
#include <memory>
#include <string>
#include <utility>

#include "app/StateTable.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

// Whether the build reports "Fangcoif_" + the class name to analytics (the splash does not).
enum class ScreenReport { Sent, None };

class GameLayer : public eng::Layer {
  public:
    std::string className() const override { return className_; }
    // The members that the state dump shows under "state".
    const StateTable& stateTable() const { return State; }

  protected:
    GameLayer(std::string className, ScreenReport report);

    // Sets up the layer, reports the screen name and reads the window size and the design
    // factors. Scenes call it first in their own build.
    bool init() override;

    // The first touch of the set in design space (y up): where the finger is on the window.
    static eng::Vec2 windowPoint(const eng::TouchSet& touches);
    // The first touch of the set in this layer's own space, the space its pictures are placed
    // and tested in: while the platform side shrinks the view, this is the point of what is
    // drawn under the finger. Every scene takes its touches through it.
    eng::Vec2 touchPoint(const eng::TouchSet& touches) const;

    eng::Size Win_Size;
    float Scale_X = 1.0f;
    float Scale_Y = 1.0f;
    // Scenes declare their state members here, in their constructor.
    StateTable State;

  private:
    std::string className_;
    ScreenReport report_;
};

// The factories of a scene class. Base is GameLayer or a shared scene implementation (one class
// for both characters); Derived is the concrete class that the factories make.
template <typename Derived, typename Base = GameLayer>
class GameScene : public Base {
  public:
    // Constructs and builds a layer; null when its build fails.
    static std::unique_ptr<Derived> create() {
        auto layer = std::make_unique<Derived>();
        if (!layer->init()) return nullptr;
        return layer;
    }

    // A new engine scene holding one new layer (empty if the layer failed to build).
    static std::unique_ptr<eng::Scene> scene() {
        auto scene = std::make_unique<eng::Scene>();
        if (auto layer = create()) scene->addChild(std::move(layer));
        return scene;
    }

  protected:
    template <typename... Args>
    explicit GameScene(Args&&... args) : Base(std::forward<Args>(args)...) {}
};
