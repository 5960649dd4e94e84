// A second finger on the tool bar while the first one styles: the tool it picks takes over the
// first finger's drag, and which touch ends dry the hair. Recorded plays of the game rely on it.
#include "SalonTest.h"

namespace salon_test {
namespace {

class TwoFingers : public SalonTest {
  protected:
    // A finger's touch at a point, or at the place of a node of the scene.
    void touch(const char* phase, float x, float y, int finger) {
        std::ostringstream line;
        line << "touch " << phase << " " << x << " " << y << " " << finger << "\nframes 1\n";
        run(line.str());
    }
    void touchNode(const char* phase, const std::string& name, int finger) {
        const json n = node(name);
        touch(phase, n["world"][0].get<float>(), n["world"][1].get<float>(), finger);
    }
    void tapTool(const std::string& name, int finger) {
        touchNode("began", indexed("Tool_Icon", tool(name)), finger);
        touchNode("ended", indexed("Tool_Icon", tool(name)), finger);
    }
    // Strand 0 curled, so that drying shows.
    void curlStrandZero() {
        selectTool("Roller");
        run("drag 355 400 355 420 2\n");
        ASSERT_EQ(salonState()["Strand_Style"][0], 1);
    }
};

TEST_F(TwoFingers, TheToolASecondFingerPicksTakesOverTheFirstFingersDrag) {
    openSalon();
    keepOnly({14});
    touch("began", 502, 600, 1);  // the comb
    tapTool("Scissors", 2);
    markSounds();
    touch("moved", 502, 610, 1);  // 77 points from the root of strand 14
    EXPECT_EQ(playsSinceMark("Scissor.m4a"), 1);
    EXPECT_FLOAT_EQ(strand(14).scaleY(), 0.3f);
    EXPECT_EQ(strand(14).rotation(), 0.0f) << "the comb turned it";
}

TEST_F(TwoFingers, AnyTouchThatEndsWhileTheDryerIsSelectedDriesTheHair) {
    openSalon();
    curlStrandZero();
    selectTool("Comb");
    touch("began", 600, 200, 1);
    // The second finger stays on the dryer's icon: its touch blows.
    touchNode("began", indexed("Tool_Icon", tool("BlowDryer")), 2);
    ASSERT_EQ(salonState()["Blow_Touch"], 2);
    touch("ended", 600, 200, 1);
    EXPECT_EQ(salonState()["Strand_Style"][0], 0);
    EXPECT_EQ(node("Long_Strand[0]")["texture"], "cat_hair_ipad.png");
    EXPECT_EQ(salonState()["Blow_Touch"], -1);
}

// Two fingers blow: the later one's touch is the blow under way. Once another tool is picked,
// the first finger's end leaves the hair as it is, and the second finger's end dries it.
TEST_F(TwoFingers, TheEndOfATouchWhoseBlowALaterTouchTookOverDriesNothing) {
    openSalon();
    curlStrandZero();
    // The first finger picks the dryer and stays on its icon; a tap would dry at once.
    const std::string dryer = indexed("Tool_Icon", tool("BlowDryer"));
    touchNode("began", dryer, 1);
    touch("began", 500, 100, 2);
    ASSERT_EQ(salonState()["Blow_Touch"], 2);
    tapTool("Comb", 3);
    ASSERT_EQ(salonState()["Strand_Style"][0], 1);
    touchNode("ended", dryer, 1);
    EXPECT_EQ(salonState()["Strand_Style"][0], 1);
    EXPECT_EQ(salonState()["Blow_Touch"], 2);
    touch("ended", 500, 100, 2);
    EXPECT_EQ(salonState()["Strand_Style"][0], 0);
    EXPECT_EQ(salonState()["Blow_Touch"], -1);
}

}  // namespace
}  // namespace salon_test
