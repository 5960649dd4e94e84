#pragma once
// The node tree: every picture, menu and layer is a node; parents own their children.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Action.h"
#include "Geometry.h"

namespace eng {

class CachedChildren;
class Renderer;

enum class NodeKind { Node, Layer, Scene, Sprite, Menu, Button, Emitter, RenderTexture };

// Name of the kind as the state dump writes it ("layer", "sprite", ...).
const char* kindName(NodeKind kind);

class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual NodeKind kind() const { return NodeKind::Node; }

    // --- tree -------------------------------------------------------------
    // Takes ownership; returns the child as an observer pointer. Adding null, the node itself
    // or a child that already has a parent is refused with a log line (returns null).
    Node* addChild(std::unique_ptr<Node> child, int z = 0);
    template <typename T>
    T* add(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        return addChild(std::move(child), z) ? raw : nullptr;
    }
    // Detaches the child at once; it is destroyed at the end of the frame, so a handler or an
    // action that is running on it finishes safely.
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    // Re-layering: sets z and puts the child last among the children of equal z.
    void reorderChild(Node* child, int z);
    Node* parent() const { return parent_; }
    // Children in drawing order: lower z first, equal z in order of arrival or re-layering.
    const std::vector<Node*>& children() const;
    // The first child in drawing order with that name or tag, or null; no sorting, no
    // allocation, whatever was added or re-layered before.
    Node* childByName(const std::string& name) const;
    Node* childByTag(int tag) const;

    // --- properties -------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    // Anchor in fractions of the content size; (0.5, 0.5) by default.
    void setAnchor(Vec2 a) { anchor_ = a; }
    Vec2 anchor() const { return anchor_; }
    // When set the position names the bottom-left corner but the anchor still is the pivot of
    // rotation and scale (scenes and layers work this way).
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Flips mirror the picture only; they leave the bounding box alone.
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setOpacity(int o);
    int opacity() const { return opacity_; }
    void setVisible(bool v) { visible_ = v; }
    bool visible() const { return visible_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& name() const { return name_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    int z() const { return z_; }

    // --- geometry ---------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;  // up to the root of the tree
    // Axis-aligned box of the content rectangle in the parent's space.
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- actions ----------------------------------------------------------
    // Starts the action at once; it advances from the next frame step. The id names this run
    // only (never reused); 0 for a refused (null) action. A scene that restarts a loop keeps
    // the prototype and runs a clone of it each time.
    ActionId runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    // Stops that run; an id of 0, of a finished or stopped run or of another node does nothing.
    void stopAction(ActionId id);
    // True while that run of this node has not finished nor been stopped.
    bool isRunning(ActionId id) const;
    int numberOfRunningActions() const;

    // --- scheduler --------------------------------------------------------
    // Callbacks die with their node. A key names a callback so it can be replaced or removed;
    // scheduling a key again replaces the old callback.
    void scheduleOnce(const std::string& key, float delay, std::function<void()> fn);
    // Repeats every interval seconds (0: every frame) until unscheduled.
    void schedule(const std::string& key, float interval, std::function<void(float)> fn);
    void scheduleUpdate(const std::string& key, std::function<void(float)> fn) {
        schedule(key, 0.0f, std::move(fn));
    }
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- frame step (called by the director) -------------------------------
    // Steps this node's actions and callbacks by dt, then its children's.
    void stepTree(float dt);
    // Draws this node and its visible children with the given parent transform.
    void visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity);

    // --- cached layers ------------------------------------------------------
    // While on, the children that are pictures and stand still are drawn from cached layers of
    // the renderer, drawn again only when one of them changes (CachedChildren.h): a stack of
    // many still pictures costs a frame about what a few do. Asked for where such stacks grow;
    // the layers are the renderer's, never nodes of the tree.
    void setChildrenCached(bool on);
    bool childrenCached() const { return cached_ != nullptr; }

  protected:
    // Draws this node's own content (the base node draws nothing).
    virtual void draw(Renderer& renderer, const Affine& worldTransform, float opacity);
    // Per-kind hook run once per frame step before actions (emitters use it).
    virtual void updateSelf(float dt);

  private:
    friend class CachedChildren;  // draws the node's own content at its place among its children
    struct Timer;
    struct ActionSlot;
    // Where a child newly placed at depth z goes in owned_.
    std::vector<std::unique_ptr<Node>>::iterator placeFor(int z);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> owned_;  // in drawing order
    mutable std::vector<Node*> ordered_;        // the same, as handed out by children()
    mutable bool orderDirty_ = false;
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    bool ignoreAnchor_ = false;
    float rotation_ = 0.0f;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    bool flipX_ = false, flipY_ = false;
    int opacity_ = 255;
    bool visible_ = true;
    int tag_ = -1;
    std::string name_;
    Size contentSize_;
    int z_ = 0;
    std::vector<std::unique_ptr<ActionSlot>> actions_;
    std::vector<std::unique_ptr<Timer>> timers_;
    bool stepping_ = false;
    std::unique_ptr<CachedChildren> cached_;
};

}  // namespace eng
