// The salon as it opens: its pictures in their order, fresh hair, the comb selected, and what
// differs between the cat's salon and the dog's.
#include <algorithm>

#include "SalonTest.h"
#include "makeover/HairModel.h"

namespace salon_test {
namespace {

// What differs between the two salons, one row for each character. The positions are compared
// exactly with the reported state, so they need values a float holds without rounding, as 312 or
// 494 do.
struct CharacterCase {
    int character;
    const char* className;
    float dressupX;
    const char* body;
    float bodyX, bodyY;
    const char* face;
    const char* bath;
    const char* dressup;
};

const CharacterCase kCharacters[] = {
    {1, "character1_haircut", 312, "Hairsalon_Characters_body1.png", 494, 10,
     "Hairsalon_Characters_happy1.png", "Character1_bath", "character1_dressup"},
    {2, "character2_haircut", 712, "Hairsalon_character2_body.png", 510, 70,
     "Hairsalon_character2_happy2.png", "Character2_bath", "character2_dressup"},
};

// SalonTest is already a fixture, so the parameter is mixed in through WithParamInterface; the
// TEST_P cases then use the same helpers as the plain TEST_F ones.
class SalonCharacters : public SalonTest, public testing::WithParamInterface<CharacterCase> {};

TEST_P(SalonCharacters, OpenWithTheirOwnPicturesNamesAndButtons) {
    const CharacterCase& c = GetParam();
    openSalon(c.character);
    const json s = state();
    EXPECT_EQ(s["scene"], c.className);
    // The count comes first because the loop below checks only the calls it finds: with no
    // sendScreen call it would pass without comparing anything.
    EXPECT_EQ(shell_test::countCalls(s, "sendScreen"), 1);
    for (const json& call : s["platform"]) {
        if (call["method"] == "sendScreen") {
            EXPECT_EQ(call["args"], json::array({std::string("Fangcoif_") + c.className}));
        }
    }
    EXPECT_EQ(shell_test::countCalls(s, "mainScreenFalse"), 1);

    const json dressup = node("Dressup_Button");
    EXPECT_EQ(dressup["world"][0], c.dressupX);
    EXPECT_EQ(dressup["world"][1], 714.0);
    // 1.15 has no exact binary form, so the scale is read back as a float and compared with a
    // tolerance, unlike the whole-number positions.
    EXPECT_FLOAT_EQ(dressup["scale_x"].get<float>(), 1.15f);
    const json bath = node("Bath_Button");
    EXPECT_EQ(bath["world"], json::array({832.0, 714.0}));
    EXPECT_FLOAT_EQ(bath["scale_y"].get<float>(), 1.15f);
    EXPECT_EQ(node("Home_Button")["world"], json::array({52.0, 714.0}));
    // Only a lower bound on x: the button has to be parked far to the right of the others,
    // wherever exactly that is.
    EXPECT_GE(node("Sound_Button")["world"][0].get<double>(), 10000.0);
    EXPECT_EQ(node("Button_Menu")["z"], 5);

    const json body = node("Body_Sprite");
    EXPECT_EQ(body["texture"], c.body);
    EXPECT_EQ(body["world"], json::array({c.bodyX, c.bodyY}));
    const json face = node("Face_Sprite");
    EXPECT_EQ(face["world"], json::array({512.0, 330.0}));
    EXPECT_EQ(face["actions"], 1);  // the normal loop

    // A tap on either button leaves the salon, so it is opened again before the second one is
    // tried.
    run(tapOn("Bath_Button") + "frames 1\n");
    EXPECT_EQ(scene(), c.bath);
    openSalon(c.character);
    run(tapOn("Dressup_Button") + "frames 1\n");
    EXPECT_EQ(scene(), c.dressup);
}

// The class name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CatAndDog, SalonCharacters, testing::ValuesIn(kCharacters),
                         [](const auto& info) { return std::string(info.param.className); });

TEST_F(SalonTest, FreshHairStandsOnItsRootsInCreationOrderWithTheCombSelected) {
    openSalon();
    const json s = state();
    // Every stub is drawn beneath every long strand, both in the creation order.
    std::vector<std::string> drawn;
    // Walks the nodes in the order the state lists them and keeps that order; rfind with position
    // 0 matches only names that start with the prefix.
    for (const json& n : s["nodes"]) {
        const std::string name = n["name"];
        if (name.rfind("Short_Strand[", 0) == 0 || name.rfind("Long_Strand[", 0) == 0)
            drawn.push_back(name);
    }
    // Must stop the test on a mismatch: the loop below reads up to drawn[95 + 94], which is index
    // 189.
    ASSERT_EQ(drawn.size(), 190u);
    for (int n = 0; n < 95; ++n) {
        // n is the place in the creation order and i the strand's own index. For n = 0 the stub is
        // expected at drawn[0] and the long strand of the same index at drawn[95].
        const int i = strandCreationOrder()[n];
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[n], indexed("Short_Strand", i));
        EXPECT_EQ(drawn[95 + n], indexed("Long_Strand", i));
        const json* longStrand = shell_test::findNode(s, indexed("Long_Strand", i));
        const json* stub = shell_test::findNode(s, indexed("Short_Strand", i));
        // Both pointers are dereferenced below, so a missing node has to end the test here.
        ASSERT_TRUE(longStrand && stub);
        // The roots are those of character 1, so this relies on openSalon() without an argument
        // opening that character's salon.
        const eng::Vec2 at = hairRoot(characterNumbered(1).hair, i);
        const json root = json::array({at.x, at.y});
        EXPECT_EQ((*longStrand)["world"], root);
        EXPECT_EQ((*stub)["world"], root);
        EXPECT_EQ((*longStrand)["texture"], "cat_hair_ipad.png");
        EXPECT_EQ((*stub)["texture"], "cat_shorthair_ipad.png");
        // Anchored at the middle of its bottom edge, so the world position compared above is the
        // point where the strand meets its root.
        EXPECT_EQ((*longStrand)["anchor"], json::array({0.5, 0.0}));
        EXPECT_EQ((*longStrand)["rotation"], 0.0);
        EXPECT_EQ((*longStrand)["scale_y"], 1.0);
    }
    const json st = s["state"];
    EXPECT_EQ(st["Tool_Selected"], json::array({1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(st["Color_Selected"], json(std::vector<int>(18, 0)));
    EXPECT_EQ(st["Strand_Angle"], json(std::vector<double>(95, 0.0)));
    EXPECT_EQ(st["Strand_Style"], json(std::vector<int>(95, 0)));
    for (const char* flag : {"Happy_Once", "Sad_Once", "Blow_Once", "Weird_Once"})
        EXPECT_EQ(st[flag], 0) << flag;
    // Only the normal voice has been played; the other slots hold their starting ids.
    for (int slot = 1; slot < 11; ++slot) EXPECT_EQ(st["Sound_Id"][slot], 1000 + slot);

    // The comb bounces, nothing else does.
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(node(indexed("Tool_Icon", t))["actions"], t == tool("Comb") ? 1 : 0) << t;
    EXPECT_EQ(node("Color_Swatch[4]")["world"], json::array({950.0, 540.0}));
    EXPECT_EQ(node("Color_Swatch[17]")["world"], json::array({1000.0, 75.0}));
    EXPECT_EQ(node("Tool_Icon[1]")["world"], json::array({71.0, 540.0}));
    for (const char* hidden : {"Brush_Dot", "Blower_Dot", "Head_Area"})
        EXPECT_FALSE(node(hidden)["visible"].get<bool>()) << hidden;
    EXPECT_EQ(node("Brush_Dot")["world"], json::array({10000.0, 10000.0}));
    EXPECT_EQ(node("Star_Sprite")["world"], json::array({10000.0, 10000.0}));
    EXPECT_EQ(node("Star_Sprite")["z"], 1);

    std::vector<std::string> preloads;
    for (const json& e : s["audio"]["events"])
        if (e["op"] == "preload") preloads.push_back(e["file"]);
    const std::vector<std::string> expected{
        "Normal_cat.mp3", "Happy_cat.mp3", "Sad_cat.mp3",    "Blow_cat.mp3", "Wierd_cat.mp3",
        "HairDryer.m4a",  "Scissor.m4a",   "DressUpBtn.mp3", "CSC.m4a",      "sprey.m4a"};
    // Comparing whole vectors also fixes the order and the count: a file preloaded twice fails as
    // surely as a missing one.
    EXPECT_EQ(preloads, expected);
}

// Each way out is tried from a freshly opened salon, the button from the default one and the key
// from character 2's.
TEST_F(SalonTest, HomeButtonAndBackKeyLeadToCharacterSelection) {
    openSalon();
    run(tapOn("Home_Button") + "frames 1\n");
    EXPECT_EQ(scene(), "LevelScreen");
    openSalon(2);
    run("key back\nframes 1\n");
    EXPECT_EQ(scene(), "LevelScreen");
}

}  // namespace
}  // namespace salon_test
