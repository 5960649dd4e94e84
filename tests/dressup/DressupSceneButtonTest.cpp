// The buttons that leave the dress-up scene: Home and the back key to character selection, the
// salon keeping the make-over flag, the bath clearing it; each for both characters.
#include <string>

#include "makeover/DressState.h"
#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

struct LeaveCase {
    const char* name;
    const char* how;  // a button, or "back" for the back key
    int character;
    const char* scene;
    int levelMaintainAfter;  // the flag was 1 before
};

const LeaveCase kLeaves[] = {
    {"CatHome", "Home_Button", 1, "LevelScreen", 0},
    {"DogBackKey", "back", 2, "LevelScreen", 0},
    {"CatSalon", "Salon_Button", 1, "character1_haircut", 1},
    {"DogSalon", "Salon_Button", 2, "character2_haircut", 1},
    {"CatBath", "Bath_Button", 1, "Character1_bath", 0},
    {"DogBath", "Bath_Button", 2, "Character2_bath", 0},
};

class DressupLeave : public DressupTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(DressupLeave, OpensTheNextSceneOfTheSameCharacter) {
    const LeaveCase& c = GetParam();
    session().Level_Maintain = 1;
    enter(c.character);
    const size_t before = state()["audio"]["events"].size();
    if (std::string(c.how) == "back")
        run("key back\nframes 1\n");
    else
        run(tapOn(c.how) + "frames 1\n");
    json s = state();
    EXPECT_EQ(s["scene"], c.scene);
    EXPECT_EQ(s["globals"]["Level_Maintain"], c.levelMaintainAfter);
    // Leaving plays nothing of the dress-up's own (the salon preloads that sound as it opens),
    // and Home and the back key play nothing at all.
    const bool silent = std::string(c.scene) == "LevelScreen";
    for (size_t i = before; i < s["audio"]["events"].size(); ++i) {
        const json& e = s["audio"]["events"][i];
        if (e["op"] != "play") continue;
        EXPECT_NE(e["file"], "DressUpBtn.mp3");
        EXPECT_FALSE(silent) << e;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, DressupLeave, testing::ValuesIn(kLeaves),
                         [](const auto& info) { return std::string(info.param.name); });

// The sound and share buttons exist but are parked out of reach.
TEST_F(DressupTest, SoundAndShareButtonsAreParkedOutOfReach) {
    enter(1);
    for (const char* name : {"Sound_Button", "Share_Button"}) {
        const json n = node(name);
        EXPECT_GE(n["world"][0].get<double>(), 1e7) << name;
        EXPECT_GE(n["world"][1].get<double>(), 1e7) << name;
    }
    EXPECT_EQ(texture("Sound_Button"), "dressup_sound_ipad.png");
    EXPECT_TRUE(at(node("Salon_Button"), 450, 350));
    EXPECT_TRUE(at(node("Bath_Button"), 320, 350));
    EXPECT_TRUE(at(node("Home_Button"), -450, 330));
}

// Dress 5 and a hat, then the salon and back: the dress is worn again and the hats are gone.
// Then the bath and a dress-up from it: the starting items.
TEST_F(DressupTest, DressSurvivesTheSalonButNotTheBath) {
    enter(1);
    press("Dress_Button");
    run(tapSlot(4));
    press("Hat_Button");
    run(tapSlot(2));
    ASSERT_EQ(placedHats(state()).size(), 1u);
    run(tapOn("Salon_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "character1_haircut");
    // What the salon's dress-up button does.
    session().Level_Maintain = 1;
    enter(1);
    EXPECT_EQ(texture("Dress_Sprite"), "character1_Dress5.png");
    EXPECT_TRUE(placedHats(state()).empty());
    EXPECT_EQ(stateOf("Hat_Count"), 0);

    run(tapOn("Bath_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "Character1_bath");
    EXPECT_EQ(global("Level_Maintain"), 0);
    enter(1);
    EXPECT_EQ(texture("Dress_Sprite"), "character1_Dress0.png");
    EXPECT_EQ(texture("Sunglass_Sprite"), "Hairsalon_Characters_spec0.png");
    EXPECT_EQ(texture("Background_Sprite"), "Background1_character_ipad.jpg");
}

}  // namespace
}  // namespace dressup_test
