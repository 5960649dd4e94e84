/*
 * Builds one JSON object that describes the running game at the moment of the call. buildStateJson
 * takes the scene, settings, sound, message boxes and log from the director singleton, and the
 * globals, platform record and kept makeover from its arguments. The globals and the running game
 * layer go through the same table conversion, which reads the live variables through typed
 * pointers. The node list comes from a recursive walk of the scene that describes one node at a
 * time, with positions also expressed in the main layer's space.
 */
#include "tools/StateDump.h"

#include <string>
#include <variant>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/ParticleSnow.h"
#include "engine/Sprite.h"
#include "makeover/KeptMakeoverFile.h"
#include "makeover/MakeoverKeeper.h"
#include "platform/DesktopPlatform.h"
#include "scenebase/GameScene.h"
#include "scenebase/SceneExtras.h"

using nlohmann::json;

namespace {

json point(eng::Vec2 p) {
    return json::array({static_cast<double>(p.x), static_cast<double>(p.y)});
}

// The visitor in stateTableJson picks one of these overloads by the entry's element type. A new
// element type in StateTable needs its own overload here, or the call may convert the value
// silently, be ambiguous or not compile.
json stateValue(int v) {
    return v;
}
json stateValue(unsigned v) {
    return v;
}
// Dumped as a number, not a character: 65 gives 65, not "A".
json stateValue(uint8_t v) {
    return v;
}
// Without this overload a bool would promote to int and be dumped as 1 or 0 instead of true or
// false.
json stateValue(bool v) {
    return v;
}
// Widening is exact, so 0.1f is dumped as 0.10000000149011612. A NaN or an infinity has no JSON
// form, and the library dumps it as null.
json stateValue(float v) {
    return static_cast<double>(v);
}
json stateValue(double v) {
    return v;
}
json stateValue(eng::Vec2 v) {
    return point(v);
}
json stateValue(eng::Size v) {
    return json::array({static_cast<double>(v.width), static_cast<double>(v.height)});
}

}  // namespace

// Entries point at the variables themselves, so those must still be alive here. Two entries with
// one name leave the later value, and the default json object sorts its keys, so table order is
// lost.
json stateTableJson(const StateTable& table) {
    json state = json::object();
    for (const StateTable::Entry& e : table.entries()) {
        std::visit(
            [&](auto first) {
                // The flag decides the shape, not the count: an array of one element stays [5] and
                // does not become 5.
                if (!e.isArray) {
                    state[e.name] = stateValue(*first);
                    return;
                }
                // Starting from an explicit array makes a count of 0 give [] rather than null,
                // with no element read.
                json a = json::array();
                for (size_t i = 0; i < e.count; ++i) a.push_back(stateValue(first[i]));
                state[e.name] = std::move(a);
            },
            e.first);
    }
    return state;
}

namespace {

json settingsJson(const eng::SettingsStore& store) {
    json s = json::object();
    for (const auto& [key, value] : store.values()) {
        std::visit(
            [&s, &k = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Chosen at compile time for each alternative, so the cast is not compiled for a
                // type that cannot become a double.
                if constexpr (std::is_same_v<V, float>) {
                    s[k] = static_cast<double>(v);
                } else {
                    s[k] = v;
                }
            },
            value);
    }
    return s;
}

// Writes just the fields that belong to the operation, so a reader must look at "op" first:
// stopping sound 3 gives {"id":3,"op":"stop"} with no "file". An operation not named below yields
// "op" alone.
json soundEventJson(const eng::SoundEvent& e) {
    json j = {{"op", e.op}};
    if (e.op == "play") {
        j["file"] = e.file;
        j["loop"] = e.loop;
        j["id"] = e.id;
    } else if (e.op == "stop") {
        j["id"] = e.id;
    } else if (e.op == "preload") {
        j["file"] = e.file;
    } else if (e.op == "music") {
        j["file"] = e.file;
        j["loop"] = e.loop;
    } else if (e.op == "music_volume" || e.op == "effects_volume") {
        j["value"] = static_cast<double>(e.value);
    }
    return j;
}

json audioJson(const eng::SoundPlayer& sound) {
    json events = json::array();
    for (const eng::SoundEvent& e : sound.events()) events.push_back(soundEventJson(e));
    // Stays null when there is no music, so the "music" key is present either way.
    json music = nullptr;
    if (sound.music()) music = {{"file", sound.music()->file}, {"loop", sound.music()->loop}};
    return {
        {"music", music},
        {"music_volume", static_cast<double>(sound.backgroundMusicVolume())},
        {"effects_volume", static_cast<double>(sound.effectsVolume())},
        {"events", events},
    };
}

json platformJson(const DesktopPlatform& platform) {
    json calls = json::array();
    for (const PlatformCall& c : platform.calls())
        calls.push_back({{"method", c.method}, {"args", c.args}});
    return calls;
}

json messageBoxesJson(const std::vector<eng::Director::MessageBox>& boxes) {
    json a = json::array();
    for (const auto& b : boxes) a.push_back({{"title", b.title}, {"text", b.text}});
    return a;
}

json logJson(const eng::Log& log) {
    json a = json::array();
    for (const eng::LogLine& l : log.lines()) a.push_back({{"tag", l.tag}, {"text", l.text}});
    return a;
}

// The casts are unchecked, so kind() must agree with the node's real class. A button gives its
// normal picture whatever its state, and an empty name gives null, as for kinds without a picture.
json textureOf(const eng::Node& node) {
    std::string name;
    switch (node.kind()) {
        case eng::NodeKind::Sprite:
            name = static_cast<const eng::Sprite&>(node).textureName();
            break;
        case eng::NodeKind::Button:
            name = static_cast<const eng::ImageButton&>(node).normalImageName();
            break;
        case eng::NodeKind::Emitter:
            name = static_cast<const eng::ParticleSnow&>(node).textureName();
            break;
        default:
            break;
    }
    if (name.empty()) return nullptr;
    return name;
}

// Lists a parent before its children. Returning early for a node drops its whole subtree, not just
// that node.
void addTree(const eng::Node& node, const eng::Node& layer, const std::string& parentName,
             json& out) {
    // What the game added beside a design's scene is no part of the design's node list.
    if (dynamic_cast<const SceneExtras*>(&node)) return;
    json j = nodeJson(node, layer);
    // Replaces the parent that nodeJson wrote. It matters for the top nodes: a layer held by the
    // scene gets "" here instead of the scene's name.
    j["parent"] = parentName;
    out.push_back(std::move(j));
    for (const eng::Node* child : node.children()) addTree(*child, layer, node.name(), out);
}

json nodesJson(const eng::Scene* scene) {
    json nodes = json::array();
    if (!scene) return nodes;
    const eng::Layer* layer = scene->mainLayer();
    // All nodes are measured in one space, the main layer's, or the scene's own when there is no
    // main layer.
    const eng::Node& space = layer ? static_cast<const eng::Node&>(*layer) : *scene;
    // The main layer comes first; anything else the scene holds follows it.
    if (layer) addTree(*layer, space, "", nodes);
    // The main layer is skipped here, or it and its subtree would be listed twice.
    for (const eng::Node* child : scene->children())
        if (child != layer) addTree(*child, space, "", nodes);
    return nodes;
}

}  // namespace

json nodeJson(const eng::Node& node, const eng::Node& layer) {
    const eng::Size size = node.contentSize();
    const eng::Vec2 anchor = node.anchor();
    const eng::Vec2 anchorPoint(anchor.x * size.width, anchor.y * size.height);
    // Despite its name, "world" is the anchor point in the given layer's coordinates, while "x"
    // and "y" are relative to the parent. A 100 by 50 node anchored at (0.5, 0.5) starts from (50,
    // 25) in its own space, which goes out to world space and back into the layer's.
    const eng::Vec2 world = layer.convertToNodeSpace(node.convertToWorldSpace(anchorPoint));
    const eng::Rect box = node.boundingBox();
    json j = {
        {"name", node.name()},
        {"kind", eng::kindName(node.kind())},
        {"texture", textureOf(node)},
        {"x", static_cast<double>(node.position().x)},
        {"y", static_cast<double>(node.position().y)},
        {"world", point(world)},
        {"z", node.z()},
        {"rotation", static_cast<double>(node.rotation())},
        {"scale_x", static_cast<double>(node.scaleX())},
        {"scale_y", static_cast<double>(node.scaleY())},
        {"anchor", point(anchor)},
        {"width", static_cast<double>(size.width)},
        {"height", static_cast<double>(size.height)},
        {"box",
         json::array({static_cast<double>(box.origin.x), static_cast<double>(box.origin.y),
                      static_cast<double>(box.size.width), static_cast<double>(box.size.height)})},
        {"opacity", node.opacity()},
        {"visible", node.visible()},
        {"tag", node.tag()},
        {"actions", node.numberOfRunningActions()},
        {"flip_x", node.flipX()},
        {"flip_y", node.flipY()},
        {"parent", node.parent() ? node.parent()->name() : std::string()},
    };
    // Other kinds have no "enabled" key at all.
    if (node.kind() == eng::NodeKind::Button)
        j["enabled"] = static_cast<const eng::ImageButton&>(node).isEnabled();
    else if (node.kind() == eng::NodeKind::Menu)
        j["enabled"] = static_cast<const eng::Menu&>(node).isEnabled();
    return j;
}

// Every top-level key is written even with no running scene: "scene" is then "", "nodes" is [] and
// the scale is [1, 1]. The keeper may be null.
json buildStateJson(const DesktopPlatform& platform, const StateTable& globals,
                    const MakeoverKeeper* keeper) {
    eng::Director& director = eng::Director::instance();
    const eng::Scene* scene = director.runningScene();
    const eng::Layer* layer = scene ? scene->mainLayer() : nullptr;
    json state = json::object();
    state["frame"] = director.frames();
    state["scene"] = layer ? layer->className() : std::string();
    state["scene_scale"] =
        scene ? point({scene->scaleX(), scene->scaleY()}) : json::array({1.0, 1.0});
    state["scene_anchor"] = scene ? point(scene->anchor()) : json::array({0.5, 1.0});
    state["scene_actions"] = scene ? scene->numberOfRunningActions() : 0;
    state["globals"] = stateTableJson(globals);
    state["settings"] = settingsJson(director.settings());
    state["settings_writes"] = director.settings().writes();
    state["audio"] = audioJson(director.soundPlayer());
    state["platform"] = platformJson(platform);
    state["message_boxes"] = messageBoxesJson(director.messageBoxes());
    state["log"] = logJson(director.debugLog());
    // The cast gives null both for a missing layer and for one that is not a GameLayer, and
    // "state" is then {}.
    const auto* gameLayer = dynamic_cast<const GameLayer*>(layer);
    state["state"] = gameLayer ? stateTableJson(gameLayer->stateTable()) : json::object();
    state["nodes"] = nodesJson(scene);
    // What home's card would bring back, its pictures as their byte counts.
    const KeptMakeover* kept = keeper ? keeper->kept() : nullptr;
    // The summary is text, so it is parsed to nest as JSON instead of an escaped string. Malformed
    // text would make parse throw and lose the whole dump.
    state["kept_makeover"] = kept ? json::parse(keptMakeoverSummary(*kept)) : json(nullptr);
    return state;
}
