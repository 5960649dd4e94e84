// What the end of a touch stops, and that a touch the engine cancels stops none of it.
#include "SalonTest.h"

namespace salon_test {
namespace {

TEST_F(SalonTest, TouchEndStopsEverySalonSoundByItsIdAndTheFlutter) {
    openSalon();
    selectTool(BlowDryer);
    began(500, 100);
    moved(500, 120);
    const json ids = salonState()["Sound_Id"];
    ASSERT_EQ(ids.size(), 11u);
    for (int i = 0; i < 95; ++i) ASSERT_EQ(strand(i).numberOfRunningActions(), 1) << i;
    markSounds();
    ended(500, 120);
    const auto sounds = soundsSinceMark();
    ASSERT_GE(sounds.size(), 11u);
    for (size_t slot = 0; slot < 11; ++slot)
        EXPECT_EQ(sounds[slot], "stop " + std::to_string(ids[slot].get<unsigned>())) << slot;
    for (int i = 0; i < 95; ++i) EXPECT_EQ(strand(i).numberOfRunningActions(), 0) << i;
}

TEST_F(SalonTest, ACancelledTouchStopsNoSoundNoFlutterAndLeavesTheStar) {
    openSalon();
    selectTool(BlowDryer);
    began(500, 100);
    markSounds();
    run("touch cancelled 500 100\nframes 1\n");
    EXPECT_TRUE(soundsSinceMark().empty());
    for (int i = 0; i < 95; ++i) EXPECT_EQ(strand(i).numberOfRunningActions(), 1) << i;
    // The strands keep fluttering, not dried straight.
    EXPECT_EQ(node("Long_Strand[14]")["texture"].get<std::string>().rfind("cat_Blow_Animation", 0),
              0u);
    EXPECT_EQ(node("Face_Sprite")["texture"], "Hairsalon_Characters_blow1.png");

    // A later dryer touch flutters each strand with one loop, not a second one on top.
    began(500, 100);
    for (int i = 0; i < 95; ++i) EXPECT_EQ(strand(i).numberOfRunningActions(), 1) << i;
    ended(500, 100);

    selectTool(HairOil);
    began(502, 600);
    moved(502, 610);
    run("touch cancelled 502 610\nframes 1\n");
    EXPECT_EQ(node("Star_Sprite")["world"], json::array({502.0, 610.0}));
    // The next touch that ends hides it.
    run("tap 300 300\n");
    EXPECT_EQ(node("Star_Sprite")["world"], json::array({10000.0, 10000.0}));
}

}  // namespace
}  // namespace salon_test
