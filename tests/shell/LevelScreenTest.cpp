// Character selection and the way back from a bath.
#include "ShellTest.h"

namespace shell_test {
namespace {

using LevelScreenTest = ShellTest;

TEST_F(LevelScreenTest, EntryClearsTheMakeOverFlagAndAsksForOneAdvertisement) {
    goHome();
    // Set by hand so that the 0 checked below can only come from entering the selection.
    session().Level_Maintain = 1;
    // The call list only grows during a launch, so its length now is the index of the first call
    // that the tap causes.
    const size_t before = state()["platform"].size();
    run(tapOn("Start_Button") + "frames 1\n");
    json s = state();
    ASSERT_EQ(s["scene"], "LevelScreen");
    EXPECT_EQ(s["globals"]["Level_Maintain"], 0);
    std::vector<std::string> calls = platformMethods(s);
    // Comparing the whole tail fixes the order as well as the count: a second advertisement or a
    // swapped call fails here.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(before), calls.end()),
              (std::vector<std::string>{"sendScreen", "mainScreenFalse", "showMore",
                                        "showInterstitialAd"}));
    EXPECT_EQ(s["platform"][before]["args"], json::array({"Fangcoif_LevelScreen"}));
    EXPECT_EQ(node("Home_Button")["world"], json::array({752.0, 664.0}));
    EXPECT_EQ(node("Home_Button")["parent"], "Home_Menu");
}

TEST_F(LevelScreenTest, EachPictureOpensTheOtherCharactersBath) {
    struct Case {
        const char* picture;
        const char* texture;
        const char* bath;
    };
    // The pairs are crossed on purpose: the left picture shows Character-1.png but opens
    // Character2_bath, and the right one the reverse.
    const Case cases[] = {
        {"Left_Character", "Character-1.png", "Character2_bath"},
        {"Right_Character", "Character-2.png", "Character1_bath"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        relaunch(freshFolder(std::string("_") + c.picture));
        goSelection();
        EXPECT_EQ(node(c.picture)["texture"], c.texture);
        // Counted once the selection is up, so only what the tap adds is measured.
        const int hides = countCalls(state(), "hideMore");
        run(tapOn(c.picture) + "frames 1\n");
        json s = state();
        EXPECT_EQ(s["scene"], c.bath);
        EXPECT_EQ(countCalls(s, "hideMore"), hides + 1);
        // The bath reports its screen and then hides the home pop-up.
        const json& calls = s["platform"];
        // Stops the test before size() - 2, which is unsigned and would wrap round on a shorter
        // list.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2],
                  json({{"method", "sendScreen"}, {"args", {std::string("Fangcoif_") + c.bath}}}));
        EXPECT_EQ(calls.back()["method"], "mainScreenFalse");
    }
}

TEST_F(LevelScreenTest, HomeButtonAndBackKeyReturnHomeQuietly) {
    const char* ways[] = {"home button", "back key"};
    // Copying into std::string makes the == below compare text; on the array's own const char*
    // elements it would compare addresses.
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        // The first four letters give the folder suffixes _home and _back, without the space.
        relaunch(freshFolder("_" + way.substr(0, 4)));
        goSelection();
        const size_t events = state()["audio"]["events"].size();
        run((way == "back key" ? std::string("key back\n") : tapOn("Home_Button")) + "frames 1\n");
        json s = state();
        EXPECT_EQ(s["scene"], "HelloWorld");
        EXPECT_EQ(s["audio"]["events"].size(), events);
        // On the home screen the back key leads to a getInstance call, so zero shows that the key
        // press was spent on leaving the selection and did not reach home as well.
        EXPECT_EQ(countCalls(s, "getInstance"), 0);
    }
}

TEST_F(LevelScreenTest, PicturesAreRefreshedEverySecond) {
    goSelection();
    EXPECT_EQ(state()["state"]["Frame_Toggle"], 0);  // the first refresh runs in the build
    const int expected[] = {0, 1, 0, 1};
    // Half a second puts each reading midway between two refreshes, at about 0.5, 1.5, 2.5 and 3.5
    // seconds, so a frame of rounding cannot change the expected 0, 1, 0, 1.
    run("wait 0.5\n");
    for (int toggle : expected) {
        json s = state();
        EXPECT_EQ(s["state"]["Frame_Toggle"], toggle) << "at frame " << s["frame"];
        // The toggle flips but both textures stay the same, and all three values are read from one
        // dump.
        EXPECT_EQ(findNode(s, "Left_Character")->at("texture"), "Character-1.png");
        EXPECT_EQ(findNode(s, "Right_Character")->at("texture"), "Character-2.png");
        run("wait 1\n");
    }
}

TEST_F(LevelScreenTest, EveryWayOutOfABathLeadsBackToSelection) {
    const char* ways[] = {"home button", "back key"};
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        relaunch(freshFolder("_" + way.substr(0, 4)));
        goSelection();
        run(tapOn("Left_Character") + "frames 1\n");
        ASSERT_EQ(scene(), "Character2_bath");
        EXPECT_EQ(node("Background_Sprite")["texture"], "bg_bath_ipad.png");
        EXPECT_EQ(node("Home_Button")["world"], json::array({57.0, 724.0}));
        // Set only after the bath has opened, because entering the selection on the way in would
        // already have cleared it.
        session().Level_Maintain = 1;
        run((way == "back key" ? std::string("key back\n") : tapOn("Home_Button")) + "frames 1\n");
        json s = state();
        EXPECT_EQ(s["scene"], "LevelScreen");
        EXPECT_EQ(s["globals"]["Level_Maintain"], 0);
        // One request for each entry to the selection, the first visit and the return; the bath
        // itself adds none.
        EXPECT_EQ(countCalls(s, "showInterstitialAd"), 2);
    }
}

}  // namespace
}  // namespace shell_test
