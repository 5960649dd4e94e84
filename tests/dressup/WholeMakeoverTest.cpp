// The whole make-over in one play: character selection, the bath with every tool, the salon
// with every tool and colour, the dress-up with every category, back to the salon and again to
// the dress-up, Home to character selection; then the other character starts fresh.
#include <sstream>
#include <string>
#include <vector>

#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

// The hair model of a dump as strands would show it: long strand i has the model's rotation
// and scales.
void expectModelIsTheStrands(const json& state) {
    const json& g = state["globals"];
    for (int i = 0; i < 95; ++i) {
        const json* n = shell_test::findNode(state, "Long_Strand[" + std::to_string(i) + "]");
        ASSERT_NE(n, nullptr);
        EXPECT_FLOAT_EQ((*n)["rotation"].get<float>(), g["Character_HairRotate"][i].get<float>())
            << i;
        EXPECT_FLOAT_EQ((*n)["scale_y"].get<float>(), g["Character_HairScaleY"][i].get<float>())
            << i;
    }
}

const char* const kBathTools =
    // Shower on and off.
    "tap 230 481\nwait 0.6\ntap 230 481\nframes 1\n"
    // Shampoo: three pours, then the foam hand over the crown.
    "tap 57 334\nwait 0.6\n"
    "touch began 300 150\ntouch moved 592 599\ntouch ended 592 599\nframes 1\n"
    "touch began 592 599\ntouch ended 592 599\nwait 1\n"
    "touch began 300 150\ntouch moved 592 599\ntouch ended 592 599\nframes 1\n"
    "touch began 592 599\ntouch ended 592 599\nwait 1\n"
    "drag 560 640 630 680 20\n"
    // Towel, both creams and the tissue rubbed over the character.
    "tap 57 114\nwait 0.6\ndrag 450 350 600 500 20\n"
    "tap 967 534\nwait 0.6\ndrag 450 350 600 450 12\n"
    "tap 967 334\nwait 0.6\ndrag 600 350 450 450 12\n"
    "tap 967 114\nwait 0.6\ndrag 450 350 600 450 12\n";

// Scissors, oil and straightener over parts of the hair, then every colour, then the comb and
// the dryer, which turn the strands away from where the others work, and the roller.
std::string salonWithEveryToolAndColour() {
    std::string script;
    const std::pair<int, const char*> strokes[] = {{2, "drag 330 660 700 660 12\n"},
                                                   {3, "drag 600 560 640 600 6\n"},

                                                   {5, "drag 380 460 400 520 6\n"}};
    for (const auto& [tool, stroke] : strokes)
        script += "TOOL " + std::to_string(tool) + "\n" + stroke + "frames 5\n";
    for (int k = 0; k < 18; ++k) {
        const int x = 360 + 16 * k;
        script += "SWATCH " + std::to_string(k) + "\ndrag " + std::to_string(x) + " 600 " +
                  std::to_string(x + 8) + " 610 2\nframes 2\n";
    }
    script += "TOOL 0\ndrag 360 560 300 500 6\nframes 5\n";
    script += "TOOL 1\ndrag 420 620 520 620 6\nframes 30\n";
    // The roller last, where the dried strands hang now, so that some stay curled.
    script += "TOOL 4\ndrag 600 300 680 250 6\ndrag 360 300 440 250 6\nframes 5\n";
    return script;
}

class WholeMakeover : public DressupTest {
  protected:
    // Runs a script in which "TOOL n" and "SWATCH n" tap that node of the running salon.
    void play(const std::string& script) {
        std::istringstream in(script);
        std::string line, chunk;
        while (std::getline(in, line)) {
            const bool tool = line.rfind("TOOL ", 0) == 0;
            if (tool || line.rfind("SWATCH ", 0) == 0) {
                run(chunk);
                chunk.clear();
                const std::string n = line.substr(line.find(' ') + 1);
                run(tapOn((tool ? "Tool_Icon[" : "Color_Swatch[") + n + "]"));
            } else {
                chunk += line + "\n";
            }
        }
        run(chunk);
    }
};

TEST_F(WholeMakeover, SelectionBathSalonDressupSalonDressupHome) {
    goSelection();
    run(tapOn("Right_Character") + "frames 1\n");
    ASSERT_EQ(scene(), "Character1_bath");
    run(kBathTools);
    json s = state();
    EXPECT_EQ(s["scene"], "Character1_bath");
    EXPECT_EQ(s["globals"]["Level_Maintain"], 0);
    EXPECT_EQ(s["globals"]["cat_dressup_background"], 1);
    EXPECT_EQ(s["globals"]["Character_HairScaleY"][20], 1.0);

    run("tap 852 724\nframes 1\n");
    ASSERT_EQ(scene(), "character1_haircut");
    EXPECT_EQ(global("Level_Maintain"), 0);
    play(salonWithEveryToolAndColour());
    const json salonHair = strands(state());
    int dyed = 0, cut = 0, curly = 0, turned = 0;
    for (const json& h : salonHair) {
        const std::string picture = h[1];
        dyed += picture.rfind("Character_", 0) == 0;
        curly += picture.find("Curly") != std::string::npos;
        cut += h[4].get<float>() < 1.0f;
        turned += h[2].get<float>() != 0.0f;
    }
    EXPECT_GT(dyed, 0);
    EXPECT_GT(curly, 0);
    EXPECT_GT(cut, 0);
    EXPECT_GT(turned, 0);

    run(tapOn("Dressup_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "character1_dressup");
    s = state();
    EXPECT_EQ(s["globals"]["Level_Maintain"], 1);
    EXPECT_EQ(strands(s), salonHair);
    expectModelIsTheStrands(s);

    // Every category: two hats, a dress, sunglasses and a background.
    run(tapSlot(1) + tapSlot(2) + tapAt(kNewHat[0], kNewHat[1]) +
        hold(kRotateLeft[0], kRotateLeft[1], 6) + "drag 512 400 600 600 5\n");
    press("Dress_Button");
    run(tapSlot(2));
    press("Sunglass_Button");
    run(tapSlot(3));
    press("Background_Button");
    run(tapAt(kDownArrow[0], kDownArrow[1]) + tapSlot(0));
    s = state();
    EXPECT_EQ(hatTags(s), (std::vector<int>{1000, 1001}));
    EXPECT_EQ(s["globals"]["cat_dressup_dress"], 3);
    EXPECT_EQ(s["globals"]["cat_dressup_sunglass"], 3);
    EXPECT_EQ(s["globals"]["cat_dressup_background"], 6);
    EXPECT_EQ(shell_test::countLog(s, "bg:1"), 1);

    run(tapOn("Salon_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "character1_haircut");
    EXPECT_EQ(global("Level_Maintain"), 1);
    EXPECT_EQ(strands(state()), salonHair);

    run(tapOn("Dressup_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "character1_dressup");
    s = state();
    EXPECT_EQ(strands(s), salonHair);
    EXPECT_TRUE(placedHats(s).empty());
    EXPECT_EQ(texture("Dress_Sprite"), "character1_Dress3.png");
    EXPECT_EQ(texture("Sunglass_Sprite"), "Hairsalon_Characters_spec3.png");
    EXPECT_EQ(texture("Background_Sprite"), "Background6_character_ipad.jpg");

    run(tapOn("Home_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "LevelScreen");
    EXPECT_EQ(global("Level_Maintain"), 0);

    // The dog's visit starts fresh: its bath resets the hair and the clothes.
    run(tapOn("Left_Character") + "frames 1\n");
    ASSERT_EQ(scene(), "Character2_bath");
    s = state();
    EXPECT_EQ(s["globals"]["cat_dressup_dress"], 0);
    EXPECT_EQ(s["globals"]["cat_dressup_background"], 1);
    run("tap 967 724\nframes 1\n");
    ASSERT_EQ(scene(), "character2_dressup");
    EXPECT_EQ(global("Level_Maintain"), 0);
    EXPECT_EQ(texture("Dress_Sprite"), "Hairsalon_character2_dress0.png");
    EXPECT_EQ(texture("Background_Sprite"), "dressup_bg_ipad.png");
    EXPECT_EQ(node("Long_Strand[20]")["scale_y"], 1.0);
    EXPECT_EQ(node("Long_Strand[20]")["texture"], "cat_hair_ipad.png");
}

}  // namespace
}  // namespace dressup_test
