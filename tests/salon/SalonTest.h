#pragma once
// Shared set-up of the salon's tests: a fresh run of the game with a salon of one character
// running, and small helpers to touch its tool bar and read its strands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "salon/Character_haircut.h"
#include "tests/shell/ShellTest.h"

namespace salon_test {

using nlohmann::json;

inline std::string indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// The number of a tool of the salon's tool table, by its row's name.
inline int tool(const std::string& name) {
    for (int t = 0; t < Character_haircut::kTools; ++t)
        if (name == Character_haircut::kToolTable[t].name) return t;
    ADD_FAILURE() << "no tool " << name;
    return 0;
}

class SalonTest : public shell_test::ShellTest {
  protected:
    // Opens the salon of the character the way another scene's button would.
    void openSalon(int character = 1) {
        goToScene(SceneKind::Salon, character);
        run("frames 1\n");
    }

    eng::Layer& layer() const { return *eng::Director::instance().runningScene()->mainLayer(); }
    eng::Node& live(const std::string& name) const {
        eng::Node* n = layer().childByName(name);
        EXPECT_NE(n, nullptr) << "no node " << name;
        return n ? *n : layer();
    }
    eng::Node& strand(int i) const { return live(indexed("Long_Strand", i)); }

    // Scissors and the like act on every strand under the brush: parking the other strands
    // shows what one strand does on its own.
    void keepOnly(const std::vector<int>& kept) {
        for (int i = 0; i < 95; ++i) {
            bool keep = false;
            for (int k : kept) keep = keep || k == i;
            if (!keep) strand(i).setPosition(20000.0f + i * 100.0f, 20000.0f);
        }
    }

    void selectTool(const std::string& name) { run(tapOn(indexed("Tool_Icon", tool(name)))); }
    void selectColor(int k) { run(tapOn(indexed("Color_Swatch", k - 1))); }

    static std::string at(const char* verb, float x, float y) {
        std::ostringstream line;
        line << "touch " << verb << " " << x << " " << y << "\nframes 1\n";
        return line.str();
    }
    void began(float x, float y) { run(at("began", x, y)); }
    void moved(float x, float y) { run(at("moved", x, y)); }
    void ended(float x, float y) { run(at("ended", x, y)); }

    json salonState() const { return state()["state"]; }
    // Sound requests since the last mark, as "play FILE", "stop ID" or "stop_all".
    void markSounds() { soundMark_ = state()["audio"]["events"].size(); }
    std::vector<std::string> soundsSinceMark() const {
        const json events = state()["audio"]["events"];
        std::vector<std::string> out;
        for (size_t i = soundMark_; i < events.size(); ++i) {
            const json& e = events[i];
            if (e["op"] == "play")
                out.push_back("play " + e["file"].get<std::string>());
            else if (e["op"] == "stop")
                out.push_back("stop " + std::to_string(e["id"].get<unsigned>()));
            else
                out.push_back(e["op"].get<std::string>());
        }
        return out;
    }
    int playsSinceMark(const std::string& file) const {
        int n = 0;
        for (const std::string& s : soundsSinceMark()) n += s == "play " + file;
        return n;
    }
    int emitters() const {
        int n = 0;
        for (const eng::Node* c : layer().children()) n += c->kind() == eng::NodeKind::Emitter;
        return n;
    }

    size_t soundMark_ = 0;
};

}  // namespace salon_test
