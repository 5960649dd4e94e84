// The calls between the game and the platform side, analytics, and the app lifecycle.
#include "ShellTest.h"
#include "engine/Director.h"
#include "platform/GoogleAnalytics.h"

namespace shell_test {
namespace {

using BridgesTest = ShellTest;

// Each case launches twice in one folder. The first launch shows what the call did to the running
// game, and the second shows what reached the disk, since only the settings file carries over.
TEST_F(BridgesTest, NativeMethodsFromThePlatformSide) {
    struct Case {
        const char* line;
        const char* messageBox;  // null: none
        int adAvailable;         // stored "isAdColonyAdAvailable": -1 none, 0 false, 1 true
        const char* logLine;     // null: none
    };
    const Case cases[] = {
        {"platform isAdColonyAdAvailable", "AdColony ad Available", 1, nullptr},
        {"platform AdColonyVideoShown", "AdColony Video Compelte", 0, nullptr},
        {"platform saveShareCallback", nullptr, -1, "Sharing Done"},
    };
    // Numbers the folders "_0", "_1" and "_2", so no case finds a flag stored by the one before
    // it.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string folder = freshFolder("_" + std::to_string(n++));
        relaunch(folder);
        run(std::string(c.line) + "\n");
        json s = state();
        EXPECT_EQ(s["scene"], "SplashActivity");
        if (c.messageBox) {
            // Comparing the whole array also checks that this is the only box, with the same words
            // as its title and its text.
            EXPECT_EQ(s["message_boxes"],
                      json::array({{{"title", c.messageBox}, {"text", c.messageBox}}}));
        } else {
            EXPECT_TRUE(s["message_boxes"].empty());
        }
        if (c.logLine) {
            EXPECT_EQ(countLog(s, c.logLine), 1);
        }
        // The flag is flushed at once: the next launch finds it.
        relaunch(folder);
        s = state();
        if (c.adAvailable < 0) {
            // The key must be absent, not merely false: -1 means the call never stored the flag,
            // while 0 means it stored false.
            EXPECT_FALSE(s["settings"].contains("isAdColonyAdAvailable"));
        } else {
            // The store holds a JSON boolean, which does not compare equal to a number, so the
            // case's 0 or 1 is turned into a bool first.
            EXPECT_EQ(s["settings"]["isAdColonyAdAvailable"], c.adAvailable == 1);
        }
    }
}

TEST_F(BridgesTest, AMissingPlatformMethodIsSkippedAndTheGameGoesOn) {
    goSelection();
    run("platform fail hideMore\n");
    // Taken after the selection scene is up, because the splash has already called hideMore by
    // then. The test is that the count stays the same, not that it is zero.
    const int hides = countCalls(state(), "hideMore");
    run(tapOn("Right_Character") + "frames 1\n");
    json s = state();
    EXPECT_EQ(s["scene"], "Character1_bath");
    EXPECT_EQ(countCalls(s, "hideMore"), hides);
}

TEST_F(BridgesTest, AMissingSendScreenIsLoggedUnderTheAnalyticsTag) {
    // The failure must be set before going home, since building the home scene is what reports the
    // screen.
    run("platform fail sendScreen\n");
    goHome();
    json s = state();
    EXPECT_EQ(countCalls(s, "sendScreen"), 0);
    const int called = findLog(s, "called");
    // Stops the test here when the line is missing, because the index is used below and -1 would
    // be no valid position in the log.
    ASSERT_NE(called, -1);
    EXPECT_EQ(s["log"][called]["tag"], "GoogleAnalyticsJni");
    // The failure must be the very next entry: "called" is logged before the method is looked up,
    // so it appears even when the look-up fails.
    EXPECT_EQ(s["log"][called + 1], json({{"tag", "GoogleAnalyticsJni"},
                                          {"text", "Failed to find static method of sendScreen"}}));
    // The rest of the home build still ran.
    EXPECT_EQ(countCalls(s, "showMore"), 1);
}

TEST_F(BridgesTest, AMissingTrackerSetUpIsLoggedUnderTheAnalyticsTag) {
    run("platform fail setTrackerWithTrackingId\n");
    // The launch has already set the tracker once, before the failure was switched on, so the list
    // is not empty. A call that fails adds nothing to it, and the size must not change.
    const size_t calls = state()["platform"].size();
    GoogleAnalytics::setTrackerWithTrackingId("UA-00000000-1");
    json s = state();
    EXPECT_EQ(s["platform"].size(), calls);
    EXPECT_EQ(countLog(s, "Failed to find static method of setTrackerWithTrackingId",
                       "GoogleAnalyticsJni"),
              1);
}

TEST_F(BridgesTest, EveryHomeBuildReportsItsScreen) {
    // Reaching the selection scene passes through home, so the button back builds home a second
    // time. That gives home, selection, home: three reports and three "called" lines, with none
    // from the splash.
    goSelection();
    run(tapOn("Home_Button") + "frames 1\n");
    json s = state();
    ASSERT_EQ(s["scene"], "HelloWorld");
    std::vector<std::string> screens;
    for (const json& call : s["platform"])
        if (call["method"] == "sendScreen") screens.push_back(call["args"][0]);
    EXPECT_EQ(screens, (std::vector<std::string>{"Fangcoif_HelloWorld", "Fangcoif_LevelScreen",
                                                 "Fangcoif_HelloWorld"}));
    EXPECT_EQ(countLog(s, "called", "GoogleAnalyticsJni"), 3);
}

TEST_F(BridgesTest, BackgroundAndForeground) {
    struct Case {
        bool soundOn;
        double volumeInBackground;
        double volumeInForeground;
    };
    // With sound on, the volumes drop from 10 to 0 and come back. With sound off they are 0
    // throughout, so returning to the foreground must not turn the sound on.
    const Case cases[] = {{true, 0.0, 10.0}, {false, 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundOn ? "sound on" : "sound off");
        relaunch(freshFolder(c.soundOn ? "_on" : "_off"));
        goHome();
        if (!c.soundOn) run(tapOn("Sound_Icon"));
        ASSERT_EQ(state()["globals"]["sound_On_Off"], c.soundOn ? 1 : 0);
        // Counted after the sound switch was tapped, so only events from the two lifecycle changes
        // are added. With sound on that is 4, which fits two volumes set on each of two changes.
        const size_t events = state()["audio"]["events"].size();

        run("app background\n");
        json s = state();
        EXPECT_TRUE(eng::Director::instance().isPaused());
        EXPECT_EQ(s["audio"]["music_volume"], c.volumeInBackground);
        EXPECT_EQ(s["audio"]["effects_volume"], c.volumeInBackground);
        // Paused: the title does not turn to its second picture.
        run("wait 2.5\n");
        // 2.5 s is longer than the 2 s a picture lasts, so a title that kept running while paused
        // would show its second picture here.
        EXPECT_EQ(node("Title_Sprite")["texture"], "Main-Screen.png");

        run("app foreground\n");
        s = state();
        EXPECT_FALSE(eng::Director::instance().isPaused());
        EXPECT_EQ(s["audio"]["music_volume"], c.volumeInForeground);
        EXPECT_EQ(s["audio"]["effects_volume"], c.volumeInForeground);
        // With sound off the volumes are not even touched.
        EXPECT_EQ(s["audio"]["events"].size(), events + (c.soundOn ? 4 : 0));
        // The same wait now passes the 2 s change but ends before the next one at 4 s, so the
        // second picture must be showing.
        run("wait 2.5\n");
        EXPECT_EQ(node("Title_Sprite")["texture"], "mainbg2_ipad.png");
    }
}

}  // namespace
}  // namespace shell_test
