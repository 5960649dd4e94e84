// Placed hats: new tags from 1000, the pick that prefers the hat placed last and tests the boxes
// as they are now, drag, the turn of 5 degrees a frame, delete, and the thumbnail that clears.
#include <chrono>
#include <string>
#include <vector>

#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

// The hat panel's page 1: slot 0 is the thumbnail that clears, slot 2 the second hat.
constexpr int kClearSlot = 0;
constexpr int kHatTwoSlot = 2;

class DressupHats : public DressupTest {
  protected:
    // The cat's scene with three hats of thumbnail 2, the last one picked.
    void placeThreeHats() {
        enter(1);
        run(tapSlot(kHatTwoSlot) + tapSlot(kHatTwoSlot) + tapSlot(kHatTwoSlot));
        run(tapAt(kNewHat[0], kNewHat[1]));
    }
};

TEST_F(DressupHats, ThumbnailPlacesHatsWithRisingTagsAndThePickTakesTheLast) {
    placeThreeHats();
    json s = state();
    EXPECT_EQ(hatTags(s), (std::vector<int>{1000, 1001, 1002}));
    for (const json& h : placedHats(s)) {
        EXPECT_EQ(h["texture"], "hairband2_character_ipad.png");
        EXPECT_TRUE(at(h, kNewHat[0], kNewHat[1]));
        EXPECT_EQ(h["z"], 0);
    }
    EXPECT_EQ(s["state"]["Hat_Count"], 3);
    EXPECT_EQ(s["state"]["Selected_Tag"], 1002);
    EXPECT_EQ(s["state"]["Dragged_Tag"], 0) << "the lifted finger drags nothing";
    for (const char* control :
         {"Hat_Control_Back", "Hat_Delete", "Hat_Rotate_Left", "Hat_Rotate_Right"})
        EXPECT_FALSE(at(node(control), kParked, kParked)) << control;
    EXPECT_TRUE(at(node("Hat_Rotate_Left"), kRotateLeft[0], kRotateLeft[1]));
}

// With the hat panel open every touch clicks once for each of the fifteen thumbnails.
TEST_F(DressupHats, HatPanelTouchRestartsTheClickForEveryThumbnail) {
    enter(1);
    const size_t before = state()["audio"]["events"].size();
    run(tapAt(300, 650));
    json s = state();
    const json& events = s["audio"]["events"];
    ASSERT_EQ(events.size(), before + 30);
    for (size_t i = before; i < events.size(); i += 2) {
        EXPECT_EQ(events[i]["op"], "stop_all");
        EXPECT_EQ(events[i + 1]["file"], "DressUpBtn.mp3");
    }
    EXPECT_TRUE(placedHats(s).empty());
}

struct TurnCase {
    const char* control;
    float x, y;
    int frames;
    float rotation;
};

const TurnCase kTurns[] = {
    {"Hat_Rotate_Left", kRotateLeft[0], kRotateLeft[1], 18, 90},
    {"Hat_Rotate_Right", kRotateRight[0], kRotateRight[1], 18, -90},
    {"Hat_Rotate_Left", kRotateLeft[0], kRotateLeft[1], 1, 5},
};

TEST_F(DressupHats, HeldRotateControlTurnsThePickedHatFiveDegreesAFrame) {
    for (const TurnCase& t : kTurns) {
        SCOPED_TRACE(std::string(t.control) + " for " + std::to_string(t.frames) + " frames");
        placeThreeHats();
        run(hold(t.x, t.y, t.frames) + "frames 10\n");
        EXPECT_FLOAT_EQ(hat(1002)["rotation"].get<float>(), t.rotation);
        EXPECT_FLOAT_EQ(hat(1001)["rotation"].get<float>(), 0.0f);
    }
}

// A touch that the platform cancels ends what it held, the turn or the drag, and does nothing
// else: the picked hat stays picked, no click, the hat stays where it was.
TEST_F(DressupHats, ACancelledTouchEndsItsTurnOrDragAndDoesNothingElse) {
    struct Hold {
        const char* name;
        float x, y;
        float rotation;  // of hat 1002 once the hold is cancelled
    };
    const Hold holds[] = {{"TurnLeftControl", kRotateLeft[0], kRotateLeft[1], 25},
                          {"TurnRightControl", kRotateRight[0], kRotateRight[1], -25},
                          {"DragOfTheHat", 520, 410, 0}};
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.name);
        relaunch(shell_test::freshFolder(std::string("_") + h.name));
        placeThreeHats();
        run(touch("began", h.x, h.y) + "frames 5\n");
        const json before = state();
        run(touch("cancelled", h.x, h.y) + "frames 60\n");
        EXPECT_FLOAT_EQ(hat(1002)["rotation"].get<float>(), h.rotation);
        EXPECT_EQ(stateOf("Dragged_Tag"), 0);
        EXPECT_EQ(stateOf("Selected_Tag"), 1002);
        EXPECT_EQ(stateOf("Touch_Point"), before["state"]["Touch_Point"]);
        EXPECT_EQ(state()["audio"]["events"].size(), before["audio"]["events"].size());
        // Another finger's move drags nothing.
        run(touch("moved", 300, 250) + "frames 1\n");
        EXPECT_TRUE(at(hat(1002), kNewHat[0], kNewHat[1]));
    }
}

TEST_F(DressupHats, RotateWithNothingPickedTurnsNothing) {
    enter(1);
    run(tapSlot(kHatTwoSlot) + hold(kRotateLeft[0], kRotateLeft[1], 18) +
        hold(kRotateRight[0], kRotateRight[1], 5));
    EXPECT_EQ(stateOf("Selected_Tag"), 0);
    EXPECT_FLOAT_EQ(hat(1000)["rotation"].get<float>(), 0.0f);
}

TEST_F(DressupHats, DragMovesThePickedHatWithTheFinger) {
    placeThreeHats();
    run(touch("began", 520, 410) + "frames 1\n" + touch("moved", 300, 250) + "frames 1\n");
    EXPECT_EQ(stateOf("Dragged_Tag"), 1002);
    EXPECT_TRUE(at(hat(1002), 300, 250)) << "its centre follows the finger exactly";
    run(touch("moved", 700, 300) + "frames 1\n" + touch("ended", 700, 300) + "frames 1\n" +
        touch("moved", 100, 100) + "frames 1\n");
    EXPECT_TRUE(at(hat(1002), 700, 300)) << "a lifted finger drags nothing";
    EXPECT_TRUE(at(hat(1001), kNewHat[0], kNewHat[1]));
    EXPECT_EQ(stateOf("Dragged_Tag"), 0);
    EXPECT_EQ(stateOf("Selected_Tag"), 1002);
    // A hat can be dragged whatever panel is open.
    press("Background_Button");
    run("drag 700 300 650 280 3\n");
    EXPECT_TRUE(at(hat(1002), 650, 280));
}

TEST_F(DressupHats, DeleteTakesThePickedHatAwayAndTheNextTagStillCountsOn) {
    placeThreeHats();
    run(tapAt(kDelete[0], kDelete[1]));
    json s = state();
    EXPECT_EQ(hatTags(s), (std::vector<int>{1000, 1001}));
    EXPECT_EQ(s["state"]["Selected_Tag"], 0);
    EXPECT_TRUE(at(node("Hat_Delete"), kParked, kParked));
    // Delete with nothing picked only parks the controls.
    run(tapAt(300, 650) + tapAt(kDelete[0], kDelete[1]));
    EXPECT_EQ(hatTags(state()), (std::vector<int>{1000, 1001}));
    run(tapSlot(kHatTwoSlot));
    EXPECT_EQ(hatTags(state()), (std::vector<int>{1000, 1001, 1003}));
    EXPECT_EQ(stateOf("Hat_Count"), 4);
}

TEST_F(DressupHats, ClearingThumbnailTakesEveryHatAwayAndTagsCountOn) {
    placeThreeHats();
    run(tapSlot(kClearSlot));
    json s = state();
    EXPECT_TRUE(placedHats(s).empty());
    EXPECT_EQ(s["state"]["Selected_Tag"], 0);
    EXPECT_EQ(s["state"]["Dragged_Tag"], 0);
    EXPECT_EQ(s["state"]["Hat_Count"], 3);
    run(hold(kRotateLeft[0], kRotateLeft[1], 5) + tapSlot(1));
    EXPECT_EQ(hatTags(state()), (std::vector<int>{1003}));
    EXPECT_EQ(hat(1003)["texture"], "hairband1_character_ipad.png");
    EXPECT_FLOAT_EQ(hat(1003)["rotation"].get<float>(), 0.0f);
}

// The finger that deletes a hat lying under the delete control must not drag it back.
TEST_F(DressupHats, DeletedHatIsNotDraggedBack) {
    placeThreeHats();
    run("drag 512 400 585 700 4\n");
    ASSERT_TRUE(at(hat(1002), 585, 700));
    run(touch("began", kDelete[0], kDelete[1]) + "frames 1\n");
    EXPECT_EQ(stateOf("Dragged_Tag"), 0);
    run(touch("moved", 400, 300) + "frames 1\n" + touch("ended", 400, 300) + "frames 1\n");
    EXPECT_EQ(hatTags(state()), (std::vector<int>{1000, 1001}));
}

// The pick tests each box as the hat stands now: a turned hat is hit where it reaches, not
// where its upright picture would be. The hat pictures are 240 x 180. The pick shows in the
// dragged tag while the finger is down.
struct PickCase {
    const char* name;
    float x, y;
    int picked;
};

const PickCase kTurnedPicks[] = {
    {"AboveTheUprightPictureInsideTheTurnedOne", 512, 505, 1001},
    {"InsideTheUprightPictureBesideTheTurnedOne", 400, 400, 1000},
    {"OnBoth", 512, 400, 1001},
    {"OutsideBoth", 410, 510, 0},
};

TEST_F(DressupHats, PickTestsTheTurnedBox) {
    for (const PickCase& p : kTurnedPicks) {
        SCOPED_TRACE(p.name);
        enter(1);
        // Hat 1000 stays upright, hat 1001 is turned a quarter over it.
        run(tapSlot(1) + tapSlot(kHatTwoSlot) + tapAt(kNewHat[0], kNewHat[1]) +
            hold(kRotateLeft[0], kRotateLeft[1], 18));
        ASSERT_FLOAT_EQ(hat(1001)["rotation"].get<float>(), 90.0f);
        ASSERT_EQ(stateOf("Dragged_Tag"), 0);
        run(touch("began", p.x, p.y) + "frames 1\n");
        EXPECT_EQ(stateOf("Dragged_Tag"), p.picked);
        EXPECT_EQ(stateOf("Selected_Tag"), p.picked ? p.picked : 1001) << "a miss keeps the pick";
        run(touch("ended", p.x, p.y) + "frames 1\n");
    }
}

// Two hundred hats on the stand: every one has its tag, the pick still finds the last one
// placed, turns act on it alone, and a touch stays quick.
TEST_F(DressupHats, TwoHundredHatsStayQuick) {
    enter(1);
    std::string taps;
    for (int i = 0; i < 200; ++i) taps += tapSlot(1 + i % 4);
    run(taps);
    json s = state();
    std::vector<int> expected;
    for (int t = 1000; t < 1200; ++t) expected.push_back(t);
    ASSERT_EQ(hatTags(s), expected);

    const auto start = std::chrono::steady_clock::now();
    run(tapAt(kNewHat[0], kNewHat[1]) + hold(kRotateLeft[0], kRotateLeft[1], 18) +
        "drag 512 400 300 300 10\n");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(stateOf("Selected_Tag"), 1199);
    EXPECT_FLOAT_EQ(hat(1199)["rotation"].get<float>(), 90.0f);
    EXPECT_TRUE(at(hat(1198), kNewHat[0], kNewHat[1]));
    // The turned last hat still covers the new-hat place, so the drag took it along.
    EXPECT_TRUE(at(hat(1199), 300, 300));
    // Generous: 33 frames and 14 touches of a sanitizer build; the scan is linear either way.
    EXPECT_LT(ms, 2000.0);
}

}  // namespace
}  // namespace dressup_test
