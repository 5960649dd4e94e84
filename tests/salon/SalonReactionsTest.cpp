// Each character's face frames for the reactions, with the voices both share.
#include "SalonTest.h"

namespace salon_test {
namespace {

// One character's expected pictures: the two frames of its normal loop, then the first frame of
// each reaction.
struct FaceCase {
    const char* name;
    int character;
    const char* normal[2];
    const char* sad;
    const char* weird;
    const char* blow;
    const char* happy;
};

// The cat's second normal frame is also its happy picture, so for the cat the texture alone cannot
// tell them apart.
const FaceCase kFaces[] = {
    {"Cat",
     1,
     {"Hairsalon_character1_normal.png", "Hairsalon_Characters_happy1.png"},
     "Hairsalon_character_sad1.png",
     "Hairsalon_Characters_warred_1.png",
     "Hairsalon_Characters_blow1.png",
     "Hairsalon_Characters_happy1.png"},
    {"Dog",
     2,
     {"Hairsalon_character2_normal1.png", "Hairsalon_character2_happy2.png"},
     "Hairsalon_character2_sad1.png",
     "Hairsalon_character2_wierd1.png",
     "Hairsalon_character2_blow1.png",
     "Hairsalon_character2_happy1.png"},
};

class Faces : public SalonTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(Faces, ReactWithTheirOwnFramesAndTheSharedVoices) {
    const FaceCase& c = GetParam();
    openSalon(c.character);
    // The normal loop: a second per frame.
    EXPECT_EQ(node("Face_Sprite")["texture"], c.normal[0]);
    run("wait 1\n");
    EXPECT_EQ(node("Face_Sprite")["texture"], c.normal[1]);

    selectTool("Scissors");
    keepOnly({0, 28});
    // Strand 0 now points right from its root at (355, 377), strand 28 left from (674, 372). A
    // touch at x 400 is 45 along the first, which cuts it to 0.2 and looks sad; x 654 is 20 along
    // the second, which cuts it to 0.1 and looks weird.
    strand(0).setRotation(90.0f);
    strand(28).setRotation(-90.0f);
    markSounds();
    began(400, 377);
    moved(400, 377);
    EXPECT_EQ(node("Face_Sprite")["texture"], c.sad);
    moved(654, 372);
    EXPECT_EQ(node("Face_Sprite")["texture"], c.weird);
    ended(654, 372);
    EXPECT_EQ(playsSinceMark("Sad_cat.mp3"), 1);
    EXPECT_EQ(playsSinceMark("Wierd_cat.mp3"), 1);

    began(71, 540);  // the touch that selects the dryer blows
    EXPECT_EQ(node("Face_Sprite")["texture"], c.blow);
    // Six frames at 60 a second last 0.1 s, enough to leave the first blow picture.
    run("frames 6\n");  // 0.1 s frames
    EXPECT_NE(node("Face_Sprite")["texture"], c.blow);
    ended(71, 540);  // and its end makes the face happy
    EXPECT_EQ(node("Face_Sprite")["texture"], c.happy);
    // A single action means the blow animation is not left running beside the happy one.
    EXPECT_EQ(node("Face_Sprite")["actions"], 1);
}

INSTANTIATE_TEST_SUITE_P(CatAndDog, Faces, testing::ValuesIn(kFaces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace salon_test
