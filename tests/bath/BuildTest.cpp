// A fresh bath of each character: what is shown, where, on which layer, and the state; the
// fresh make-over; the scene buttons and the back key.
#include "BathTest.h"
#include "makeover/DressState.h"
#include "makeover/HairModel.h"
#include "platform/ProcessGlobals.h"

namespace bath_test {
namespace {

// Walks to the bath through the selection screen, then compares the scene's JSON state with fixed
// expectations. The looks that differ between the two characters come from a table, while layers
// and buttons are the same list for each character number. The later tests leave the bath again
// and look at the scene that follows, planting values in the session or the globals to see what
// survives. Order matters there: hair values are planted after entering, because building a bath
// resets them, and the sound switch is set before entering.
struct Look {
    int character;
    const char* className;
    // Picture at build time; two frames later the reaction has replaced it with normalFrame.
    const char* face;
    Spot facePosition;
    const char* body;
    Spot bodyPosition;
    // One picture for both wash overlays, which also share creamPosition with the cream picture.
    const char* overlay;
    const char* cream;
    Spot creamPosition;
    Spot nose;
    const char* normalFrame;
};

// The design's looks of the cat's and the dog's bath.
const Look kLooks[] = {
    {1,
     "Character1_bath",
     "Bathroom_Characters_1_I_pad_0005_sad(1).png",
     {592, 480},
     "Bathroom_Characters_1_body.png",
     {592, 180},
     "character1_mask3.png",
     "character1_mask4.png",
     {591, 480},
     {605, 450},
     "Bathroom_Characters_1_I_pad_0006_normal.png"},
    {2,
     "Character2_bath",
     "Bathroom_Characters_2_sad_1.png",
     {592, 450},
     "bathroom_character_3_body.png",
     {592, 145},
     "character2_mask1.png",
     "character2_mask3.png",
     {588, 446},
     {605, 395},
     "Bathroom_Characters_2_normal.png"},
};

// Gives a Spot the [x, y] form of a node's "world" entry. The comparison is exact, which works
// because the table holds whole numbers, such as {592, 480}.
json point(Spot p) {
    return json::array({p.x, p.y});
}

// The parameter is a whole Look, not a character number as in EachBath, so the test enters the
// bath itself instead of leaving it to SetUp.
class BathLooks : public BathTest, public testing::WithParamInterface<Look> {};

TEST_P(BathLooks, FreshBuildShowsTheCharacterAndNoTool) {
    const Look& look = GetParam();
    enterBath(look.character);
    // This snapshot is taken before the two extra frames below. The later checks on s, including
    // the flags and sound ids, therefore describe the bath as it was on entry.
    const json s = state();
    // The screen report must be the last platform call but one, so an extra call after it would
    // fail here too. For the cat the argument is "Fangcoif_Character1_bath".
    EXPECT_EQ(
        s["platform"][s["platform"].size() - 2],
        json({{"method", "sendScreen"}, {"args", {std::string("Fangcoif_") + look.className}}}));
    // The face picture of the build is shown until the normal reaction's first frame.
    EXPECT_EQ(world("Face_Sprite"), point(look.facePosition));
    EXPECT_EQ(texture("Body_Sprite"), look.body);
    EXPECT_EQ(world("Body_Sprite"), point(look.bodyPosition));
    for (const char* overlay : {"Wash_Overlay1", "Wash_Overlay2"}) {
        EXPECT_EQ(texture(overlay), look.overlay);
        EXPECT_EQ(world(overlay), point(look.creamPosition));
        EXPECT_EQ(opacity(overlay), 255);
    }
    EXPECT_EQ(texture("Cream_Picture"), look.cream);
    EXPECT_EQ(world("Cream_Picture"), point(look.creamPosition));
    EXPECT_EQ(world("Nose_Drop"), point(look.nose));
    // Lets the normal reaction put up its first frame. The play count of 1 then shows that the
    // sound did not start again with the frames.
    run("frames 2\n");
    EXPECT_EQ(texture("Face_Sprite"), look.normalFrame);
    EXPECT_EQ(plays("Normal_cat.mp3"), 1);

    // The build hides things in different ways, and each check reads the matching property: scale
    // 0 for the drops, opacity 0 for the foam, the visible flag for the water, and a far-off
    // position for the tools.
    for (const char* name : {"Nose_Drop", "Drop_Sprite"}) {
        EXPECT_EQ(node(name)["scale_x"], 0.0) << name;
        EXPECT_EQ(node(name)["scale_y"], 0.0) << name;
    }
    for (int i = 0; i < 7; ++i) EXPECT_EQ(opacity("Foam_Sprite[" + std::to_string(i) + "]"), 0);
    EXPECT_EQ(node("Water_Sprite")["visible"], false);
    for (const char* parked : {"Bottle_Sprite", "Hand_Sprite", "Towel_Sprite", "Tissue_Sprite"})
        EXPECT_EQ(world(parked), json::array({10000.0, 10000.0})) << parked;
    // Here just x is checked, so the button may be parked at any height.
    EXPECT_GE(world("Sound_Button")[0].get<double>(), 10000.0);
    for (const char* shown : {"Valve_Sprite", "Bubble1_Sprite", "Bubble2_Sprite", "Face_Sprite",
                              "Body_Sprite", "Hair_Sprite"}) {
        const json n = node(shown);
        // The design is 1024 points wide, so a node parked at 10000 fails this check even when it
        // is visible and opaque.
        EXPECT_TRUE(n["visible"] && n["opacity"] == 255 && n["world"][0] < 1024) << shown;
    }

    const json st = s["state"];
    for (const char* zero : {"Cream1_Applied", "Cream2_Applied", "Cream1_Washed", "Cream2_Washed",
                             "Active_Cream", "Drawing_On", "Shower_On", "Shampoo_State", "Towel_On",
                             "Towel_Rubs", "Hand_On", "Tissue_On", "Happy_Once", "Blow_Once"})
        EXPECT_EQ(st[zero], 0) << zero;
    // Kept out of the list above because it starts at 1, not 0.
    EXPECT_EQ(st["Pour_Count"], 1);
    // The normal reaction's id replaced the first; the others are the starting ids.
    json normalId;
    // Keeps the id of the last matching play. With no such play normalId stays null, and the
    // comparison with the id in slot 0 fails.
    for (const json& e : s["audio"]["events"])
        if (e["op"] == "play" && e["file"] == "Normal_cat.mp3") normalId = e["id"];
    EXPECT_EQ(st["Sound_Id"][0], normalId);
    // Copies the slots after the first into an array of their own. Comparing whole arrays also
    // fixes the length: six slots in all.
    EXPECT_EQ(json(std::vector<json>(st["Sound_Id"].begin() + 1, st["Sound_Id"].end())),
              json::array({1001, 1002, 1003, 1004, 1005}));
}

// The class name serves as the test's name suffix; GoogleTest accepts just letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(CatAndDog, BathLooks, testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.className); });

TEST_P(EachBath, LayersAndDrawingOrderOfTheBuild) {
    const json s = state();
    std::vector<std::string> order;
    // Takes the nodes without a parent, in the order the state lists them. The buttons have
    // Bath_Menu as parent and are gathered separately below.
    for (const json& n : s["nodes"])
        if (n["parent"] == "" && n["kind"] != "layer") order.push_back(n["name"]);
    const std::vector<std::string> expected = {
        "Brush_Sprite",   "Background_Sprite", "Cream_Picture",  "Scratch_Texture",
        "Body_Sprite",    "Face_Sprite",       "Wash_Overlay1",  "Wash_Overlay2",
        "Hair_Sprite",    "Bottle_Sprite",     "Drop_Sprite",    "Bubble1_Sprite",
        "Bubble2_Sprite", "Foam_Sprite[0]",    "Foam_Sprite[1]", "Foam_Sprite[2]",
        "Foam_Sprite[3]", "Foam_Sprite[4]",    "Foam_Sprite[5]", "Foam_Sprite[6]",
        "Bath_Menu",      "Hand_Sprite",       "Towel_Sprite",   "Nose_Drop",
        "Tissue_Sprite",  "Valve_Sprite",      "Water_Sprite"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(node("Scratch_Texture")["kind"], "render_texture");
    // The stamp tests in CreamTest.cpp turn design points into pixels of a 1024 x 768 picture, so
    // they depend on this size.
    EXPECT_EQ(node("Scratch_Texture")["width"], 1024.0);
    EXPECT_EQ(node("Scratch_Texture")["height"], 768.0);
    EXPECT_EQ(node("Brush_Sprite")["z"], -1);
    EXPECT_EQ(node("Bath_Menu")["z"], 10);
    std::vector<std::string> buttons;
    for (const json& n : s["nodes"])
        if (n["parent"] == "Bath_Menu") buttons.push_back(n["name"]);
    // The extra parentheses are needed: without them the preprocessor would split the braced list
    // at its commas into several macro arguments.
    EXPECT_EQ(buttons, (std::vector<std::string>{"Home_Button", "Sound_Button", "Salon_Button",
                                                 "Dressup_Button", "Shower_Button",
                                                 "Shampoo_Button", "Towel_Button", "Cream1_Button",
                                                 "Cream2_Button", "Tissue_Button"}));
}

INSTANTIATE_TEST_SUITE_P(Characters, EachBath, testing::ValuesIn(shell_test::characterNumbers()),
                         shell_test::characterTestName);

class BathBuild : public BathTest {};

TEST_F(BathBuild, EveryBathStartsAFreshMakeOver) {
    enterBath(1);
    // A make-over as the salon and the dress-up scene leave it.
    for (int i = 0; i < kHairStrands; ++i) {
        // Each planted value differs from the one expected after the reset, so a field left
        // untouched shows up: colour 7 must become 0, and scale 0.5 must become 1.
        session().hair.Character_HairStyle[i] = 1;
        session().hair.Character_HairColor[i] = 7;
        session().hair.Character_HairRotate[i] = 30;
        session().hair.Character_HairScaleX[i] = 0.5f;
        session().hair.Character_HairScaleY[i] = 0.25f;
    }
    session().dress.cat_dressup_dress = 4;
    session().dress.cat_dressup_sunglass = 3;
    session().dress.cat_dressup_background = 9;
    // Goes back and enters the other character's bath without a relaunch, so the planted session
    // is still in place when the second bath is built.
    run("key back\nframes 1\n");
    run(tapOn("Left_Character") + "frames 1\n");
    ASSERT_EQ(scene(), "Character2_bath");
    const json g = state()["globals"];
    for (int i = 0; i < kHairStrands; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g["Character_HairStyle"][i], 0);
        EXPECT_EQ(g["Character_HairColor"][i], 0);
        EXPECT_EQ(g["Character_HairRotate"][i], 0.0);
        EXPECT_EQ(g["Character_HairScaleX"][i], 1.0);
        EXPECT_EQ(g["Character_HairScaleY"][i], 1.0);
    }
    // The background goes from 9 back to 1, while the dress fields below go to 0.
    EXPECT_EQ(g["cat_dressup_background"], 1);
    for (const char* worn : {"cat_dressup_dress", "cat_dressup_sunglass", "cat_dressup_toy",
                             "cat_dressup_scaf", "cat_dressup_shoes"})
        EXPECT_EQ(g[worn], 0) << worn;
}

TEST_F(BathBuild, HomeAndBackLeadToCharacterSelection) {
    // The loop variable is a std::string, so that == compares text and "_" + way joins strings.
    for (const std::string way : {"home", "back"}) {
        SCOPED_TRACE(way);
        relaunch(shell_test::freshFolder("_" + way));
        enterBath(2);
        // Counted after entering, because taps on the way may click as well. If n clicks were
        // heard so far, home must give n + 1 and the back key still n.
        const int clicks = plays("BtnpressSound.mp3");
        run(way == "home" ? tap(kHome) + "frames 1\n" : "key back\nframes 1\n");
        EXPECT_EQ(scene(), "LevelScreen");
        EXPECT_EQ(plays("BtnpressSound.mp3"), clicks + (way == "home" ? 1 : 0));
    }
}

TEST_F(BathBuild, SalonAndDressupButtonsOpenTheSameCharactersScenes) {
    struct Case {
        int character;
        Spot button;
        const char* next;
    };
    const Case cases[] = {{1, kSalon, "character1_haircut"},
                          {1, kDressup, "character1_dressup"},
                          {2, kSalon, "character2_haircut"},
                          {2, kDressup, "character2_dressup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        // A tap leaves the bath, so each case starts again from a new launch in a folder of its
        // own.
        relaunch(shell_test::freshFolder(std::string("_") + c.next));
        enterBath(c.character);
        // With the flag still set when the next scene is built, it shows the hair model: a
        // curly strand tells that the flag was cleared only afterwards.
        session().Level_Maintain = 1;
        // Must follow enterBath, which sets the style back to 0; planted earlier, the curl would
        // be gone before the button is tapped.
        session().hair.Character_HairStyle[0] = 1;
        run(tap(c.button) + "frames 1\n");
        EXPECT_EQ(scene(), c.next);
        EXPECT_EQ(session().Level_Maintain, 0);
        EXPECT_EQ(texture("Long_Strand[0]"), "cat_CurltHair_ipad.png");
    }
}

TEST_F(BathBuild, TheSoundButtonShowsTheSwitch) {
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        relaunch(shell_test::freshFolder("_" + std::to_string(on)));
        // Set before the bath is entered, since the test looks at the picture the button has on
        // arrival and never taps it.
        sound_On_Off = on;
        enterBath(1);
        EXPECT_EQ(texture("Sound_Button"), on ? "soundon_bath_ipad.png" : "soundoff_bath_ipad.png");
    }
}

}  // namespace
}  // namespace bath_test
