#pragma once
// What the scene benchmarks share: a game run through the script driver, finding a node's
// place, timing with a steady clock and medians.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "tools/Driver.h"

namespace bench {

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// A fresh run of the game writing into a folder of its own under the temporary folder.
inline std::unique_ptr<Driver> launchGame(const std::string& folder, bool prefetch = false) {
    DriverOptions options;
    options.writableDir = (std::filesystem::temp_directory_path() / folder).string();
    options.prefetchPictures = prefetch;
    std::filesystem::remove_all(options.writableDir);
    std::filesystem::create_directories(options.writableDir);
    return std::make_unique<Driver>(options);
}

// Where a child of the running scene's main layer is seen, in design points.
inline eng::Vec2 placeOf(const std::string& name) {
    eng::Layer* layer = eng::Director::instance().runningScene()->mainLayer();
    eng::Node* node = layer ? layer->childByName(name) : nullptr;
    if (!node) return {-1.0f, -1.0f};
    return node->parent()->convertToWorldSpace(node->position());
}

inline std::string line(const char* verb, eng::Vec2 p) {
    std::ostringstream out;
    out << verb << " " << p.x << " " << p.y;
    return out.str();
}

}  // namespace bench
