// Hair oil, roller and straightener: what each does to the strands under the finger, the
// star that follows the oil, and the happy face whose voice the tool's own sound cuts.
#include "SalonTest.h"

namespace salon_test {
namespace {

TEST_F(SalonTest, OilGrowsAStrandToOneAndAHalfInFiveMovesAndNoFurther) {
    openSalon();
    selectTool("HairOil");
    keepOnly({14});
    began(502, 600);
    const float steps[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    float length = 1.0f;
    for (float step : steps) {
        moved(502, 600);
        length = static_cast<float>(static_cast<double>(length) + 0.1);
        EXPECT_EQ(strand(14).scaleY(), length);
        EXPECT_FLOAT_EQ(strand(14).scaleY(), step);
        // The star twinkles under the finger.
        EXPECT_EQ(node("Star_Sprite")["world"], json::array({502.0, 600.0}));
    }
    EXPECT_GT(static_cast<double>(strand(14).scaleY()), 1.5);
    moved(502, 610);
    moved(502, 620);
    EXPECT_EQ(strand(14).scaleY(), length);
    EXPECT_EQ(node("Star_Sprite")["world"], json::array({502.0, 620.0}));
    ended(502, 620);
    EXPECT_EQ(node("Star_Sprite")["world"], json::array({10000.0, 10000.0}));
}

TEST_F(SalonTest, OilMakesTheFaceHappyOnceAndItsSoundCutsTheVoice) {
    openSalon();
    selectTool("HairOil");
    began(502, 600);
    markSounds();
    moved(502, 600);
    moved(502, 610);
    const std::vector<std::string> expected{"stop_all", "play Happy_cat.mp3",
                                            "stop_all", "play DressUpBtn.mp3",
                                            "stop_all", "play DressUpBtn.mp3"};
    EXPECT_EQ(soundsSinceMark(), expected);
    EXPECT_EQ(node("Face_Sprite")["texture"], "Hairsalon_Characters_happy1.png");
}

struct CurlCase {
    const char* name;
    const char* tool;
    int color;  // dyed first when not 0
    const char* longPicture;
    int style;
};

const CurlCase kCurls[] = {
    {"RollerNatural", "Roller", 0, "cat_CurltHair_ipad.png", 1},
    {"RollerDyed", "Roller", 3, "Character_CurlyHair3_ipad.png", 1},
    {"StraightenerDyed", "Straightener", 3, "Character_Hair3_ipad.png", 0},
    {"StraightenerNatural", "Straightener", 0, "cat_hair_ipad.png", 0},
};

class CurlAndStraighten : public SalonTest, public testing::WithParamInterface<CurlCase> {};

TEST_P(CurlAndStraighten, ShowTheStyleInTheStrandsColour) {
    const CurlCase& c = GetParam();
    openSalon();
    if (c.color != 0) {
        selectColor(c.color);
        run("drag 502 600 502 620 2\n");
    }
    // Curled first, so the straightener has a curl to undo.
    selectTool("Roller");
    run("drag 502 600 502 620 2\n");
    selectTool(c.tool);
    began(502, 600);
    markSounds();
    moved(502, 610);
    EXPECT_EQ(node("Long_Strand[14]")["texture"], c.longPicture);
    EXPECT_EQ(salonState()["Strand_Style"][14], c.style);
    EXPECT_EQ(playsSinceMark("CSC.m4a"), 1);
    // The image keeps its size whatever picture it shows.
    EXPECT_EQ(node("Long_Strand[14]")["height"], 300.0);
    // A colour afterwards keeps the style.
    ended(502, 610);
    selectColor(7);
    run("drag 502 600 502 620 2\n");
    EXPECT_EQ(node("Long_Strand[14]")["texture"],
              c.style ? "Character_CurlyHair7_ipad.png" : "Character_Hair7_ipad.png");
    EXPECT_EQ(node("Short_Strand[14]")["texture"], "Short_Hair7_ipad.png");
}

INSTANTIATE_TEST_SUITE_P(Styles, CurlAndStraighten, testing::ValuesIn(kCurls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace salon_test
