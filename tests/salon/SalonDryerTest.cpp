// The blow dryer: the hair turns away from the nozzle and flutters while the finger is down,
// and is dried straight, in its blown directions, when the finger lifts.
#include "SalonTest.h"

namespace salon_test {
namespace {

TEST_F(SalonTest, TheTouchThatSelectsTheDryerBlowsAndItsEndDriesStraight) {
    openSalon();
    selectColor(5);
    run("drag 502 600 502 620 2\n");
    selectTool("Roller");
    run("drag 355 400 355 420 2\n");  // curls strand 0
    ASSERT_EQ(node("Long_Strand[0]")["texture"], "cat_CurltHair_ipad.png");

    markSounds();
    began(71, 540);  // on the dryer's icon: row 7 of the regions
    const std::vector<std::string> expected{"stop_all", "play BtnpressSound.mp3",
                                            "stop_all", "play HairDryer.m4a",
                                            "stop_all", "play Blow_cat.mp3"};
    EXPECT_EQ(soundsSinceMark(), expected);
    const json st = salonState();
    EXPECT_EQ(st["Tool_Selected"], json::array({0, 1, 0, 0, 0, 0}));
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strand(i).rotation(), 112.5f);
        EXPECT_EQ(st["Strand_Angle"][i], 112.5);
        EXPECT_EQ(st["Strand_LastAngle"][i], 112.5);
        EXPECT_EQ(strand(i).numberOfRunningActions(), 1);
    }
    EXPECT_EQ(node("Face_Sprite")["texture"], "Hairsalon_Characters_blow1.png");
    // The flutter shows the four frames of each strand's colour, 0.03 s each.
    EXPECT_EQ(node("Long_Strand[14]")["texture"], "Color5_Blow_Animation1_ipad.png");
    EXPECT_EQ(node("Long_Strand[0]")["texture"], "cat_Blow_Animation1_ipad.png");
    run("frames 3\n");
    EXPECT_EQ(node("Long_Strand[14]")["texture"], "Color5_Blow_Animation3_ipad.png");
    EXPECT_EQ(node("Long_Strand[0]")["texture"], "cat_Blow_Animation3_ipad.png");

    markSounds();
    ended(71, 540);
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strand(i).rotation(), 112.5f);
        EXPECT_EQ(strand(i).numberOfRunningActions(), 0);
    }
    // Every curl on the head is dried straight, in the strand's colour, at the frame's size.
    EXPECT_EQ(node("Long_Strand[0]")["texture"], "cat_hair_ipad.png");
    EXPECT_EQ(node("Long_Strand[14]")["texture"], "Character_Hair5_ipad.png");
    EXPECT_EQ(node("Long_Strand[14]")["height"], 300.0);
    EXPECT_EQ(salonState()["Strand_Style"], json(std::vector<int>(95, 0)));
    EXPECT_EQ(node("Face_Sprite")["texture"], "Hairsalon_Characters_happy1.png");
    const auto sounds = soundsSinceMark();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "play Happy_cat.mp3");
}

struct RegionCase {
    const char* name;
    float x, y;
    float angle;
};

// One point inside every row of the regions, off the head and off the tool bar's buttons.
const RegionCase kRegions[] = {
    {"BelowTheHead", 500, 100, 0.0f},
    {"AboveTheHead", 500, 700, 180.0f},
    {"Left", 200, 400, 90.0f},
    {"Right", 850, 400, 270.0f},
    {"LowLeft", 300, 100, 22.5f},
    {"LeftLow", 150, 200, 67.5f},
    {"LeftHigh", 150, 550, 112.5f},
    {"HighLeft", 300, 640, 157.5f},
    {"HighRight", 700, 640, 202.5f},
    {"RightHigh", 1010, 600, 247.5f},
    {"RightLow", 850, 250, 292.5f},
    {"LowRight", 700, 100, 337.5f},
    {"LowerLeftCorner", 300, 200, 45.0f},
    {"UpperLeftCorner", 250, 560, 135.0f},
    {"UpperRightCorner", 760, 560, 225.0f},
    {"LowerRightCorner", 760, 200, 315.0f},
};

class DryerRegion : public SalonTest, public testing::WithParamInterface<RegionCase> {};

TEST_P(DryerRegion, BlowsTheWholeHairOneWay) {
    const RegionCase& c = GetParam();
    openSalon();
    selectTool("BlowDryer");
    began(c.x, c.y);
    for (int i : {0, 14, 28, 90}) {
        EXPECT_EQ(strand(i).rotation(), c.angle) << i;
        EXPECT_EQ(salonState()["Strand_Angle"][i].get<float>(), c.angle) << i;
        EXPECT_EQ(strand(i).numberOfRunningActions(), 1) << i;
    }
    // A move keeps blowing from the new place, the sound once each time.
    markSounds();
    moved(500, 100);
    EXPECT_EQ(strand(14).rotation(), 0.0f);
    const auto events = state()["audio"]["events"];
    EXPECT_EQ(events.back()["file"], "HairDryer.m4a");
    EXPECT_EQ(events.back()["loop"], false);
}

INSTANTIATE_TEST_SUITE_P(Rows, DryerRegion, testing::ValuesIn(kRegions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalonTest, ADryerTouchOnABoundaryLineTurnsNothingButStillBlowsAndDries) {
    openSalon();
    selectTool("Roller");
    run("drag 355 400 355 420 2\n");
    selectTool("BlowDryer");
    markSounds();
    // The selecting tap blew from the icon (112.5); a point on a boundary keeps that.
    began(100, 480);
    for (int i = 0; i < 95; ++i) EXPECT_EQ(strand(i).rotation(), 112.5f) << i;
    EXPECT_EQ(strand(0).numberOfRunningActions(), 0);
    EXPECT_EQ(playsSinceMark("Blow_cat.mp3"), 1);
    ended(100, 480);
    EXPECT_EQ(node("Long_Strand[0]")["texture"], "cat_hair_ipad.png");
    EXPECT_EQ(node("Face_Sprite")["texture"], "Hairsalon_Characters_happy1.png");
}

TEST_F(SalonTest, OverTheHeadEachStrandTurnsAwayAndThoseUnderTheNozzleFanOut) {
    openSalon();
    selectTool("BlowDryer");
    for (const float step : {45.0f, 22.5f}) {
        SCOPED_TRACE(step);
        // The first press blows from the nozzle at touch began, the second by a move.
        if (step == 45.0f)
            began(512, 459);
        else
            moved(512, 459);
        const json st = salonState();
        struct Away {
            int strand;
            float angle;
        };
        // Roots left of and below the nozzle point up and right (45), and so on.
        for (const Away& a : {Away{0, 225.0f}, Away{28, 135.0f}, Away{14, 315.0f}, Away{86, 315.0f},
                              Away{94, 45.0f}}) {
            EXPECT_EQ(st["Strand_Angle"][a.strand].get<float>(), a.angle) << a.strand;
            EXPECT_EQ(strand(a.strand).rotation(), a.angle) << a.strand;
        }
        // The fan turns only the pictures, in index order, in equal steps from 0.
        std::vector<float> fanned;
        for (int i = 0; i < 95; ++i)
            if (strand(i).rotation() != st["Strand_Angle"][i].get<float>())
                fanned.push_back(strand(i).rotation());
        ASSERT_GE(fanned.size(), 2u);
        for (size_t n = 0; n < fanned.size(); ++n) EXPECT_EQ(fanned[n], step * n) << n;
    }
    ended(512, 459);
}

TEST_F(SalonTest, ANozzleStraightBelowARootLeavesThatStrandAlone) {
    openSalon();
    selectTool("BlowDryer");
    run("tap 500 100\n");  // from below the head: every strand upright again
    began(502, 450);       // strand 14 stands at (502, 533)
    EXPECT_EQ(strand(14).rotation(), 0.0f);
    EXPECT_EQ(salonState()["Strand_Angle"][14], 0.0);
    EXPECT_EQ(strand(14).numberOfRunningActions(), 0);
    // Its neighbour at (484, 531) has the nozzle right of and below its root.
    EXPECT_EQ(strand(13).rotation(), 315.0f);
}

}  // namespace
}  // namespace salon_test
