#pragma once
// The state JSON of the headless mode, built from the director and its services.
#include <nlohmann/json.hpp>

class DesktopPlatform;

namespace eng {
class Node;
class Layer;
}  // namespace eng

nlohmann::json buildStateJson(const DesktopPlatform& platform);
// One node of the dump; world is the node's anchor point in the space of layer.
nlohmann::json nodeJson(const eng::Node& node, const eng::Node& layer);
