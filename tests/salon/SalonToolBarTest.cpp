// Every row of the tool table is on the tool bar: its icon at its place, selected alone by a
// tap, and its sound played when it styles.
#include "SalonTest.h"

namespace salon_test {
namespace {

TEST_F(SalonTest, EveryToolOfTheTableIsPlacedSelectedByItsIconAndPlaysItsSound) {
    openSalon();
    constexpr int kTools = Character_haircut::kTools;
    for (int t = 0; t < kTools; ++t) {
        const Character_haircut::Tool& row = Character_haircut::kToolTable[t];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(node(indexed("Tool_Icon", t))["texture"], row.icon);
        selectTool(row.name);
        std::vector<int> flags(kTools, 0);
        flags[t] = 1;
        EXPECT_EQ(salonState()["Tool_Selected"], json(flags));
        EXPECT_EQ(salonState()["Color_Selected"], json(std::vector<int>(18, 0)));
        // The selected icon bounces; the others stand still at their places.
        for (int u = 0; u < kTools; ++u) {
            const json icon = node(indexed("Tool_Icon", u));
            EXPECT_EQ(icon["actions"], u == t ? 1 : 0) << u;
            const Character_haircut::Tool& other = Character_haircut::kToolTable[u];
            if (u != t) {
                EXPECT_EQ(icon["world"], json::array({other.x, other.y})) << u;
            }
        }

        markSounds();
        run("drag 502 600 502 620 2\n");
        if (row.soundFile) {
            EXPECT_GE(playsSinceMark(row.soundFile), 1);
        } else {
            for (const std::string& sound : soundsSinceMark())
                EXPECT_NE(sound.rfind("play ", 0), 0u) << sound;
        }
    }
}

}  // namespace
}  // namespace salon_test
