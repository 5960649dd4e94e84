// What the end of a touch stops, whichever finger started the blow, and the little that a touch
// the engine cancels stops.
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

// A second finger that picks another tool or a colour while the dryer blows: the end of the
// dryer's own touch still ends the blow, drying the hair and cheering the face.
TEST_F(SalonTest, TheEndOfTheDryersTouchEndsTheBlowWhateverIsSelectedThen) {
    const char* picks[] = {"Tool_Icon[2]", "Tool_Icon[0]", "Color_Swatch[3]"};
    for (const char* pick : picks) {
        SCOPED_TRACE(pick);
        relaunch(shell_test::freshFolder(std::string("_") + pick));
        openSalon();
        selectTool(Roller);
        run("drag 355 400 355 420 2\n");  // curls strand 0
        selectTool(BlowDryer);
        began(512, 459);  // over the head
        int fluttering = 0;
        for (int i = 0; i < 95; ++i) fluttering += strand(i).numberOfRunningActions();
        ASSERT_GT(fluttering, 0);

        const json n = node(pick);
        std::ostringstream second;
        second << n["world"][0].get<double>() << " " << n["world"][1].get<double>() << " 1\n";
        run("touch began " + second.str() + "frames 1\ntouch ended " + second.str() + "frames 1\n");
        ASSERT_EQ(salonState()["Tool_Selected"][BlowDryer], 0);

        markSounds();
        ended(512, 459);
        const json after = state();
        for (int i = 0; i < 95; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(strand(i).numberOfRunningActions(), 0);
            const json* picture = shell_test::findNode(after, indexed("Long_Strand", i));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ((*picture)["texture"].get<std::string>().find("Blow"), std::string::npos);
        }
        EXPECT_EQ(node("Long_Strand[0]")["texture"], "cat_hair_ipad.png");
        EXPECT_EQ(salonState()["Strand_Style"], json(std::vector<int>(95, 0)));
        EXPECT_EQ(node("Face_Sprite")["texture"], "Hairsalon_Characters_happy1.png");
        EXPECT_EQ(playsSinceMark("Happy_cat.mp3"), 1);
    }
}

// A touch that the platform cancels ends the blow's flutter it held, and nothing else of a
// touch's end runs: the hair is not dried, the face does not cheer, sounds go on.
TEST_F(SalonTest, ACancelledTouchEndsTheFlutterButNeitherDriesNorStopsSoundsNorHidesTheStar) {
    openSalon();
    selectTool(Roller);
    run("drag 355 400 355 420 2\n");  // curls strand 0
    // The touch that selects the dryer blows (from its icon, row 7 of the regions): cancelled.
    const json dryer = node("Tool_Icon[1]");
    began(dryer["world"][0], dryer["world"][1]);
    ASSERT_EQ(strand(0).numberOfRunningActions(), 1);
    markSounds();
    run("touch cancelled 0 0\nframes 60\n");
    EXPECT_TRUE(soundsSinceMark().empty());
    const json after = state();
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strand(i).numberOfRunningActions(), 0);
        // Each strand shows its own picture again, in the direction the dryer gave it.
        const json* picture = shell_test::findNode(after, indexed("Long_Strand", i));
        ASSERT_NE(picture, nullptr);
        const bool curled = after["state"]["Strand_Style"][i] == 1;
        EXPECT_EQ((*picture)["texture"], curled ? "cat_CurltHair_ipad.png" : "cat_hair_ipad.png");
        EXPECT_EQ(strand(i).rotation(), 112.5f);
    }
    EXPECT_EQ(after["state"]["Strand_Style"][0], 1) << "a cancelled blow dries nothing";
    // The blowing face goes on, as any reaction does until the next one.
    EXPECT_EQ(
        node("Face_Sprite")["texture"].get<std::string>().rfind("Hairsalon_Characters_blow", 0),
        0u);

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
