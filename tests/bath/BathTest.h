#pragma once
// Shared set-up of the bath's tests: a fresh launch that walks to the bath of one character,
// script helpers for taps and moves, and readers of the bath's state, nodes and sounds.
#include <sstream>
#include <string>

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "tests/shell/ShellTest.h"

namespace bath_test {

using shell_test::json;

// Where the tool buttons and the valve are, in design points.
struct Spot {
    float x, y;
};
inline constexpr Spot kShower{57, 534}, kShampoo{57, 334}, kTowel{57, 114}, kCream1{967, 534},
    kCream2{967, 334}, kTissue{967, 114}, kValve{230, 481}, kHair{592, 599}, kHome{57, 724},
    kSalon{852, 724}, kDressup{967, 724};

inline std::string at(const char* command, Spot p) {
    std::ostringstream line;
    line << command << " " << p.x << " " << p.y << "\n";
    return line.str();
}
inline std::string tap(Spot p) {
    return at("tap", p);
}
inline std::string moves(Spot p, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += at("touch moved", p);
    return lines;
}

class BathTest : public shell_test::ShellTest {
  protected:
    // Walks from the splash to the bath of character 1 (the cat) or 2 (the dog) through its
    // card.
    void enterBath(int character) {
        goSelection();
        const CharacterDef& row = characterNumbered(character);
        run(tapOn(row.card.name) + "frames 1\n");
        ASSERT_EQ(scene(), row.bath.className);
    }
    json bathState() const { return state()["state"]; }
    // A node of the running bath, in this process.
    eng::Node* live(const std::string& name) const {
        eng::Node* layer = eng::Director::instance().runningScene()->mainLayer();
        if (eng::Node* n = layer->childByName(name)) return n;
        return layer->childByName("Bath_Menu")->childByName(name);
    }
    eng::RenderTexture* scratch() const {
        return static_cast<eng::RenderTexture*>(live("Scratch_Texture"));
    }
    // Plays of the sound file so far.
    int plays(const std::string& file) const {
        int count = 0;
        const json s = state();
        for (const json& e : s["audio"]["events"])
            if (e["op"] == "play" && e["file"] == file) ++count;
        return count;
    }
    float opacity(const std::string& name) const { return node(name)["opacity"].get<float>(); }
    std::string texture(const std::string& name) const { return node(name)["texture"]; }
    json world(const std::string& name) const { return node(name)["world"]; }
};

// The same tests for every character.
class EachBath : public BathTest, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        BathTest::SetUp();
        enterBath(GetParam());
    }
};

}  // namespace bath_test
