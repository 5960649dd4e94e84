#include "Node.h"

#include <algorithm>
#include <cmath>

#include "CachedChildren.h"
#include "Director.h"
#include "Log.h"
#include "Renderer.h"

namespace eng {

namespace {

// Times within this margin of a deadline count as reached: a sum of float frame steps drifts.
constexpr double kTimeEpsilon = 1e-4;

// Sine and cosine of a clockwise angle, exact at quarter turns so boxes of turned pictures
// do not grow by rounding.
void sinCosDegrees(float degrees, float& s, float& c) {
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0) d += 360.0;
    if (d == 0.0) {
        s = 0.0f, c = 1.0f;
    } else if (d == 90.0) {
        s = 1.0f, c = 0.0f;
    } else if (d == 180.0) {
        s = 0.0f, c = -1.0f;
    } else if (d == 270.0) {
        s = -1.0f, c = 0.0f;
    } else {
        const double r = d * M_PI / 180.0;
        s = static_cast<float>(std::sin(r));
        c = static_cast<float>(std::cos(r));
    }
}

}  // namespace

struct Node::ActionSlot {
    std::unique_ptr<Action> action;
    ActionId id = 0;
    unsigned long long born = 0;  // frame step it was started in (0: between steps)
    bool dead = false;
};

struct Node::Timer {
    std::string key;
    float interval = 0.0f;
    float delay = 0.0f;
    bool once = false;
    std::function<void()> onceFn;
    std::function<void(float)> fn;
    double accumulated = 0.0;
    unsigned long long born = 0;
    bool dead = false;
};

const char* kindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::Node:
            return "node";
        case NodeKind::Layer:
            return "layer";
        case NodeKind::Scene:
            return "scene";
        case NodeKind::Sprite:
            return "sprite";
        case NodeKind::Menu:
            return "menu";
        case NodeKind::Button:
            return "button";
        case NodeKind::Emitter:
            return "emitter";
        case NodeKind::RenderTexture:
            return "render_texture";
    }
    return "node";
}

Node::Node() = default;
Node::~Node() = default;

// --- tree ---------------------------------------------------------------------------------

Node* Node::addChild(std::unique_ptr<Node> child, int z) {
    if (!child) {
        warn("addChild: the child is null; create it before adding it");
        return nullptr;
    }
    Node* raw = child.get();
    for (Node* n = this; n; n = n->parent_) {
        if (n == raw) {
            warn("addChild: a node cannot become a child of itself or of its own subtree");
            child.release();  // owned elsewhere already: the refused pointer must not free it
            return nullptr;
        }
    }
    if (raw->parent_) {
        warn("addChild: the node already has a parent; remove it from there first");
        child.release();  // its parent owns it
        return nullptr;
    }
    raw->parent_ = this;
    raw->z_ = z;
    owned_.insert(placeFor(z), std::move(child));
    orderDirty_ = true;
    return raw;
}

void Node::removeChild(Node* child) {
    if (!child) return;
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [child](const std::unique_ptr<Node>& p) { return p.get() == child; });
    if (it == owned_.end()) {
        warn("removeChild: the node is not a child of this node");
        return;
    }
    std::unique_ptr<Node> detached = std::move(*it);
    owned_.erase(it);
    detached->parent_ = nullptr;
    orderDirty_ = true;
    Director::instance().retire(std::move(detached));
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    std::vector<std::unique_ptr<Node>> detached;
    detached.swap(owned_);
    orderDirty_ = true;
    for (auto& c : detached) {
        c->parent_ = nullptr;
        Director::instance().retire(std::move(c));
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) {
        warn("reorderChild: the node is not a child of this node");
        return;
    }
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [child](const std::unique_ptr<Node>& p) { return p.get() == child; });
    std::unique_ptr<Node> moved = std::move(*it);
    owned_.erase(it);
    child->z_ = z;
    owned_.insert(placeFor(z), std::move(moved));
    orderDirty_ = true;
}

std::vector<std::unique_ptr<Node>>::iterator Node::placeFor(int z) {
    // The newest child of a depth goes after all of equal or lower depth: mostly at the end.
    if (owned_.empty() || owned_.back()->z_ <= z) return owned_.end();
    return std::upper_bound(
        owned_.begin(), owned_.end(), z,
        [](int depth, const std::unique_ptr<Node>& c) { return depth < c->z_; });
}

const std::vector<Node*>& Node::children() const {
    // The owned list is kept in drawing order. This copy is refreshed only when asked for after
    // a change: adding or removing children leaves alone the list a caller is walking.
    if (orderDirty_) {
        ordered_.clear();
        ordered_.reserve(owned_.size());
        for (const auto& c : owned_) ordered_.push_back(c.get());
        orderDirty_ = false;
    }
    return ordered_;
}

Node* Node::childByName(const std::string& name) const {
    for (const auto& c : owned_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : owned_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

// --- properties ---------------------------------------------------------------------------

void Node::setOpacity(int o) {
    opacity_ = std::clamp(o, 0, 255);
}

// --- geometry -----------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    float s, c;
    sinCosDegrees(rotation_, s, c);
    const Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Rotation is clockwise with y up; scale applies before rotation, both about the anchor.
    Affine t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    Vec2 origin = position_;
    if (ignoreAnchor_) origin = origin + anchorPts;
    t.tx = origin.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = origin.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(
        Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

// --- actions ------------------------------------------------------------------------------

ActionId Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        warn("runAction: the action is null");
        return 0;
    }
    auto slot = std::make_unique<ActionSlot>();
    slot->born = Director::instance().currentStep();
    slot->id = Director::instance().nextActionId();
    const ActionId id = slot->id;
    Action* raw = action.get();
    slot->action = std::move(action);
    // The slot is in place before start() so an action that stops the node's actions at its
    // start is swept like any other.
    actions_.push_back(std::move(slot));
    raw->start(this);
    return id;
}

void Node::stopAllActions() {
    if (stepping_) {
        // An action may be executing right now: mark, and sweep after the step.
        for (auto& s : actions_) {
            s->dead = true;
            s->action->cancel();
        }
    } else {
        actions_.clear();
    }
}

void Node::stopAction(ActionId id) {
    if (id == 0) return;
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        if ((*it)->id != id) continue;
        if (stepping_) {
            // It may be the action executing right now: mark, and sweep after the step.
            (*it)->dead = true;
            (*it)->action->cancel();
        } else {
            actions_.erase(it);
        }
        return;
    }
}

bool Node::isRunning(ActionId id) const {
    if (id == 0) return false;
    for (const auto& s : actions_)
        if (s->id == id) return !s->dead && !s->action->done();
    return false;
}

int Node::numberOfRunningActions() const {
    int n = 0;
    for (const auto& s : actions_)
        if (!s->dead && !s->action->done()) ++n;
    return n;
}

// --- scheduler ----------------------------------------------------------------------------

void Node::scheduleOnce(const std::string& key, float delay, std::function<void()> fn) {
    unschedule(key);
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->delay = delay;
    t->once = true;
    t->onceFn = std::move(fn);
    t->born = Director::instance().currentStep();
    timers_.push_back(std::move(t));
}

void Node::schedule(const std::string& key, float interval, std::function<void(float)> fn) {
    unschedule(key);
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->interval = interval;
    t->fn = std::move(fn);
    t->born = Director::instance().currentStep();
    timers_.push_back(std::move(t));
}

void Node::unschedule(const std::string& key) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if ((*it)->dead || (*it)->key != key) continue;
        if (stepping_)
            (*it)->dead = true;
        else
            timers_.erase(it);
        return;
    }
}

void Node::unscheduleAll() {
    if (stepping_) {
        for (auto& t : timers_) t->dead = true;
    } else {
        timers_.clear();
    }
}

bool Node::isScheduled(const std::string& key) const {
    for (const auto& t : timers_)
        if (!t->dead && t->key == key) return true;
    return false;
}

// --- frame step ---------------------------------------------------------------------------

void Node::stepTree(float dt) {
    const unsigned long long step = Director::instance().currentStep();
    stepping_ = true;
    updateSelf(dt);

    // Slots added during the loop wait for the next step; indices stay valid because the
    // vector only grows until the sweep below.
    const size_t actionCount = actions_.size();
    for (size_t i = 0; i < actionCount; ++i) {
        ActionSlot* s = actions_[i].get();
        if (s->dead || s->action->done() || (step != 0 && s->born == step)) continue;
        s->action->step(dt);
    }

    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || (step != 0 && t->born == step)) continue;
        t->accumulated += dt;
        if (t->once) {
            if (t->accumulated + kTimeEpsilon >= t->delay) {
                t->dead = true;
                t->onceFn();
            }
        } else if (t->interval <= 0.0f) {
            t->fn(dt);
        } else if (t->accumulated + kTimeEpsilon >= t->interval) {
            const float elapsed = static_cast<float>(t->accumulated);
            // Keep the remainder so the rhythm does not drift, at most one call a step.
            t->accumulated = std::max(0.0, t->accumulated - t->interval);
            if (t->accumulated >= t->interval) t->accumulated = 0.0;
            t->fn(elapsed);
        }
    }
    stepping_ = false;

    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [](const std::unique_ptr<ActionSlot>& s) {
                                      return s->dead || s->action->done();
                                  }),
                   actions_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                  timers_.end());

    // A copy: callbacks of children may add or remove nodes. Removed nodes stay alive until the
    // end of the frame, so checking their parent is safe.
    const std::vector<Node*> kids = children();
    for (Node* c : kids)
        if (c->parent_ == this) c->stepTree(dt);
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) {
    if (!visible_) return;
    const Affine world = parentTransform.concat(nodeToParentTransform());
    const float opacity = parentOpacity * static_cast<float>(opacity_) / 255.0f;
    if (cached_ && renderer.drawsCachedLayers()) {
        cached_->visit(*this, renderer, world, opacity);
        return;
    }
    const std::vector<Node*>& kids = children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world, opacity);
}

void Node::setChildrenCached(bool on) {
    if (!on) {
        cached_.reset();
    } else if (!cached_) {
        cached_ = std::make_unique<CachedChildren>();
    }
}

void Node::draw(Renderer&, const Affine&, float) {}

void Node::updateSelf(float) {}

}  // namespace eng
