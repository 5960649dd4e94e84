// The comb turns the strands under the finger to the bearing of the drag, with no tap on a
// tool first; moves never select a tool, and a tap on the selected one changes nothing.
#include <cmath>

#include "SalonTest.h"

namespace salon_test {
namespace {

struct CombCase {
    const char* name;
    float fromX, fromY, toX, toY;
};

// Strand 14 stands at (502, 533), 300 points tall.
const CombCase kDrags[] = {
    {"Up", 502, 600, 502, 650},   {"Right", 490, 600, 520, 600},   {"Down", 502, 700, 502, 650},
    {"Left", 520, 600, 495, 600}, {"UpRight", 490, 600, 515, 640},
};

class CombDrag : public SalonTest, public testing::WithParamInterface<CombCase> {};

TEST_P(CombDrag, TurnsTheStrandsUnderTheFingerToTheBearing) {
    const CombCase& c = GetParam();
    openSalon();
    began(c.fromX, c.fromY);
    moved(c.toX, c.toY);
    const float bearing = static_cast<float>(
        std::atan2(static_cast<double>(c.toX) - c.fromX, static_cast<double>(c.toY) - c.fromY) *
        57.295780181884766);
    EXPECT_EQ(strand(14).rotation(), bearing);
    EXPECT_EQ(salonState()["Strand_Angle"][14].get<float>(), bearing);
    EXPECT_EQ(salonState()["Strand_LastAngle"][14].get<float>(), bearing);
    // Strands far from the finger stay upright.
    EXPECT_EQ(strand(0).rotation(), 0.0f);
    EXPECT_EQ(strand(28).rotation(), 0.0f);
    ended(c.toX, c.toY);
    EXPECT_EQ(strand(14).rotation(), bearing);
}

INSTANTIATE_TEST_SUITE_P(Bearings, CombDrag, testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalonTest, CombKeepsAStrandsOffsetFromTheBearing) {
    openSalon();
    keepOnly({14});
    strand(14).setRotation(30.0f);  // as the dryer's fan leaves it
    began(502, 600);
    moved(532, 600);  // bearing 90
    EXPECT_FLOAT_EQ(strand(14).rotation(), 120.0f);
    // Further along the turned strand: it follows the new bearing, keeping its offset.
    moved(600, 480);
    const double bearing = std::atan2(98.0, -120.0) * 57.295780181884766;
    EXPECT_NEAR(strand(14).rotation(), 120.0 + (bearing - 90.0), 1e-3);
}

TEST_F(SalonTest, MovesNeverSelectAndATapOnTheSelectedToolChangesNothing) {
    openSalon();
    // A drag from the hair across the scissors and a swatch keeps the comb.
    began(502, 600);
    moved(86, 414);
    moved(950, 540);
    ended(950, 540);
    EXPECT_EQ(salonState()["Tool_Selected"], json::array({1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(salonState()["Color_Selected"][4], 0);

    markSounds();
    selectTool("Comb");
    EXPECT_EQ(playsSinceMark("BtnpressSound.mp3"), 0);
    EXPECT_EQ(node("Tool_Icon[0]")["actions"], 1);

    selectTool("Scissors");
    EXPECT_EQ(playsSinceMark("BtnpressSound.mp3"), 1);
    EXPECT_EQ(salonState()["Tool_Selected"], json::array({0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(node("Tool_Icon[0]")["actions"], 0);
    EXPECT_EQ(node("Tool_Icon[0]")["world"], json::array({86.0, 630.0}));
    EXPECT_EQ(node("Tool_Icon[2]")["actions"], 1);
}

TEST_F(SalonTest, ASwatchTakesTheSelectionFromTheCombAndDyes) {
    openSalon();
    run("frames 20\n");  // the comb is in mid-jump
    selectColor(3);
    EXPECT_EQ(salonState()["Tool_Selected"], json::array({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(salonState()["Color_Selected"][2], 1);
    EXPECT_EQ(node("Tool_Icon[0]")["actions"], 0);
    EXPECT_EQ(node("Tool_Icon[0]")["world"], json::array({86.0, 630.0}));
    EXPECT_EQ(node("Color_Swatch[2]")["actions"], 1);

    began(502, 600);
    markSounds();
    moved(502, 610);
    EXPECT_EQ(playsSinceMark("sprey.m4a"), 1);
    EXPECT_EQ(node("Long_Strand[14]")["texture"], "Character_Hair3_ipad.png");
    EXPECT_EQ(node("Short_Strand[14]")["texture"], "Short_Hair3_ipad.png");
    EXPECT_EQ(salonState()["Strand_Color"][14], 3);
    EXPECT_EQ(node("Long_Strand[0]")["texture"], "cat_hair_ipad.png");
}

}  // namespace
}  // namespace salon_test
