// The item panel: its arrows turn the open category's pages, the category buttons reopen a
// category on its first page and move the hop to the pressed button.
#include <string>
#include <vector>

#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

struct PageStep {
    const char* arrow;  // "down" or "up"
    int page;
    bool downShown, upShown;
};

// Down twice from page 1, then up twice; a touch on a parked arrow's place does nothing.
const PageStep kPageSteps[] = {
    {"down", 2, true, true}, {"down", 3, false, true}, {"down", 3, false, true},
    {"up", 2, true, true},   {"up", 1, true, false},   {"up", 1, true, false},
};

TEST_F(DressupTest, ArrowsTurnThePagesOfTheOpenCategory) {
    enter(1);
    for (const PageStep& step : kPageSteps) {
        SCOPED_TRACE(std::string(step.arrow) + " to page " + std::to_string(step.page));
        const float* arrow = std::string(step.arrow) == "down" ? kDownArrow : kUpArrow;
        run(tapAt(arrow[0], arrow[1]));
        json s = state();
        EXPECT_EQ(s["state"]["Hat_Page"], step.page);
        EXPECT_EQ(shownThumbs(s, "Hat_Thumb"), page(step.page));
        EXPECT_EQ(shownThumbs(s, "Dress_Thumb"), std::vector<int>(5, -1));
        const json down = node("Down_Arrow");
        const json up = node("Up_Arrow");
        EXPECT_TRUE(step.downShown ? at(down, kDownArrow[0], kDownArrow[1])
                                   : at(down, kParked, kParked));
        EXPECT_TRUE(step.upShown ? at(up, kUpArrow[0], kUpArrow[1]) : at(up, kParked, kParked));
        EXPECT_TRUE(placedHats(s).empty()) << "a page turn placed a hat";
    }
}

// Each category button opens its own thumbnails on page 1; the other pages stay as they were.
struct CategoryCase {
    const char* button;
    const char* thumbs;
    const char* open;
    const char* page;
};

const CategoryCase kCategories[] = {
    {"Dress_Button", "Dress_Thumb", "Dress_Open", "Dress_Page"},
    {"Sunglass_Button", "Sunglass_Thumb", "Sunglass_Open", "Sunglass_Page"},
    {"Background_Button", "Background_Thumb", "Background_Open", "Background_Page"},
    {"Hat_Button", "Hat_Thumb", "Hat_Open", "Hat_Page"},
};

TEST_F(DressupTest, CategoryButtonOpensPageOneFromAnotherCategorysLastPage) {
    enter(1);
    for (const CategoryCase& c : kCategories) {
        SCOPED_TRACE(c.button);
        run(tapAt(kDownArrow[0], kDownArrow[1]) + tapAt(kDownArrow[0], kDownArrow[1]));
        press(c.button);
        json s = state();
        EXPECT_EQ(shownThumbs(s, c.thumbs), page(1));
        for (const CategoryCase& other : kCategories) {
            EXPECT_EQ(s["state"][other.open], other.open == c.open ? 1 : 0) << other.open;
            if (other.thumbs != c.thumbs) {
                EXPECT_EQ(shownThumbs(s, other.thumbs), std::vector<int>(5, -1)) << other.thumbs;
            }
            EXPECT_EQ(node(other.button)["actions"], other.button == c.button ? 1 : 0)
                << other.button;
        }
        EXPECT_EQ(s["state"][c.page], 1);
        EXPECT_TRUE(at(node("Down_Arrow"), kDownArrow[0], kDownArrow[1]));
        EXPECT_TRUE(at(node("Up_Arrow"), kParked, kParked));
    }
    // Pages of the categories left behind are kept: the dress panel was turned to page 3.
    EXPECT_EQ(stateOf("Dress_Page"), 3);
}

TEST_F(DressupTest, CategoryPressClicksAndTheHatPanelKeepsItsControls) {
    enter(1);
    run(tapSlot(1));  // the first touch with the hat panel open shows the controls
    ASSERT_TRUE(at(node("Hat_Delete"), kDelete[0], kDelete[1]));
    press("Hat_Button");
    EXPECT_TRUE(at(node("Hat_Delete"), kDelete[0], kDelete[1]));
    const size_t before = state()["audio"]["events"].size();
    press("Dress_Button");
    json s = state();
    EXPECT_TRUE(at(node("Hat_Delete"), kParked, kParked));
    const json& events = s["audio"]["events"];
    ASSERT_EQ(events.size(), before + 2);
    EXPECT_EQ(events[before]["op"], "stop_all");
    EXPECT_EQ(events[before + 1]["op"], "play");
    EXPECT_EQ(events[before + 1]["file"], "DressUpBtn.mp3");
}

// A button whose hop is stopped in the air goes back to its place: pressed again and again in
// mid-hop, it would otherwise climb a little every time.
TEST_F(DressupTest, StoppedHopLeavesTheButtonOnItsPlace) {
    enter(1);
    for (int round = 0; round < 5; ++round) {
        run("frames 40\n");  // mid-hop
        ASSERT_GT(node("Hat_Button")["y"].get<double>(), 210.0) << "the button is not hopping";
        press("Dress_Button");
        run("frames 40\n");
        press("Hat_Button");
    }
    press("Dress_Button");
    EXPECT_EQ(node("Hat_Button")["y"].get<double>(), 210.0);
    EXPECT_EQ(node("Hat_Button")["x"].get<double>(), -430.0);
}

}  // namespace
}  // namespace dressup_test
