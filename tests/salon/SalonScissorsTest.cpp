// The scissors cut a strand to the band of the finger's distance from its root, turn the face
// sad or weird once a touch, and drop a piece of hair that flies off the side it was cut on.
#include "SalonTest.h"
#include "engine/ParticleSnow.h"

namespace salon_test {
namespace {

struct CutCase {
    const char* name;
    int strand;  // 0 on the left of the head turned to the right, 28 on the right turned left
    float length;
    int distance;
    float expected;
    const char* voice;  // nullptr: the face does not react
    float pieceScale;
};

const CutCase kCuts[] = {
    {"FullAt45CutsTo02Sad", 0, 1.0f, 45, 0.2f, "Sad_cat.mp3", 1.0f},
    {"FullAt20CutsTo01Weird", 0, 1.0f, 20, 0.1f, "Wierd_cat.mp3", 1.0f},
    {"FullAtExactly30StaysWhole", 0, 1.0f, 30, 1.0f, nullptr, 3.0f},
    {"FullAt250CutsTo09", 28, 1.0f, 250, 0.9f, nullptr, 3.0f},
    {"LongAt395CutsTo14", 0, 1.5f, 395, 1.4f, nullptr, 5.0f},
    {"LongAt410StaysLong", 0, 1.5f, 410, 1.5f, nullptr, 5.0f},
    {"LongAt431NeedsMoreLength", 28, 1.5f, 431, 1.5f, nullptr, 5.0f},
    {"CutTo02CanStillBeCutTo01", 0, 0.2f, 20, 0.1f, "Wierd_cat.mp3", 1.0f},
    {"ThreeTenthsAt45CutsTo02", 28, 0.3f, 45, 0.2f, "Sad_cat.mp3", 1.0f},
    {"StubIsNotCutButLooksWeird", 0, 0.1f, 20, 0.1f, "Wierd_cat.mp3", 1.0f},
    {"HalfAt135IsNotLengthened", 0, 0.5f, 135, 0.5f, nullptr, 2.0f},
    {"HalfAt150IsNotLengthened", 28, 0.5f, 150, 0.5f, nullptr, 2.0f},
    {"HalfAt165IsNotLengthened", 0, 0.5f, 165, 0.5f, nullptr, 2.0f},
};

class ScissorsCut : public SalonTest, public testing::WithParamInterface<CutCase> {};

TEST_P(ScissorsCut, CutsToTheBandOfTheDistance) {
    const CutCase& c = GetParam();
    openSalon();
    selectTool("Scissors");
    keepOnly({c.strand});
    const bool left = c.strand == 0;
    eng::Node& s = strand(c.strand);
    s.setRotation(left ? 90.0f : -90.0f);
    s.setScaleY(c.length);
    const eng::Vec2 root = s.position();
    const float x = left ? root.x + c.distance : root.x - c.distance;
    began(x, root.y);
    markSounds();
    moved(x, root.y);

    EXPECT_EQ(s.scaleY(), c.expected);
    const auto sounds = soundsSinceMark();
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "stop_all");
    EXPECT_EQ(sounds[1], "play Scissor.m4a");
    for (const char* voice : {"Sad_cat.mp3", "Wierd_cat.mp3"})
        EXPECT_EQ(playsSinceMark(voice), c.voice && std::string(c.voice) == voice ? 1 : 0) << voice;

    // One falling piece for the one strand under the blades.
    ASSERT_EQ(emitters(), 1);
    const json piece = node("Cut_Piece");
    EXPECT_EQ(piece["kind"], "emitter");
    EXPECT_EQ(piece["z"], 4);
    EXPECT_EQ(piece["texture"], "cat_hair_ipad.png");
    EXPECT_EQ(piece["world"], json::array({x, root.y}));
    EXPECT_EQ(piece["scale_x"].get<float>(), c.pieceScale);
    const auto& snow = static_cast<const eng::ParticleSnow&>(live("Cut_Piece"));
    EXPECT_EQ(snow.def().totalParticles, 1);
    EXPECT_EQ(snow.def().duration, 2.0f);
    EXPECT_EQ(snow.def().gravity.x, left ? -root.x : root.x);
    EXPECT_EQ(snow.def().gravity.y, -root.y);
}

INSTANTIATE_TEST_SUITE_P(Bands, ScissorsCut, testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalonTest, SadThenWeirdOnceATouchAndAgainInTheNext) {
    openSalon();
    selectTool("Scissors");
    keepOnly({0, 28});
    strand(0).setRotation(90.0f);
    strand(28).setRotation(-90.0f);
    for (int touch = 0; touch < 2; ++touch) {
        SCOPED_TRACE(touch);
        strand(0).setScaleY(1.0f);
        strand(28).setScaleY(1.0f);
        markSounds();
        began(400, 377);
        moved(400, 377);  // strand 0 at 45: cut to 0.2, sad
        EXPECT_EQ(node("Face_Sprite")["texture"], "Hairsalon_character_sad1.png");
        moved(420, 377);  // further along it: no cut, still sad, no second sad voice
        moved(654, 372);  // strand 28 at 20: cut to 0.1, weird
        EXPECT_EQ(node("Face_Sprite")["texture"], "Hairsalon_Characters_warred_1.png");
        moved(380, 377);  // strand 0 at 25: cut to 0.1, no second weird voice
        EXPECT_FLOAT_EQ(strand(0).scaleY(), 0.1f);
        ended(380, 377);
        EXPECT_EQ(playsSinceMark("Sad_cat.mp3"), 1);
        EXPECT_EQ(playsSinceMark("Wierd_cat.mp3"), 1);
        // The voice stops the scissors sound of its own move event.
        const auto sounds = soundsSinceMark();
        const auto sad = std::find(sounds.begin(), sounds.end(), "play Sad_cat.mp3");
        ASSERT_NE(sad, sounds.end());
        EXPECT_EQ(*(sad - 1), "stop_all");
        EXPECT_EQ(*(sad - 2), "play Scissor.m4a");
    }
}

}  // namespace
}  // namespace salon_test
