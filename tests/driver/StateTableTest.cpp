// A scene's declared members come out of the dump by name, with their current values, and every
// build starts them from the values they were declared with.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/Layer.h"
#include "scenebase/GameScene.h"
#include "scenebase/StateTable.h"
#include "tools/StateDump.h"

using nlohmann::json;

TEST(StateTableTest, MembersAreDumpedByNameWithTheirCurrentValues) {
    int count = 3;
    unsigned soundIds[3] = {1000, 1001, 1002};
    uint8_t once[2] = {0, 1};
    bool on = true;
    float angles[2] = {0.5f, -112.5f};
    eng::Vec2 point{512.0f, 384.5f};
    eng::Size size{1024.0f, 768.0f};

    StateTable table;
    table.add("Pour_Count", count);
    table.add("Sound_Id", soundIds);
    table.add("Happy_Once", once);
    table.add("Drawing_On", on);
    table.add("Strand_Angle", angles);
    table.add("Touch_Point", point);
    table.add("Win_Size", size);

    // The table observes the members: later changes show in the next dump.
    count = 4;
    soundIds[2] = 7;
    point.y = 10.0f;

    const json expected = {
        {"Pour_Count", 4},
        {"Sound_Id", {1000, 1001, 7}},
        {"Happy_Once", {0, 1}},
        {"Drawing_On", true},
        {"Strand_Angle", {0.5, -112.5}},
        {"Touch_Point", {512.0, 10.0}},
        {"Win_Size", {1024.0, 768.0}},
    };
    EXPECT_EQ(stateTableJson(table), expected);
}

TEST(StateTableTest, AnEmptyTableIsAnEmptyObject) {
    EXPECT_EQ(stateTableJson(StateTable()), json::object());
}

namespace {

class NoScenes : public SceneChanger {
  public:
    std::unique_ptr<eng::Scene> newScene(SceneKind, int) override { return nullptr; }
};

// A scene with one member of each shape, declared with start values; play() changes them all.
class Probe : public GameScene<Probe> {
  public:
    explicit Probe(SceneChanger& scenes) : GameScene("Probe", ScreenReport::None, scenes) {
        State.add("Pour_Count", Pour_Count);
        State.add("Sound_Id", Sound_Id);
        State.add("Touch_Point", Touch_Point);
    }
    bool init() override { return GameLayer::init(); }
    void play() {
        Pour_Count = 3;
        Sound_Id[1] = 7;
        Touch_Point = {5.0f, 6.0f};
    }

  private:
    int Pour_Count = 1;
    unsigned Sound_Id[2] = {1000, 1001};
    eng::Vec2 Touch_Point;
};

}  // namespace

TEST(StateTableTest, EveryBuildStartsTheMembersFromTheirDeclaredValues) {
    NoScenes scenes;
    Probe probe(scenes);
    probe.play();
    ASSERT_TRUE(probe.init());
    const json state = stateTableJson(probe.stateTable());
    EXPECT_EQ(state["Pour_Count"], 1);
    EXPECT_EQ(state["Sound_Id"], json::array({1000, 1001}));
    EXPECT_EQ(state["Touch_Point"], json::array({0.0, 0.0}));
}
