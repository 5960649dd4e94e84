// The salon's hair on the dress-up character: fresh from the bath, as the model holds it from
// the salon, the same for both characters, and never changed by a touch in this scene.
#include <string>

#include "makeover/HairModel.h"
#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

// A salon result in the model: strand 20 cut to 0.3 and dyed 4, strand 33 curled in colour 9,
// strand 5 combed round to 400 degrees, strand 60 with a colour that has no pictures.
void fillModelAsTheSalonLeftIt(HairModel& model) {
    model.fresh(1.0f, 1.0f);
    model.Character_HairScaleY[20] = 0.3f;
    model.Character_HairColor[20] = 4;
    model.Character_HairStyle[33] = 1;
    model.Character_HairColor[33] = 9;
    model.Character_HairRotate[5] = 400.0f;
    model.Character_HairColor[60] = 25;
    model.Character_HairRotate[60] = -30.0f;
    model.Character_HairScaleY[60] = 0.5f;
}

struct StrandCase {
    int strand;
    const char* longPicture;
    const char* shortPicture;
    float rotation;
    float scaleY;
};

const StrandCase kRestored[] = {
    {20, "Character_Hair4_ipad.png", "Short_Hair4_ipad.png", 0, 0.3f},
    {33, "Character_CurlyHair9_ipad.png", "Short_Hair9_ipad.png", 0, 1},
    {5, "cat_hair_ipad.png", "cat_shorthair_ipad.png", 400, 1},
    {60, "cat_hair_ipad.png", "cat_shorthair_ipad.png", -30, 0.5f},
    {94, "cat_hair_ipad.png", "cat_shorthair_ipad.png", 0, 1},
};

class DressupHair : public DressupTest, public testing::WithParamInterface<int> {
  protected:
    void expectStrand(const StrandCase& c) {
        SCOPED_TRACE("strand " + std::to_string(c.strand));
        const std::string i = "[" + std::to_string(c.strand) + "]";
        const json strand = node("Long_Strand" + i);
        EXPECT_EQ(strand["texture"], c.longPicture);
        EXPECT_FLOAT_EQ(strand["rotation"].get<float>(), c.rotation);
        EXPECT_FLOAT_EQ(strand["scale_y"].get<float>(), c.scaleY);
        EXPECT_FLOAT_EQ(strand["scale_x"].get<float>(), 1.0f);
        const json stub = node("Short_Strand" + i);
        EXPECT_EQ(stub["texture"], c.shortPicture);
        EXPECT_FLOAT_EQ(stub["scale_y"].get<float>(), 1.0f) << "the stub keeps its size";
        const eng::Vec2 root = hairRoot(characterNumbered(GetParam()).hair, c.strand);
        EXPECT_TRUE(at(strand, root.x, root.y));
        EXPECT_TRUE(at(stub, root.x, root.y));
    }
};

TEST_P(DressupHair, FromTheSalonShowsTheModel) {
    fillModelAsTheSalonLeftIt(session().hair);
    session().Level_Maintain = 1;
    enter(GetParam());
    for (const StrandCase& c : kRestored) expectStrand(c);
}

TEST_P(DressupHair, FromTheBathShowsFreshHairWhateverTheModelHolds) {
    fillModelAsTheSalonLeftIt(session().hair);
    session().Level_Maintain = 0;
    enter(GetParam());
    for (const StrandCase& c : kRestored)
        expectStrand({c.strand, "cat_hair_ipad.png", "cat_shorthair_ipad.png", 0, 1});
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, DressupHair,
                         testing::ValuesIn(shell_test::characterNumbers()),
                         shell_test::characterTestName);

// Touches all over the hair, hats dragged across it and every category opened: no strand and
// no entry of the model changes.
TEST_F(DressupTest, NothingInTheSceneChangesAStrand) {
    fillModelAsTheSalonLeftIt(session().hair);
    session().Level_Maintain = 1;
    enter(1);
    auto strands = [this] {
        json s = state();
        json out = json::array();
        for (const json& n : s["nodes"]) {
            const std::string name = n["name"];
            if (name.rfind("Long_Strand", 0) == 0 || name.rfind("Short_Strand", 0) == 0)
                out.push_back({n["name"], n["texture"], n["rotation"], n["scale_x"], n["scale_y"],
                               n["x"], n["y"]});
        }
        return std::make_pair(out, s["globals"]);
    };
    const auto before = strands();
    run(tapSlot(2) + "drag 512 400 500 520 6\n" + hold(kRotateLeft[0], kRotateLeft[1], 10) +
        "drag 380 400 650 480 8\n");
    press("Dress_Button");
    run(tapSlot(1) + "drag 450 500 560 450 5\n");
    const auto after = strands();
    EXPECT_EQ(after.first, before.first);
    for (const char* model : {"Character_HairStyle", "Character_HairColor", "Character_HairRotate",
                              "Character_HairScaleX", "Character_HairScaleY"})
        EXPECT_EQ(after.second[model], before.second[model]) << model;
}

}  // namespace
}  // namespace dressup_test
