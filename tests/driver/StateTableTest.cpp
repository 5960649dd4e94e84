// A scene's declared members come out of the dump by name, with their current values.
#include <gtest/gtest.h>

#include <cstdint>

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
