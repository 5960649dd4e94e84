// Choosing a dress, sunglasses or a background: the worn picture changes, the dress state
// records the number, and the dress-up scene built from the salon puts it all back.
#include <string>

#include "makeover/DressState.h"
#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

// One row is a choice to make and what must follow from it. The test enters the character's scene,
// presses the category button, taps the down arrow pagesDown times from page 1 and taps the slot.
// It then compares the picture on the sprite and the number in the dump's globals.
struct ChoiceCase {
    int character;
    const char* button;
    int pagesDown;
    int slot;
    const char* member;
    const char* picture;
    const char* global;
    int value;
};

// Five thumbnails fill a page, so the index is 5 * pagesDown + slot. Dresses and backgrounds are
// recorded from 1: two pages down, slot 4 gives 5 * 2 + 4 + 1 = 15. Sunglasses are recorded from
// 0: one page down, slot 3 gives 8.
const ChoiceCase kChoices[] = {
    {1, "Dress_Button", 0, 0, "Dress_Sprite", "character1_Dress1.png", "cat_dressup_dress", 1},
    {1, "Dress_Button", 2, 4, "Dress_Sprite", "character1_Dress15.png", "cat_dressup_dress", 15},
    {2, "Dress_Button", 0, 2, "Dress_Sprite", "Hairsalon_character2_dress3.png",
     "cat_dressup_dress", 3},
    {1, "Sunglass_Button", 0, 0, "Sunglass_Sprite", "Hairsalon_Characters_spec0.png",
     "cat_dressup_sunglass", 0},
    {1, "Sunglass_Button", 1, 3, "Sunglass_Sprite", "Hairsalon_Characters_spec8.png",
     "cat_dressup_sunglass", 8},
    {2, "Sunglass_Button", 0, 4, "Sunglass_Sprite", "Hairsalon_character2_eyeglasses4.png",
     "cat_dressup_sunglass", 4},
    {1, "Background_Button", 2, 4, "Background_Sprite", "Background15_character_ipad.jpg",
     "cat_dressup_background", 15},
    {2, "Background_Button", 0, 1, "Background_Sprite", "Background2_character_ipad.jpg",
     "cat_dressup_background", 2},
};

class DressupChoice : public DressupTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(DressupChoice, ThumbnailPutsTheItemOnAndRecordsIt) {
    const ChoiceCase& c = GetParam();
    enter(c.character);
    // A value the choice must overwrite, also where it chooses the starting number.
    session().dress.cat_dressup_sunglass = 9;
    press(c.button);
    for (int i = 0; i < c.pagesDown; ++i) run(tapAt(kDownArrow[0], kDownArrow[1]));
    // Counted after the category press and the page turns, so that only the events of the slot tap
    // are compared below.
    const size_t before = state()["audio"]["events"].size();
    run(tapSlot(c.slot));
    json s = state();
    EXPECT_EQ(texture(c.member), c.picture);
    EXPECT_EQ(s["globals"][c.global], c.value);
    const json& events = s["audio"]["events"];
    // Must stop the test on a mismatch, because the next lines index these two events.
    ASSERT_EQ(events.size(), before + 2) << "one click for the choice";
    EXPECT_EQ(events[before]["op"], "stop_all");
    EXPECT_EQ(events[before + 1]["file"], "DressUpBtn.mp3");
    // With another category open, the slot tap must neither place a hat nor bring out the hat
    // controls.
    EXPECT_TRUE(placedHats(s).empty());
    EXPECT_TRUE(at(node("Hat_Delete"), kParked, kParked));
}

// Names must be unique within the suite, so two rows may not share member, value and character.
// The second row becomes Dress_Sprite_15_character1.
INSTANTIATE_TEST_SUITE_P(Items, DressupChoice, testing::ValuesIn(kChoices), [](const auto& info) {
    const ChoiceCase& c = info.param;
    return std::string(c.member) + "_" + std::to_string(c.value) + "_character" +
           std::to_string(c.character);
});

// The cat's scene tells the background it leaves; the dog's says nothing.
TEST_F(DressupTest, BackgroundChoiceWritesTheOldNumberForTheCatOnly) {
    // Pins the flags themselves, since the loop takes its expected counts from the same table and
    // would not notice them swapped.
    EXPECT_TRUE(characterNumbered(1).dressup.logsBackgroundChoice);
    EXPECT_FALSE(characterNumbered(2).dressup.logsBackgroundChoice);
    for (const CharacterDef& character : characterTable()) {
        SCOPED_TRACE(character.dressup.className);
        enter(character.number);
        press("Background_Button");
        // Slot 4 on page 3 is background 15 and slot 0 is 11. The cat therefore logs the starting
        // 1, then 15, while 11 stays as the recorded number.
        run(tapAt(kDownArrow[0], kDownArrow[1]) + tapAt(kDownArrow[0], kDownArrow[1]) + tapSlot(4) +
            tapSlot(0));
        json s = state();
        const int expected = character.dressup.logsBackgroundChoice ? 1 : 0;
        EXPECT_EQ(shell_test::countLog(s, "bg:1"), expected);
        EXPECT_EQ(shell_test::countLog(s, "bg:15"), expected);
        EXPECT_EQ(s["globals"]["cat_dressup_background"], 11);
        relaunch(shell_test::freshFolder("-dog"));
    }
}

// The dog's scene writes every move of a finger; the cat's does not.
TEST_F(DressupTest, TouchMovesAreWrittenForTheDogOnly) {
    EXPECT_FALSE(characterNumbered(1).dressup.logsMoves);
    EXPECT_TRUE(characterNumbered(2).dressup.logsMoves);
    for (const CharacterDef& character : characterTable()) {
        SCOPED_TRACE(character.dressup.className);
        enter(character.number);
        // Two steps from (300, 300) to (320, 340) put the finger at (310, 320) and then at (320,
        // 340), the two lines counted below.
        run("drag 300 300 320 340 2\n");
        json s = state();
        const int expected = character.dressup.logsMoves ? 1 : 0;
        EXPECT_EQ(shell_test::countLog(s, "Moved --->  X : 310.000000  Y : 320.000000"), expected);
        EXPECT_EQ(shell_test::countLog(s, "Moved --->  X : 320.000000  Y : 340.000000"), expected);
        relaunch(shell_test::freshFolder("-dog"));
    }
}

TEST_F(DressupTest, TouchOnNothingWithADressPanelChangesNothing) {
    enter(1);
    press("Dress_Button");
    const json before = state();
    // The second tap lands where the up arrow stands on later pages. On page 1 that arrow is
    // parked, so the page must stay 1.
    run(tapAt(300, 650) + tapAt(kSlotX, 640));
    json s = state();
    EXPECT_EQ(s["audio"]["events"].size(), before["audio"]["events"].size());
    EXPECT_EQ(texture("Dress_Sprite"), "character1_Dress0.png");
    EXPECT_EQ(s["globals"], before["globals"]);
    EXPECT_EQ(s["state"]["Dress_Page"], 1);
}

// The dress state comes back only into a dress-up built from the salon.
struct ReturnCase {
    const char* name;
    // Copied to Level_Maintain before the scene is built: 1 brings the stored numbers back, 0
    // leaves the starting pictures.
    int levelMaintain;
    const char* dress;
    const char* sunglasses;
    const char* background;
};

const ReturnCase kReturns[] = {
    {"FromTheSalon", 1, "character1_Dress5.png", "Hairsalon_Characters_spec3.png",
     "Background7_character_ipad.jpg"},
    {"FromTheBath", 0, "character1_Dress0.png", "Hairsalon_Characters_spec0.png",
     "Background1_character_ipad.jpg"},
};

TEST_F(DressupTest, WornItemsComeBackOnlyFromTheSalon) {
    for (const ReturnCase& r : kReturns) {
        SCOPED_TRACE(r.name);
        session().dress.cat_dressup_dress = 5;
        session().dress.cat_dressup_sunglass = 3;
        session().dress.cat_dressup_background = 7;
        session().Level_Maintain = r.levelMaintain;
        enter(1);
        EXPECT_EQ(texture("Dress_Sprite"), r.dress);
        EXPECT_EQ(texture("Sunglass_Sprite"), r.sunglasses);
        EXPECT_EQ(texture("Background_Sprite"), r.background);
        // Scarf, toy and shoes show their starting pictures in both cases.
        EXPECT_EQ(texture("Scarf_Sprite"), "scaf0_character_ipad.png");
        EXPECT_EQ(texture("Toy_Sprite"), "toy0_character_ipad.png");
        EXPECT_EQ(texture("Shoes_Sprite"), "shoes0_character_ipad.png");
        // Holds for the bath case too, where the sprite shows dress 0 while the state still says
        // 5.
        EXPECT_EQ(global("cat_dressup_dress"), 5) << "building the scene never writes the state";
    }
}

// The dog's scene restores the dog's pictures from the same variables.
TEST_F(DressupTest, DogRestoresItsOwnPicturesFromTheSharedState) {
    session().dress.cat_dressup_dress = 5;
    session().dress.cat_dressup_sunglass = 3;
    // Number 1 still proves a restore, because a dog's scene built with Level_Maintain 0 shows
    // dressup_bg_ipad.png instead.
    session().dress.cat_dressup_background = 1;
    session().Level_Maintain = 1;
    enter(2);
    EXPECT_EQ(texture("Dress_Sprite"), "Hairsalon_character2_dress5.png");
    EXPECT_EQ(texture("Sunglass_Sprite"), "Hairsalon_character2_eyeglasses3.png");
    EXPECT_EQ(texture("Background_Sprite"), "Background1_character_ipad.jpg");
}

}  // namespace
}  // namespace dressup_test
