// The dress-up scene as it is built: what stands where, what is worn, what is parked, which
// category is open, and what differs between the cat's scene and the dog's.
#include <string>
#include <vector>

#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

// Everything that differs between the two characters' scenes.
struct CharacterCase {
    int character;
    // Serves twice: as the suffix of the test's name, and after "Fangcoif_" as the screen name the
    // scene must report to the platform.
    const char* className;
    const char* background;
    const char* characterPicture;
    float characterY;
    // The number in each name is the number the file carries, not the slot: Dress_Thumb[0] shows
    // dress 1, while Sunglass_Thumb[0] shows glasses 0.
    const char* dressThumb1;
    const char* sunglassThumb0;
    const char* dress0;
    float dressY;
    const char* sunglass0;
    float sunglassX, sunglassY;
};

// In both rows the starting dress has the character's own y, 200 or 230, so a character that is
// moved needs its dress moved with it.
const CharacterCase kCharacters[] = {
    {1, "character1_dressup", "Background1_character_ipad.jpg", "Happy_Characters_1.png", 200,
     "button_Hairsalon_Characters1_top1.png", "button_Hairsalon_Characters1_glasses0.png",
     "character1_Dress0.png", 200, "Hairsalon_Characters_spec0.png", 515, 360},
    {2, "character2_dressup", "dressup_bg_ipad.png", "dressup_character_full.png", 230,
     "button_hairsalon_char2_dress1.png", "button_hairsalon_char2_sunglasses0.png",
     "Hairsalon_character2_dress0.png", 230, "Hairsalon_character2_eyeglasses0.png", 516, 326},
};

class DressupBuild : public DressupTest, public testing::WithParamInterface<CharacterCase> {};

TEST_P(DressupBuild, OpensOnTheFirstHatPageWithTheStartingItems) {
    const CharacterCase& c = GetParam();
    enter(c.character);
    json s = state();

    // A closed category still yields five entries, each -1, so the loop below proves that none of
    // its thumbnails stands in a slot.
    EXPECT_EQ(shownThumbs(s, "Hat_Thumb"), page(1));
    for (const char* other : {"Dress_Thumb", "Sunglass_Thumb", "Background_Thumb"})
        EXPECT_EQ(shownThumbs(s, other), std::vector<int>(5, -1)) << other;
    // Page 1 has a page after it and none before, so only the down arrow is in place. Controls out
    // of use are moved to kParked on both axes.
    EXPECT_TRUE(at(node("Down_Arrow"), kDownArrow[0], kDownArrow[1]));
    EXPECT_TRUE(at(node("Up_Arrow"), kParked, kParked));
    for (const char* control :
         {"Hat_Control_Back", "Hat_Delete", "Hat_Rotate_Left", "Hat_Rotate_Right"})
        EXPECT_TRUE(at(node(control), kParked, kParked)) << control;

    // The open category's button is the one with a running action, which shows the player where
    // they are.
    EXPECT_EQ(node("Hat_Button")["actions"], 1);
    for (const char* other : {"Dress_Button", "Sunglass_Button", "Background_Button"})
        EXPECT_EQ(node(other)["actions"], 0) << other;
    const json& st = s["state"];
    EXPECT_EQ(st["Hat_Open"], 1);
    EXPECT_EQ(st["Hat_Page"], 1);
    // Pages count from 1, so page 0 belongs to a closed category. Tag 0 means no hat, which works
    // because placed hats are tagged from 1000.
    for (const char* flag :
         {"Dress_Open", "Dress_Page", "Sunglass_Open", "Sunglass_Page", "Background_Open",
          "Background_Page", "Hat_Count", "Dragged_Tag", "Selected_Tag"})
        EXPECT_EQ(st[flag], 0) << flag;

    EXPECT_EQ(texture("Background_Sprite"), c.background);
    EXPECT_TRUE(at(node("Background_Sprite"), 512, 384));
    EXPECT_EQ(texture("Character_Sprite"), c.characterPicture);
    EXPECT_TRUE(at(node("Character_Sprite"), 517, c.characterY));
    EXPECT_EQ(texture("Dress_Sprite"), c.dress0);
    EXPECT_TRUE(at(node("Dress_Sprite"), 517, c.dressY));
    EXPECT_EQ(texture("Sunglass_Sprite"), c.sunglass0);
    EXPECT_TRUE(at(node("Sunglass_Sprite"), c.sunglassX, c.sunglassY));
    EXPECT_EQ(texture("Dress_Thumb[0]"), c.dressThumb1);
    EXPECT_EQ(texture("Sunglass_Thumb[0]"), c.sunglassThumb0);
    // Hat pictures are numbered from 0 and backgrounds from 1: index 7 shows hairband7, but index
    // 14 shows Background15.
    EXPECT_EQ(texture("Hat_Thumb[7]"), "hairband7_pannel_ipad.png");
    EXPECT_EQ(node("Hat_Thumb[7]")["tag"], 7);
    EXPECT_EQ(texture("Background_Thumb[14]"), "Background15_pannel_ipad.png");
    EXPECT_TRUE(placedHats(s).empty());

    EXPECT_EQ(shell_test::countCalls(s, "mainScreenFalse"), 1);
    bool reported = false;
    // The method is compared first, so the arguments of other calls, which may have none, are not
    // read.
    for (const json& call : s["platform"])
        if (call["method"] == "sendScreen" &&
            call["args"][0] == std::string("Fangcoif_") + c.className)
            reported = true;
    EXPECT_TRUE(reported) << "screen name of " << c.className;
    bool preloaded = false;
    for (const json& e : s["audio"]["events"])
        if (e["op"] == "preload" && e["file"] == "DressUpBtn.mp3") preloaded = true;
    EXPECT_TRUE(preloaded);
}

// The class name becomes the test's suffix, so it must differ from row to row and hold only
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(BothCharacters, DressupBuild, testing::ValuesIn(kCharacters),
                         [](const auto& info) { return std::string(info.param.className); });

// Drawing order: the hair lies over the character and under the dress and everything worn;
// the top buttons are over every picture, hats included.
TEST_F(DressupTest, HairLiesBetweenTheCharacterAndTheDress) {
    enter(1);
    // Places one hat, without which the lookups of Placed_Hat below would find no node.
    run(tapSlot(1));
    json s = state();
    // Gives a node's place in the state's list, which the test reads as drawing order: a lower
    // index is drawn earlier and so lies underneath. The first node of that name counts.
    auto index = [&](const std::string& name) {
        const json& nodes = s["nodes"];
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i]["name"] == name) return static_cast<int>(i);
        // The failure has to be recorded here, because the -1 returned next would satisfy a
        // comparison that expects this node to come first.
        ADD_FAILURE() << "no node " << name;
        return -1;
    };
    const int character = index("Character_Sprite");
    const int dress = index("Dress_Sprite");
    for (int strand : {0, 86, 94})
        for (const char* kind : {"Short_Strand", "Long_Strand"}) {
            // Builds names such as "Short_Strand[86]". Both pictures of a strand must come after
            // the character and before the dress.
            const int i = index(std::string(kind) + "[" + std::to_string(strand) + "]");
            EXPECT_LT(character, i) << kind << strand;
            EXPECT_LT(i, dress) << kind << strand;
        }
    EXPECT_LT(index("Short_Strand[85]"), index("Long_Strand[86]"));
    EXPECT_LT(index("Base_Sprite"), character);
    EXPECT_LT(index("Panel_Sprite"), index("Hat_Thumb[0]"));
    EXPECT_LT(dress, index("Sunglass_Sprite"));
    EXPECT_LT(index("Shoes_Sprite"), index("Placed_Hat"));
    EXPECT_LT(index("Placed_Hat"), index("Home_Button"));
    // Placed hats are added while the scene runs and have z 0, so the menu's z of 100 keeps it
    // above them however late they come.
    EXPECT_EQ(node("Top_Menu")["z"], 100);
    EXPECT_EQ(node("Slot_Backdrop[3]")["texture"], "dressup_btn_ipad.png");
    EXPECT_TRUE(at(node("Slot_Backdrop[3]"), 102, 80));
}

}  // namespace
}  // namespace dressup_test
