// What the end of a touch stops, whichever finger started the blow, and that a touch the engine
// cancels stops none of it.
#include "SalonTest.h"

namespace salon_test {
namespace {

TEST_F(SalonTest, TouchEndStopsEverySalonSoundByItsIdAndTheFlutter) {
    openSalon();
    selectTool("BlowDryer");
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
        selectTool("Roller");
        run("drag 355 400 355 420 2\n");  // curls strand 0
        selectTool("BlowDryer");
        began(512, 459);  // over the head
        int fluttering = 0;
        for (int i = 0; i < 95; ++i) fluttering += strand(i).numberOfRunningActions();
        ASSERT_GT(fluttering, 0);

        const json n = node(pick);
        std::ostringstream second;
        second << n["world"][0].get<double>() << " " << n["world"][1].get<double>() << " 1\n";
        run("touch began " + second.str() + "frames 1\ntouch ended " + second.str() + "frames 1\n");
        ASSERT_EQ(salonState()["Tool_Selected"][tool("BlowDryer")], 0);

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

TEST_F(SalonTest, ACancelledTouchStopsNoSoundNoFlutterAndLeavesTheStar) {
    openSalon();
    selectTool("BlowDryer");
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

    selectTool("HairOil");
    began(502, 600);
    moved(502, 610);
    run("touch cancelled 502 610\nframes 1\n");
    EXPECT_EQ(node("Star_Sprite")["world"], json::array({502.0, 610.0}));
    // The next touch that ends hides it.
    run("tap 300 300\n");
    EXPECT_EQ(node("Star_Sprite")["world"], json::array({10000.0, 10000.0}));
}

// The cancelled blow's finger is forgotten: the same finger picking another tool later ends the
// flutter as any touch end does, but does not dry the hair or cheer the face.
TEST_F(SalonTest, ACancelledBlowIsNotEndedByTheSameFingersNextTouch) {
    openSalon();
    selectTool("Roller");
    run("drag 355 400 355 420 2\n");  // curls strand 0
    ASSERT_EQ(salonState()["Strand_Style"][0], 1);
    // The touch that selects the dryer blows; a tap on its icon would dry the hair at once.
    const json dryer = node("Tool_Icon[1]");
    began(dryer["world"][0], dryer["world"][1]);
    run("touch cancelled 0 0\nframes 1\n");
    markSounds();
    selectTool("Scissors");
    for (int i = 0; i < 95; ++i) EXPECT_EQ(strand(i).numberOfRunningActions(), 0) << i;
    EXPECT_EQ(salonState()["Strand_Style"][0], 1) << "a cancelled blow dries nothing";
    EXPECT_EQ(playsSinceMark("Happy_cat.mp3"), 0);
    EXPECT_NE(node("Face_Sprite")["texture"], "Hairsalon_Characters_happy1.png");
}

// A script may number a finger -1, the number of no finger: its touch is a touch like any
// other, and its end with the roller selected leaves the curls it made.
TEST_F(SalonTest, AFingerNumberedMinusOneIsNoBlowsFinger) {
    openSalon();
    selectTool("Roller");
    run("touch began 355 400 -1\nframes 1\ntouch moved 355 420 -1\nframes 1\n");
    ASSERT_EQ(salonState()["Strand_Style"][0], 1);
    run("touch ended 355 420 -1\nframes 1\n");
    EXPECT_EQ(salonState()["Strand_Style"][0], 1);
    EXPECT_EQ(node("Long_Strand[0]")["texture"], "cat_CurltHair_ipad.png");
}

}  // namespace
}  // namespace salon_test
