// The make-over carried between the salon and the dress-up scene: hair cut and dyed in the
// salon is worn in the dress-up, the dress chosen there comes back after another salon visit,
// and the salon shows the same hair again.
#include <string>

#include "scenebase/PictureNames.h"
#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

class DressupFromSalon : public DressupTest, public testing::WithParamInterface<int> {};

TEST_P(DressupFromSalon, HairAndDressGoBackAndForth) {
    const int character = GetParam();
    const CharacterDef& row = characterNumbered(character);
    const std::string salon = row.salon.className;
    const std::string dressup = row.dressup.className;
    const std::string dress5 = numberedName(row.dressup.dressPicture, 5);
    goToScene(SceneKind::Salon, character);
    run("frames 1\n");
    ASSERT_EQ(scene(), salon);

    // Scissors across the top of the hair, then colour 4 over its left side.
    run(tapOn("Tool_Icon[2]") + "drag 330 640 700 640 12\nframes 5\n");
    run(tapOn("Color_Swatch[3]") + "drag 340 420 420 520 8\nframes 5\n");
    const json cut = strands(state());
    int cutShort = 0, dyed = 0;
    for (const json& s : cut) {
        cutShort += s[4].get<float>() < 1.0f;
        dyed += s[1] == "Character_Hair4_ipad.png";
    }
    ASSERT_GT(cutShort, 0) << "the scissors cut nothing";
    ASSERT_GT(dyed, 0) << "the colour dyed nothing";

    run(tapOn("Dressup_Button") + "frames 1\n");
    ASSERT_EQ(scene(), dressup);
    EXPECT_EQ(global("Level_Maintain"), 1);
    EXPECT_EQ(strands(state()), cut);

    press("Dress_Button");
    run(tapSlot(4));
    press("Hat_Button");
    run(tapSlot(3));
    run(tapOn("Salon_Button") + "frames 1\n");
    ASSERT_EQ(scene(), salon);
    EXPECT_EQ(global("Level_Maintain"), 1);
    EXPECT_EQ(strands(state()), cut);

    run(tapOn("Dressup_Button") + "frames 1\n");
    ASSERT_EQ(scene(), dressup);
    EXPECT_EQ(strands(state()), cut);
    EXPECT_EQ(texture("Dress_Sprite"), dress5);
    EXPECT_EQ(global("cat_dressup_dress"), 5);
    EXPECT_TRUE(placedHats(state()).empty()) << "hats are not remembered";
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, DressupFromSalon,
                         testing::ValuesIn(shell_test::characterNumbers()),
                         shell_test::characterTestName);

}  // namespace
}  // namespace dressup_test
