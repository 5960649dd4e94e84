// The home scene and its sound switch.
#include "ShellTest.h"

namespace shell_test {
namespace {

// Starts each test on the home scene and remembers how many platform calls it took to get there,
// so a test can look at just the calls its own actions cause.
class HomeTest : public ShellTest {
  protected:
    // The order matters: the base set-up launches the game to the splash, goHome then builds the
    // home scene, and only after that is the count taken. Taken earlier, it would let the home
    // build's own calls show up as new.
    void SetUp() override {
        ShellTest::SetUp();
        goHome();
        callsBefore_ = state()["platform"].size();
    }
    // The platform calls made since the home scene was built.
    std::vector<std::string> newCalls() const {
        // Cuts off the first callsBefore_ entries, which relies on the list only growing at its
        // end while the test runs.
        std::vector<std::string> all = platformMethods(state());
        return {all.begin() + static_cast<long>(callsBefore_), all.end()};
    }
    size_t callsBefore_ = 0;
};

TEST_F(HomeTest, BuildReportsTheScreenThenAsksForThePopupAndTheMoreButton) {
    json s = state();
    std::vector<std::string> calls = platformMethods(s);
    // Guards the step back of three from the end, which would be invalid on a shorter list. Only
    // the tail is compared because the launch and the splash made calls before it.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"sendScreen", "mainScreenTrue", "showMore"}));
    // The method names are in the order of the calls, so the same position, third from the end,
    // finds the arguments of sendScreen.
    EXPECT_EQ(s["platform"][calls.size() - 3]["args"], json::array({"Fangcoif_HelloWorld"}));

    EXPECT_EQ(node("Start_Menu")["kind"], "menu");
    json start = node("Start_Button");
    EXPECT_EQ(start["parent"], "Start_Menu");
    EXPECT_EQ(start["world"], json::array({822.0, 224.0}));
    EXPECT_EQ(node("Sound_Icon")["world"], json::array({280.0, 650.0}));
    EXPECT_EQ(node("Share_Icon")["world"], json::array({380.0, 650.0}));
    // Read back as a float because 0.8f widened to double is not equal to the double 0.8.
    EXPECT_EQ(node("Share_Icon")["scale_x"].get<float>(), 0.8f);
}

TEST_F(HomeTest, TitleAlternatesItsTwoPicturesEveryTwoSeconds) {
    // Sampled in the middle of each 2.0 s picture.
    const char* expected[] = {"Main-Screen.png", "mainbg2_ipad.png", "Main-Screen.png",
                              "mainbg2_ipad.png"};
    // Moves the samples to about 1, 3, 5 and 7 s, while the picture changes at 2, 4 and 6 s. Each
    // sample is then about a second from a change, and a few frames spent reaching home do not
    // matter.
    run("wait 1\n");
    for (const char* picture : expected) {
        EXPECT_EQ(node("Title_Sprite")["texture"], picture) << "at frame " << state()["frame"];
        run("wait 2\n");
    }
}

TEST_F(HomeTest, StartOpensCharacterSelectionSilently) {
    // An unchanged event count proves more than the absence of a click: opening the selection does
    // not stop the music or touch the volumes either.
    const size_t events = state()["audio"]["events"].size();
    run(tapOn("Start_Button") + "frames 1\n");
    json s = state();
    EXPECT_EQ(s["scene"], "LevelScreen");
    EXPECT_EQ(s["audio"]["events"].size(), events);
    EXPECT_EQ(countCalls(s, "showInterstitialAd"), 1);
}

TEST_F(HomeTest, BackKeyOnlyAsksThePlatformSide) {
    run("key back\nframes 1\n");
    json s = state();
    EXPECT_EQ(s["scene"], "HelloWorld");
    // Comparing the whole list shows that the key causes this one call and nothing else.
    EXPECT_EQ(newCalls(), (std::vector<std::string>{"getInstance"}));
    const int before = findLog(s, "Open Web View......");
    ASSERT_NE(before, -1);
    // The search starts at the first line's index, so this checks the order as well as the
    // presence: the second line must directly follow the first.
    EXPECT_EQ(findLog(s, "Back Key Click", before), before + 1);
}

TEST_F(HomeTest, TouchesAreLoggedInTheEngineSpace) {
    run("touch began 600 100\ntouch moved 610 110\ntouch ended 620 120\n");
    json s = state();
    EXPECT_EQ(countLog(s, "Began --->  X : 600.000000  Y : 100.000000"), 1);
    EXPECT_EQ(countLog(s, "Moved --->  X : 610.000000  Y : 110.000000"), 1);
    EXPECT_EQ(countLog(s, "Ended --->  X : 620.000000  Y : 120.000000"), 1);
    EXPECT_EQ(s["scene"], "HelloWorld");
}

TEST_F(HomeTest, SoundIconPressedTwiceWithSoundOnLeavesSoundOn) {
    // The press that mutes the game still plays its click, which is why two plays are counted
    // below, one for each press.
    run(tapOn("Sound_Icon"));
    json s = state();
    EXPECT_EQ(s["globals"]["sound_On_Off"], 0);
    EXPECT_EQ(s["audio"]["music_volume"], 0.0);
    EXPECT_EQ(s["audio"]["effects_volume"], 0.0);
    EXPECT_EQ(node("Sound_Icon")["texture"], "set_4.png");

    run(tapOn("Sound_Icon"));
    s = state();
    EXPECT_EQ(s["globals"]["sound_On_Off"], 1);
    EXPECT_EQ(s["audio"]["music_volume"], 10.0);
    EXPECT_EQ(s["audio"]["effects_volume"], 10.0);
    EXPECT_EQ(node("Sound_Icon")["texture"], "set_5.png");

    // The second press stops the click of the first before it plays its own.
    const json& events = s["audio"]["events"];
    // Keeps positions in the event list, not the events, so that the stretch between the two plays
    // can be searched.
    std::vector<size_t> plays;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i]["op"] == "play") plays.push_back(i);
    ASSERT_EQ(plays.size(), 2u);
    for (size_t i : plays) {
        EXPECT_EQ(events[i]["file"], "other button.mp3");
        EXPECT_EQ(events[i]["loop"], false);
    }
    // Only events strictly between the plays count, and the id must be that of the first click. A
    // stop that came after the second play, or of another sound, would not pass.
    bool stopped = false;
    for (size_t i = plays[0] + 1; i < plays[1]; ++i)
        stopped = stopped || events[i] == json({{"op", "stop"}, {"id", events[plays[0]]["id"]}});
    EXPECT_TRUE(stopped) << events;
    // The scene keeps the id of the latest click, replacing the first one's.
    EXPECT_EQ(s["state"]["Sound_Id"], events[plays[1]]["id"]);
}

TEST_F(HomeTest, SoundIconStartsOnAgainAfterLeavingHomeWithSoundOff) {
    run(tapOn("Sound_Icon"));
    ASSERT_EQ(state()["globals"]["sound_On_Off"], 0);
    run(tapOn("Start_Button") + "frames 1\n");
    run(tapOn("Home_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "HelloWorld");
    EXPECT_EQ(state()["globals"]["sound_On_Off"], 0);
    // The switch itself outlives the scene and is still 0, but a newly built home scene starts its
    // icon with the picture for sound on.
    EXPECT_EQ(node("Sound_Icon")["texture"], "set_5.png");

    // This press turns the sound on and leaves the picture as it was, so after such a return one
    // press is enough to hear the game again.
    run(tapOn("Sound_Icon"));
    json s = state();
    EXPECT_EQ(s["globals"]["sound_On_Off"], 1);
    EXPECT_EQ(s["audio"]["music_volume"], 10.0);
    EXPECT_EQ(s["audio"]["effects_volume"], 10.0);
    EXPECT_EQ(node("Sound_Icon")["texture"], "set_5.png");
}

}  // namespace
}  // namespace shell_test
