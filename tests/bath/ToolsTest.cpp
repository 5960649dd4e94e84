// The bath's tools through the driver: the shower and its valve, the three pours of shampoo and
// the foam hand, the towel, the tissue, and what every tool pick resets.
#include "BathTest.h"

namespace bath_test {
namespace {

// Away from every button, the valve and the character.
constexpr Spot kAside{300, 150};

// Drags the bottle onto the hair and lifts the finger (no pour), then touches the hair again:
// the pour happens when that touch ends.
std::string pour() {
    return at("touch began", kAside) + at("touch moved", kHair) + at("touch ended", kHair) +
           "frames 1\n" + at("touch began", kHair) + at("touch ended", kHair) + "wait 1\n";
}

TEST_P(EachBath, ShowerOnWetsTheHairAndKeepsItsSoundOffIsSadAndClearsTheFoam) {
    run(tap(kValve) + "wait 0.6\n");
    json s = bathState();
    EXPECT_EQ(s["Shower_On"], 1);
    EXPECT_EQ(node("Water_Sprite")["visible"], true);
    EXPECT_EQ(texture("Hair_Sprite"), "Cat_Wet_Hair_bath_ipad.png");
    EXPECT_NEAR(node("Valve_Sprite")["rotation"].get<double>(), 180.0, 0.01);
    EXPECT_EQ(world("Shower_Button"), json::array({32.0, 534.0}));
    EXPECT_EQ(plays("Sad_cat.mp3"), 0) << "turning the shower on plays no reaction";
    const unsigned shower = s["Sound_Id"][5];
    bool looping = false;
    const json before = state();
    for (const json& e : before["audio"]["events"])
        if (e["op"] == "play" && e["id"] == shower)
            looping = e["file"] == "Shower.m4a" && e["loop"];
    EXPECT_TRUE(looping);
    // A touch end stops the click and reaction sounds, never the shower.
    run(at("touch began", kAside) + at("touch ended", kAside));
    const json after = state();
    for (const json& e : after["audio"]["events"])
        EXPECT_FALSE(e["op"] == "stop" && e["id"] == shower);
    const json& events = after["audio"]["events"];
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(events[events.size() - 5 + i], json({{"op", "stop"}, {"id", s["Sound_Id"][i]}}));

    // Foam made meanwhile stays while the shower runs and goes when it is turned off.
    live("Foam_Sprite[2]")->setOpacity(90);
    run(tap(kValve) + "frames 1\n");
    s = bathState();
    EXPECT_EQ(s["Shower_On"], 0);
    EXPECT_EQ(node("Water_Sprite")["visible"], false);
    EXPECT_EQ(opacity("Foam_Sprite[2]"), 0);
    EXPECT_EQ(plays("Sad_cat.mp3"), 1);
    EXPECT_EQ(texture("Hair_Sprite"), "Cat_Wet_Hair_bath_ipad.png");
    // The button stands out again after the off toggle too.
    EXPECT_EQ(world("Shower_Button"), json::array({32.0, 534.0}));
}

TEST_P(EachBath, ThreePoursThenTheHandAndTheCountStartsAgain) {
    run(tap(kShampoo) + "wait 0.6\n");
    EXPECT_EQ(bathState()["Shampoo_State"], 1);
    EXPECT_EQ(world("Bottle_Sprite"), json::array({150.0, 334.0}));
    EXPECT_EQ(world("Shampoo_Button"), json::array({32.0, 334.0}));

    // A lift after a drag pours nothing.
    run(at("touch began", kAside) + at("touch moved", kHair) + at("touch ended", kHair) +
        "frames 1\n");
    json s = bathState();
    EXPECT_EQ(s["Shampoo_State"], 2);
    EXPECT_EQ(s["Pour_Count"], 1);
    // The next touch on the hair arms the pour; its end pours, wherever the finger is then.
    run(at("touch began", kHair));
    EXPECT_EQ(bathState()["Shampoo_State"], 3);
    const int clicks = plays("BtnpressSound.mp3");
    run(at("touch ended", {800, 200}) + "wait 1\n");
    s = bathState();
    EXPECT_EQ(s["Pour_Count"], 2);
    EXPECT_EQ(s["Shampoo_State"], 1);
    EXPECT_EQ(s["Hand_On"], 0);
    EXPECT_EQ(plays("BtnpressSound.mp3"), clicks + 1);
    EXPECT_EQ(node("Bottle_Sprite")["rotation"], 0.0);

    run(pour());
    s = bathState();
    EXPECT_EQ(s["Pour_Count"], 3);
    EXPECT_EQ(world("Hand_Sprite"), json::array({-604.0, -100.0}));
    run(pour());
    s = bathState();
    EXPECT_EQ(s["Pour_Count"], 1);
    EXPECT_EQ(s["Shampoo_State"], 0);
    EXPECT_EQ(s["Hand_On"], 1);
    EXPECT_EQ(s["Blow_Once"], 1);
    EXPECT_EQ(world("Hand_Sprite"), json::array({604.0, 675.0}));
    // The bottle slides away after the last pour.
    run("wait 3\n");
    EXPECT_EQ(world("Bottle_Sprite"), json::array({10000.0, 10000.0}));
}

TEST_P(EachBath, TheHandRaisesFoamOnePerMoveToFullAndBlowsOncePerCycle) {
    run(tap(kShampoo) + "wait 0.6\n" + pour() + pour() + pour());
    ASSERT_EQ(bathState()["Hand_On"], 1);
    // At the crown the hand meets foam pictures 2 to 4 and the face, not the outer ones.
    const Spot crown{594, 670};
    run(moves(crown, 10));
    EXPECT_EQ(opacity("Foam_Sprite[3]"), 10);
    EXPECT_EQ(opacity("Foam_Sprite[0]"), 0);
    EXPECT_EQ(opacity("Foam_Sprite[6]"), 0);
    EXPECT_EQ(plays("Blow_cat.mp3"), 1);
    EXPECT_EQ(bathState()["Blow_Once"], 0);
    run(moves(crown, 250));
    EXPECT_EQ(opacity("Foam_Sprite[3]"), 255);
    EXPECT_EQ(plays("Blow_cat.mp3"), 1);

    // A new cycle may blow again.
    run(tap(kShampoo) + "wait 0.6\n" + pour() + pour() + pour() + moves(crown, 3));
    EXPECT_EQ(plays("Blow_cat.mp3"), 2);
    EXPECT_EQ(opacity("Foam_Sprite[3]"), 3) << "the pick cleared the foam";
}

TEST_P(EachBath, TowelDriesOnTheMoveAfterThe201stRubAndNotBefore) {
    run(tap(kValve) + "frames 1\n" + tap(kTowel) + "wait 0.6\n");
    ASSERT_EQ(texture("Hair_Sprite"), "Cat_Wet_Hair_bath_ipad.png");
    EXPECT_EQ(bathState()["Shower_On"], 0) << "picking a tool stops the shower";
    EXPECT_EQ(bathState()["Happy_Once"], 1);
    // Over the face below the hair: rubs count, nothing dries.
    run(moves({592, 300}, 200));
    EXPECT_EQ(bathState()["Towel_Rubs"], 200);
    // Over the hair with 200 rubs: not dry yet, but the face is under the towel too.
    run(moves(kHair, 1));
    EXPECT_EQ(bathState()["Towel_Rubs"], 201);
    EXPECT_EQ(texture("Hair_Sprite"), "Cat_Wet_Hair_bath_ipad.png");
    const int happy = plays("Happy_cat.mp3");
    run(moves(kHair, 1));
    const json s = bathState();
    EXPECT_EQ(texture("Hair_Sprite"), "Cat_Dry_Hair_bath_ipad.png");
    EXPECT_EQ(s["Towel_Rubs"], 0);
    EXPECT_EQ(s["Towel_On"], 0);
    EXPECT_EQ(s["Happy_Once"], 0);
    EXPECT_EQ(world("Towel_Sprite"), json::array({10000.0, 10000.0}));
    EXPECT_EQ(plays("Happy_cat.mp3"), happy + 1);
}

TEST_P(EachBath, TissueEndsOnThe168thMoveOverTheDrop) {
    run(tap(kTissue) + "wait 1.1\n");
    const double noseY = characterNumbered(GetParam()).bath.nosePosition.y;
    EXPECT_EQ(world("Nose_Drop"), json::array({605.0, noseY - 5}));
    EXPECT_FLOAT_EQ(node("Nose_Drop")["scale_x"].get<float>(), 0.5f);
    EXPECT_EQ(plays("Sad_cat.mp3"), 1);
    const Spot drop{605, static_cast<float>(noseY - 5)};
    run(moves(drop, 167));
    EXPECT_EQ(bathState()["Tissue_On"], 1);
    EXPECT_LT(node("Nose_Drop")["scale_x"].get<double>(), 0.0);
    const int normal = plays("Normal_cat.mp3");
    run(moves(drop, 1) + "frames 1\n");
    EXPECT_EQ(bathState()["Tissue_On"], 0);
    EXPECT_EQ(node("Nose_Drop")["scale_x"], 0.0);
    EXPECT_EQ(world("Nose_Drop"), json::array({605.0, noseY}));
    EXPECT_EQ(world("Tissue_Sprite"), json::array({1524.0, 100.0}));
    EXPECT_EQ(plays("Normal_cat.mp3"), normal + 1);
}

// Each pick: its button stands out, the state members of its row, and the foam and the hand go.
TEST_P(EachBath, EveryPickSetsItsRowOfState) {
    struct Row {
        const char* button;
        Spot at;
        double pickedX;
        int shampoo, towel, tissue, drawing, cream;
        bool clearsApplied;
    };
    const Row rows[] = {
        {"Shampoo_Button", kShampoo, 32, 1, 0, 0, 0, 2, true},
        {"Towel_Button", kTowel, 32, 0, 1, 0, 0, 2, true},
        {"Cream1_Button", kCream1, 992, 0, 0, 0, 1, 1, false},
        {"Cream2_Button", kCream2, 992, 0, 0, 0, 1, 2, false},
        {"Tissue_Button", kTissue, 992, 0, 0, 1, 0, 2, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        // Cream 2 rubbed on and foam made, so that every row finds something to clear or keep.
        run(tap(kCream2) + at("touch began", {500, 300}) + at("touch moved", {520, 300}) +
            at("touch ended", {520, 300}) + tap(kShampoo) + "wait 0.6\n" + pour() + pour() +
            pour() + moves({594, 670}, 5));
        ASSERT_EQ(opacity("Foam_Sprite[3]"), 5);
        ASSERT_EQ(bathState()["Cream2_Applied"], 0) << "the shampoo pick cleared it";
        run(tap(kCream2) + at("touch began", {500, 300}) + at("touch moved", {520, 300}) +
            at("touch ended", {520, 300}));
        ASSERT_EQ(bathState()["Cream2_Applied"], 1);
        live("Foam_Sprite[3]")->setOpacity(5);

        run(tap(r.at) + "frames 1\n");
        const json s = bathState();
        EXPECT_EQ(world(r.button)[0], r.pickedX);
        EXPECT_EQ(s["Shampoo_State"], r.shampoo);
        EXPECT_EQ(s["Towel_On"], r.towel);
        EXPECT_EQ(s["Tissue_On"], r.tissue);
        EXPECT_EQ(s["Drawing_On"], r.drawing);
        EXPECT_EQ(s["Hand_On"], 0);
        EXPECT_EQ(s["Active_Cream"], r.cream);
        EXPECT_EQ(s["Cream2_Applied"], r.clearsApplied ? 0 : 1);
        EXPECT_EQ(opacity("Foam_Sprite[3]"), 0);
        EXPECT_EQ(world("Hand_Sprite"), json::array({-604.0, -100.0}));
    }
}

class BathPicks : public BathTest {};

// A pick made while the last tool's pictures still move takes them over.
TEST_F(BathPicks, APickDuringTheLastToolsMotionsHoldsItsPictures) {
    enterBath(1);
    // The bottle slides away for 3 s after the third pour; picked again at once it comes back.
    run(tap(kShampoo) + "wait 0.6\n" + pour() + pour() + pour() + tap(kShampoo) + "wait 3\n");
    EXPECT_EQ(world("Bottle_Sprite"), json::array({150.0, 334.0}));
    run(at("touch began", kAside) + at("touch moved", {400, 300}) + "frames 30\n");
    EXPECT_EQ(world("Bottle_Sprite"), json::array({400.0, 300.0}));
    // The drop grows on the nose for 0.5 s after the tissue pick; another pick takes it away.
    run(tap(kTissue) + "frames 10\n" + tap(kTowel) + "wait 1.5\n");
    EXPECT_EQ(node("Nose_Drop")["scale_x"], 0.0);
}

class BathOverlap : public BathTest {};

// The tests use the boxes as they are: a bottle tilted for a pour reaches further.
TEST_F(BathOverlap, ATiltedBottleMeetsTheHairWhereAnUprightOneDoesNot) {
    enterBath(1);
    run(tap(kShampoo) + "wait 0.6\n" + pour());
    ASSERT_EQ(bathState()["Pour_Count"], 2);
    // Just below the hair: upright the bottle's box ends 10 points under the hair's.
    const float below = static_cast<float>(node("Hair_Sprite")["box"][1].get<double>() -
                                           node("Bottle_Sprite")["height"].get<double>() / 2 - 10);
    const Spot under{592, below};
    run(at("touch began", kAside) + at("touch moved", under) + at("touch ended", under) +
        at("touch began", under) + at("touch ended", under) + "frames 1\n");
    EXPECT_EQ(bathState()["Shampoo_State"], 2) << "upright, the bottle misses the hair";
    EXPECT_EQ(bathState()["Pour_Count"], 2);

    // Pour again and touch there while the bottle still leans (it tilts to 45 degrees in 0.3 s
    // and back in another 0.3 s).
    run(at("touch moved", kHair) + at("touch ended", kHair) + at("touch began", kHair) +
        at("touch ended", kHair) + "frames 19\n");
    ASSERT_EQ(bathState()["Pour_Count"], 3);
    ASSERT_GT(node("Bottle_Sprite")["rotation"].get<double>(), 30.0);
    run(at("touch moved", under) + at("touch began", under));
    EXPECT_EQ(bathState()["Shampoo_State"], 3);
}

// A drop that the tissue has shrunk is wiped only where its present size reaches.
TEST_F(BathOverlap, TheDropIsWipedOnlyWithinItsPresentSize) {
    enterBath(1);
    run(tap(kTissue) + "wait 1.1\n");
    const json drop = node("Nose_Drop");
    const double half = drop["width"].get<double>() / 2;
    const double tissueHalf = node("Tissue_Sprite")["width"].get<double>() / 2;
    // The tissue's box reaches the full-size drop's box but not the half-size one.
    const Spot beside{static_cast<float>(605 + tissueHalf + half * 0.75), 445};
    run(moves(beside, 3));
    EXPECT_FLOAT_EQ(node("Nose_Drop")["scale_x"].get<float>(), 0.5f);
    run(moves({605, 445}, 1));
    EXPECT_FLOAT_EQ(node("Nose_Drop")["scale_x"].get<float>(), 0.497f);
}

}  // namespace
}  // namespace bath_test
