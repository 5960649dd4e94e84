// Launch and the splash scene.
#include <regex>

#include "ShellTest.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"

namespace shell_test {
namespace {

using LaunchTest = ShellTest;

TEST_F(LaunchTest, WritesTheLaunchSettingsAndSetsTheTrackerFirst) {
    json s = state();
    EXPECT_EQ(s["scene"], "SplashActivity");
    EXPECT_EQ(s["settings"]["Scale_Ratio"], 1.0);
    EXPECT_EQ(s["settings"]["Ad_Gravity_Bottom"], true);
    EXPECT_EQ(s["settings_writes"], 2);
    EXPECT_EQ(s["scene_anchor"], json::array({0.5, 1.0}));
    EXPECT_EQ(s["scene_scale"], json::array({1.0, 1.0}));
    // Both are flushed to the store's file at once.
    eng::SettingsStore onDisk;
    // A second store reads the file itself, so the values cannot come from the running game's
    // memory. The fallbacks, 0 and false, differ from the expected values, so a missing key fails
    // too.
    onDisk.open(folder_ + "/settings.json");
    EXPECT_EQ(onDisk.getFloat("Scale_Ratio", 0.0f), 1.0f);
    EXPECT_TRUE(onDisk.getBool("Ad_Gravity_Bottom", false));

    // The tracker must be the first call of all, and the list must have an entry before it is
    // read.
    ASSERT_FALSE(s["platform"].empty());
    const json& first = s["platform"][0];
    EXPECT_EQ(first["method"], "setTrackerWithTrackingId");
    ASSERT_EQ(first["args"].size(), 1u);
    EXPECT_TRUE(
        std::regex_match(first["args"][0].get<std::string>(), std::regex("UA-[0-9]{8}-[0-9]+")))
        << first["args"][0];

    // The splash reports no screen and hides the "more" button.
    EXPECT_EQ(countCalls(s, "sendScreen"), 0);
    EXPECT_EQ(countLog(s, "called", "GoogleAnalyticsJni"), 0);
    // The exact list shows that the launch and the splash make these two calls only, in this
    // order.
    EXPECT_EQ(platformMethods(s),
              (std::vector<std::string>{"setTrackerWithTrackingId", "hideMore"}));
}

TEST_F(LaunchTest, ANewLaunchStartsAtFullHeightWhateverTheLastRunStored) {
    // Leaves a different ratio in the file, as an earlier run could have. Without the flush the
    // next launch might not find 0.5, and the test would prove nothing.
    eng::Director::instance().settings().setFloat("Scale_Ratio", 0.5f);
    ASSERT_TRUE(eng::Director::instance().settings().flush());
    relaunch(folder_);
    EXPECT_EQ(state()["settings"]["Scale_Ratio"], 1.0);
    EXPECT_EQ(state()["scene_scale"], json::array({1.0, 1.0}));
}

// The place of the press makes no difference: each case also moves the finger to a point off Play
// before the release, and the release point alone decides.
TEST_F(LaunchTest, OnlyAReleaseOnPlayStartsTheGame) {
    struct Case {
        const char* what;
        bool pressOnPlay;
        bool releaseOnPlay;
    };
    const Case cases[] = {
        {"pressed on Play, released outside", true, false},
        {"pressed outside, released on Play", false, true},
        {"pressed and released on Play", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The suffix spells out the case, "_po", "_op" or "_pp", so each launch has a folder of
        // its own.
        relaunch(freshFolder(std::string("_") + (c.pressOnPlay ? "p" : "o") +
                             (c.releaseOnPlay ? "p" : "o")));
        json play = node("Play_Sprite");
        const double px = play["world"][0], py = play["world"][1];
        std::ostringstream script;
        // The point 20, 740 stands for outside, and Play's own position for inside.
        script << "touch began " << (c.pressOnPlay ? px : 20.0) << " "
               << (c.pressOnPlay ? py : 740.0) << "\n"
               << "touch moved 20 740\n"
               << "touch ended " << (c.releaseOnPlay ? px : 20.0) << " "
               << (c.releaseOnPlay ? py : 740.0) << "\n"
               << "frames 1\n";
        run(script.str());
        json s = state();
        // Logged in all three cases, which shows that the release reached the scene even where the
        // game does not start.
        EXPECT_NE(findLog(s, "ccp(POSX*"), -1);
        if (c.releaseOnPlay) {
            EXPECT_EQ(s["scene"], "HelloWorld");
            EXPECT_EQ(s["audio"]["music"],
                      json({{"file", "MainScreen Sound.mp3"}, {"loop", true}}));
            EXPECT_EQ(s["audio"]["music_volume"], 10.0);
            // Counting exactly one shows that a single release starts the game once.
            EXPECT_EQ(countLog(s, "method called"), 1);
        } else {
            EXPECT_EQ(s["scene"], "SplashActivity");
            EXPECT_TRUE(s["audio"]["music"].is_null());
            EXPECT_EQ(countLog(s, "method called"), 0);
        }
    }
}

// A cancelled touch is no release: the platform taking the finger away never starts the game.
TEST_F(LaunchTest, ACancelledTouchOnPlayDoesNotStartTheGame) {
    json play = node("Play_Sprite");
    std::ostringstream script;
    script << "touch began " << play["world"][0] << " " << play["world"][1] << "\n"
           << "touch cancelled " << play["world"][0] << " " << play["world"][1] << "\n"
           << "frames 2\n";
    // One frame is enough for a release to change the scene in the test above, so a start caused
    // by the cancelled touch would show after two.
    run(script.str());
    json s = state();
    EXPECT_EQ(s["scene"], "SplashActivity");
    // The home music starts along with the game, so its absence is a second sign that nothing was
    // started.
    EXPECT_TRUE(s["audio"]["music"].is_null());
}

TEST_F(LaunchTest, SplashWritesTheReleasePointInItsDebugLine) {
    run("tap 100 700\n");
    // The point is written in whole numbers here, unlike the six decimals of the home scene's
    // touch lines.
    EXPECT_EQ(countLog(state(), "ccp(POSX*100,POSY*700)"), 1);
}

TEST_F(LaunchTest, BackKeyOnTheSplashOnlyAsksThePlatformSide) {
    run("key back\nframes 1\n");
    json s = state();
    EXPECT_EQ(s["scene"], "SplashActivity");
    // The splash makes no such call while it is built, so the one counted over the whole launch
    // comes from the key.
    EXPECT_EQ(countCalls(s, "getInstance"), 1);
    const int before = findLog(s, "Open Web View......");
    ASSERT_NE(before, -1);
    // As on the home scene, the two lines must be neighbours in this order.
    EXPECT_EQ(findLog(s, "Back Key Click", before), before + 1);
}

}  // namespace
}  // namespace shell_test
