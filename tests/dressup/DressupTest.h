#pragma once
// Shared set-up of the dress-up tests: a fresh launch that goes straight to a character's
// dress-up scene, its places in design points, and readers of hats and thumbnails in the dump.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/ShellTest.h"

namespace dressup_test {

using shell_test::json;

// Places of the scene, in design points.
constexpr float kSlotX = 955;
constexpr float kSlotY[5] = {555, 445, 335, 225, 115};
constexpr float kDownArrow[2] = {945, 30};
constexpr float kUpArrow[2] = {945, 634};
constexpr float kParked = 10000;
constexpr float kNewHat[2] = {512, 400};
constexpr float kDelete[2] = {585, 710};
constexpr float kRotateLeft[2] = {455, 710};
constexpr float kRotateRight[2] = {705, 710};

// The tap on panel slot 0 to 4 (top to bottom).
inline std::string tapSlot(int slot) {
    std::ostringstream line;
    line << "tap " << kSlotX << " " << kSlotY[slot] << "\n";
    return line.str();
}

// The long strands and stubs of a dump: name, picture, rotation and scales.
inline json strands(const json& state) {
    json out = json::array();
    for (const json& n : state["nodes"]) {
        const std::string name = n["name"];
        if (name.rfind("Long_Strand[", 0) == 0 || name.rfind("Short_Strand[", 0) == 0)
            out.push_back({name, n["texture"], n["rotation"], n["scale_x"], n["scale_y"]});
    }
    return out;
}

inline std::string tapAt(float x, float y) {
    std::ostringstream line;
    line << "tap " << x << " " << y << "\n";
    return line.str();
}

inline std::string touch(const char* phase, float x, float y) {
    std::ostringstream line;
    line << "touch " << phase << " " << x << " " << y << "\n";
    return line.str();
}

// A finger held on a point for that many frames, then lifted there.
inline std::string hold(float x, float y, int frames) {
    return touch("began", x, y) + "frames " + std::to_string(frames) + "\n" + touch("ended", x, y) +
           "frames 1\n";
}

// The placed hats of a dump, in drawing order.
inline std::vector<json> placedHats(const json& state) {
    std::vector<json> hats;
    for (const json& n : state["nodes"])
        if (n["name"] == "Placed_Hat") hats.push_back(n);
    return hats;
}

inline std::vector<int> hatTags(const json& state) {
    std::vector<int> tags;
    for (const json& hat : placedHats(state)) tags.push_back(hat["tag"]);
    return tags;
}

inline bool at(const json& node, float x, float y) {
    return node["x"].get<double>() == x && node["y"].get<double>() == y;
}

// The thumbnails of an array that stand in the panel's slots, as indices in slot order; every
// other thumbnail of the array must be parked.
inline std::vector<int> shownThumbs(const json& state, const std::string& array) {
    std::vector<int> shown(5, -1);
    for (int i = 0; i < 15; ++i) {
        const json* n = shell_test::findNode(state, array + "[" + std::to_string(i) + "]");
        if (!n) return {};
        bool placed = false;
        for (int slot = 0; slot < 5; ++slot)
            if (at(*n, kSlotX, kSlotY[slot])) {
                shown[slot] = i;
                placed = true;
            }
        if (!placed && !at(*n, kParked, kParked)) return {};
    }
    return shown;
}

inline std::vector<int> page(int p) {
    std::vector<int> thumbs;
    for (int i = 0; i < 5; ++i) thumbs.push_back(5 * (p - 1) + i);
    return thumbs;
}

class DressupTest : public shell_test::ShellTest {
  protected:
    // The dress-up scene of the character, built as a scene change builds it.
    void enter(int character) {
        goToScene(SceneKind::Dressup, character);
        run("frames 1\n");
        ASSERT_EQ(scene(), characterNumbered(character).dressup.className);
    }
    json stateOf(const std::string& key) const { return state()["state"][key]; }
    int global(const std::string& key) const { return state()["globals"][key]; }
    std::string texture(const std::string& name) const {
        json n = node(name);
        return n["texture"].is_string() ? n["texture"].get<std::string>() : "";
    }
    // The placed hat with that tag; fails the test when there is none.
    json hat(int tag) const {
        for (const json& h : placedHats(state()))
            if (h["tag"] == tag) return h;
        ADD_FAILURE() << "no placed hat with tag " << tag;
        return json::object();
    }
    // Opens a category by its button and waits for the press to end.
    void press(const std::string& button) { run(tapOn(button) + "frames 1\n"); }
};

}  // namespace dressup_test
