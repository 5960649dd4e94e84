/*
 * Walks the running scene's node tree for two purposes. interactivePlaces gathers the centres of
 * visible buttons and pictures, for random play to aim at; InvariantChecker::check counts the
 * nodes and looks for broken state, returning the first violation it reports or an empty string.
 * The checker remembers a scene's node count between calls, so it must outlive the events it
 * judges.
 */
#include "tools/MonkeyInvariants.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "makeover/MakeoverSession.h"
#include "scenebase/GameScene.h"

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;

bool finite(float v) {
    return std::isfinite(v);
}

// A picture larger than this share of the window is scenery, not something to tap.
constexpr float kScenery = 0.5f * kDesignWidth * kDesignHeight;

// Works depth first; an invisible node hides everything below it.
void collectPlaces(const eng::Node& node, std::vector<std::pair<float, float>>& places) {
    if (!node.visible()) return;
    const bool button = node.kind() == eng::NodeKind::Button;
    if (button || node.kind() == eng::NodeKind::Sprite) {
        const eng::Size size = node.contentSize();
        const eng::Rect box =
            node.nodeToWorldTransform().applyToRect(eng::Rect(0, 0, size.width, size.height));
        const float cx = box.origin.x + box.size.width / 2;
        const float cy = box.origin.y + box.size.height / 2;
        const bool onScreen = cx >= 0 && cx <= kDesignWidth && cy >= 0 && cy <= kDesignHeight;
        // The limit is 0.5 * 1024 * 768 = 393216: a box of 700 by 560 (392000) is a place, one of
        // 700 by 562 (393400) is not.
        if (onScreen && box.size.width * box.size.height < kScenery) places.push_back({cx, cy});
    }
    // Children are searched even when the node itself was left out, so a button on a large
    // background is still found.
    for (const eng::Node* child : node.children()) collectPlaces(*child, places);
}

struct Walk {
    size_t all = 0;
    size_t counted = 0;
    std::string violation;
};

// excluded is passed down, so whatever hangs below an emitter or a placed hat stays out of counted
// too. Once a violation is set, later nodes are only counted.
void walk(const eng::Node& node, bool excluded, Walk& w) {
    ++w.all;
    // Placed hats and falling pieces come and go with play; everything else is built once.
    excluded = excluded || node.kind() == eng::NodeKind::Emitter || node.name() == "Placed_Hat";
    if (!excluded) ++w.counted;
    if (w.violation.empty()) {
        const eng::Vec2 p = node.position();
        if (!finite(p.x) || !finite(p.y) || !finite(node.scaleX()) || !finite(node.scaleY()) ||
            !finite(node.rotation()))
            w.violation = "node " + node.name() +
                          " has a position, scale or rotation that is "
                          "not a finite number";
        if (node.kind() == eng::NodeKind::Sprite) {
            // The cast is unchecked and relies on the kind test above.
            const auto& sprite = static_cast<const eng::Sprite&>(node);
            if (sprite.texture() && sprite.texture()->isPlaceholder())
                w.violation = "picture " + sprite.textureName() + " of node " + node.name() +
                              " did not resolve";
        }
    }
    for (const eng::Node* child : node.children()) walk(*child, excluded, w);
}

// How many entries of the int array member are set, -1 when the scene has no such member.
int selectedCount(const StateTable& table, const std::string& name) {
    for (const StateTable::Entry& e : table.entries()) {
        if (e.name != name) continue;
        // get_if gives null when the entry holds another type.
        const int* const* first = std::get_if<const int*>(&e.first);
        if (!first) return -1;
        int count = 0;
        for (size_t i = 0; i < e.count; ++i) count += (*first)[i] != 0;
        return count;
    }
    return -1;
}

}  // namespace

std::vector<std::pair<float, float>> interactivePlaces(const eng::Scene& scene) {
    std::vector<std::pair<float, float>> places;
    if (const eng::Layer* layer = scene.mainLayer()) collectPlaces(*layer, places);
    return places;
}

std::string InvariantChecker::check(const eng::Scene* scene) {
    const int handOver = session_.Level_Maintain;
    if (handOver != 0 && handOver != 1) return "Level_Maintain is " + std::to_string(handOver);
    if (!scene) return "no scene is running";
    Walk w;
    walk(*scene, false, w);
    // Stored before the violation is judged, so the count is fresh even then; the two early
    // returns above keep the previous one.
    nodes_ = w.all;
    if (!w.violation.empty()) return w.violation;
    const unsigned long long serial = eng::Director::instance().scenesStarted();
    // The first look at a new scene sets the baseline, which is never lowered: after 10, counts of
    // 9 and then 10 pass, and 11 is reported.
    if (serial != sceneSerial_) {
        sceneSerial_ = serial;
        baseline_ = w.counted;
    } else if (w.counted > baseline_) {
        return "the scene grew from " + std::to_string(baseline_) + " to " +
               std::to_string(w.counted) + " nodes besides its placed hats and falling pieces";
    }
    if (const auto* layer = dynamic_cast<const GameLayer*>(scene->mainLayer())) {
        const int tools = selectedCount(layer->stateTable(), "Tool_Selected");
        const int colours = selectedCount(layer->stateTable(), "Color_Selected");
        // A missing array counts as 0. Without max, -1 and 2 would add up to 1 and pass.
        if (std::max(tools, 0) + std::max(colours, 0) > 1)
            return "the salon has " + std::to_string(tools) + " tools and " +
                   std::to_string(colours) + " colours selected at once";
    }
    return "";
}
