#pragma once
// The state JSON of the headless mode, built from the director and its services.
#include <nlohmann/json.hpp>

class DesktopPlatform;
class MakeoverKeeper;
class StateTable;

namespace eng {
class Node;
class Layer;
}  // namespace eng

// globals: the design's globals by name (the make-over session's table); keeper: the kept
// make-over, shown under "kept_makeover" (null without one).
nlohmann::json buildStateJson(const DesktopPlatform& platform, const StateTable& globals,
                              const MakeoverKeeper* keeper = nullptr);
// A scene's declared state members by name; arrays as JSON arrays, points as [x, y].
nlohmann::json stateTableJson(const StateTable& table);
// One node of the dump; world is the node's anchor point in the space of layer.
nlohmann::json nodeJson(const eng::Node& node, const eng::Node& layer);
