#pragma once
// What must hold after every event of a monkey run, read from the running scene's tree and
// state members.
#include <cstddef>
#include <string>
#include <vector>

class MakeoverSession;

namespace eng {
class Scene;
}

// Places worth a tap in the running scene, in design points: the centres of its buttons and of
// the pictures that are smaller than the window (icons, swatches, thumbnails, arrows,
// controls), as they are placed now. Backgrounds and parked or hidden nodes are left out.
std::vector<std::pair<float, float>> interactivePlaces(const eng::Scene& scene);

class InvariantChecker {
  public:
    explicit InvariantChecker(const MakeoverSession& session) : session_(session) {}
    // Checks the running scene (the director's); "" when everything holds, else what was
    // violated.
    std::string check(const eng::Scene* scene);
    size_t lastNodeCount() const { return nodes_; }

  private:
    const MakeoverSession& session_;
    unsigned long long sceneSerial_ = 0;  // the director's count of scenes started
    size_t baseline_ = 0;  // nodes of the scene visit, placed hats and falling pieces aside
    size_t nodes_ = 0;
};
