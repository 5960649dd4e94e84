// The scissors cut a strand to the band of the finger's distance from its root, turn the face
// sad or weird once a touch, and drop a piece of hair that flies off the side it was cut on.
#include <cmath>
#include <iomanip>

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

// Every band of the cut table at its edges: its first and last distance and the one past it,
// with a strand at the band's minimum length and just below it. Lengths are floats compared with
// double minimums, so "at the minimum" is the shortest float not below it (0.7 is 0.70000005).
enum class Edge { AtMinimum, BelowMinimum };
enum class Face { Calm, Sad, Weird };
constexpr float kStays = -1.0f;

struct BandCase {
    int distance;
    double minimum;
    Edge edge;
    float expected;  // kStays: the strand keeps its length
    Face face;
    float pieceScale;
};

constexpr Edge kAt = Edge::AtMinimum;
constexpr Edge kBelow = Edge::BelowMinimum;

const BandCase kBandEdges[] = {
    {0, 0.2, kAt, kStays, Face::Sad, 1.0f},  // at the root: no band
    // 1 to 29 cut to 0.1; a strand of 0.2 or less is never cut
    {1, 0.2, kAt, 0.1f, Face::Weird, 1.0f},
    {29, 0.2, kAt, 0.1f, Face::Weird, 1.0f},
    {30, 0.2, kAt, kStays, Face::Sad, 1.0f},
    {1, 0.2, kBelow, kStays, Face::Weird, 1.0f},
    // 31 to 59 cut to 0.2 from 0.3
    {31, 0.3, kAt, 0.2f, Face::Sad, 1.0f},
    {59, 0.3, kAt, 0.2f, Face::Sad, 1.0f},
    {60, 0.3, kAt, kStays, Face::Sad, 2.0f},
    {31, 0.3, kBelow, kStays, Face::Sad, 1.0f},
    // 61 to 89 cut to 0.3 from 0.4
    {61, 0.4, kAt, 0.3f, Face::Sad, 2.0f},
    {89, 0.4, kAt, 0.3f, Face::Sad, 2.0f},
    {90, 0.4, kAt, kStays, Face::Calm, 2.0f},
    {61, 0.4, kBelow, kStays, Face::Sad, 2.0f},
    // 91 to 119 cut to 0.4 from 0.5: a strand of 0.4 is not sad
    {91, 0.5, kAt, 0.4f, Face::Calm, 2.0f},
    {119, 0.5, kAt, 0.4f, Face::Calm, 2.0f},
    {120, 0.5, kAt, kStays, Face::Calm, 2.0f},
    {91, 0.5, kBelow, kStays, Face::Calm, 2.0f},
    // 121 to 149 cut to 0.5 from 0.6
    {121, 0.6, kAt, 0.5f, Face::Calm, 2.0f},
    {149, 0.6, kAt, 0.5f, Face::Calm, 2.0f},
    {150, 0.6, kAt, kStays, Face::Calm, 3.0f},
    {121, 0.6, kBelow, kStays, Face::Calm, 3.0f},
    // 151 to 179 cut to 0.6 from 0.7
    {151, 0.7, kAt, 0.6f, Face::Calm, 3.0f},
    {179, 0.7, kAt, 0.6f, Face::Calm, 3.0f},
    {180, 0.7, kAt, kStays, Face::Calm, 3.0f},
    {151, 0.7, kBelow, kStays, Face::Calm, 3.0f},
    // 181 to 209 cut to 0.7 from 0.8
    {181, 0.8, kAt, 0.7f, Face::Calm, 3.0f},
    {209, 0.8, kAt, 0.7f, Face::Calm, 3.0f},
    {210, 0.8, kAt, kStays, Face::Calm, 3.0f},
    {181, 0.8, kBelow, kStays, Face::Calm, 3.0f},
    // 211 to 239 cut to 0.8 from 0.9
    {211, 0.9, kAt, 0.8f, Face::Calm, 3.0f},
    {239, 0.9, kAt, 0.8f, Face::Calm, 3.0f},
    {240, 0.9, kAt, kStays, Face::Calm, 3.0f},
    {211, 0.9, kBelow, kStays, Face::Calm, 3.0f},
    // 241 to 269 cut to 0.9 from 1.0
    {241, 1.0, kAt, 0.9f, Face::Calm, 3.0f},
    {269, 1.0, kAt, 0.9f, Face::Calm, 3.0f},
    {270, 1.0, kAt, kStays, Face::Calm, 3.0f},
    {241, 1.0, kBelow, kStays, Face::Calm, 3.0f},
    // 271 to 299 cut to 1.0 from 1.1; a piece of a strand above 1.0 is bigger
    {271, 1.1, kAt, 1.0f, Face::Calm, 3.0f},
    {299, 1.1, kAt, 1.0f, Face::Calm, 3.0f},
    {300, 1.1, kAt, kStays, Face::Calm, 5.0f},
    {271, 1.1, kBelow, kStays, Face::Calm, 5.0f},
    // 301 to 329 cut to 1.1 from 1.2
    {301, 1.2, kAt, 1.1f, Face::Calm, 5.0f},
    {329, 1.2, kAt, 1.1f, Face::Calm, 5.0f},
    {330, 1.2, kAt, kStays, Face::Calm, 5.0f},
    {301, 1.2, kBelow, kStays, Face::Calm, 5.0f},
    // 331 to 359 cut to 1.2 from 1.3
    {331, 1.3, kAt, 1.2f, Face::Calm, 5.0f},
    {359, 1.3, kAt, 1.2f, Face::Calm, 5.0f},
    {360, 1.3, kAt, kStays, Face::Calm, 5.0f},
    {331, 1.3, kBelow, kStays, Face::Calm, 5.0f},
    // 361 to 389 cut to 1.3 from 1.4
    {361, 1.4, kAt, 1.3f, Face::Calm, 5.0f},
    {389, 1.4, kAt, 1.3f, Face::Calm, 5.0f},
    {390, 1.4, kAt, kStays, Face::Calm, 5.0f},
    {361, 1.4, kBelow, kStays, Face::Calm, 5.0f},
    // 391 to 409 cut to 1.4 from 1.5
    {391, 1.5, kAt, 1.4f, Face::Calm, 5.0f},
    {409, 1.5, kAt, 1.4f, Face::Calm, 5.0f},
    {410, 1.5, kAt, kStays, Face::Calm, 5.0f},
    {391, 1.5, kBelow, kStays, Face::Calm, 5.0f},
    // 411 to 429 cut to 1.4 from 1.6; a piece of a strand above 1.5 is bigger still
    {411, 1.6, kAt, 1.4f, Face::Calm, 5.0f},
    {429, 1.6, kAt, 1.4f, Face::Calm, 5.0f},
    {430, 1.6, kAt, kStays, Face::Calm, 7.0f},
    {411, 1.6, kBelow, kStays, Face::Calm, 7.0f},
    // 431 and above cut to 1.4 from 1.7 (500 is as far as such a strand reaches under the blades)
    {431, 1.7, kAt, 1.4f, Face::Calm, 5.0f},
    {500, 1.7, kAt, 1.4f, Face::Calm, 5.0f},
    {431, 1.7, kBelow, kStays, Face::Calm, 7.0f},
};

float startingLength(const BandCase& c) {
    float at = static_cast<float>(c.minimum);
    if (static_cast<double>(at) < c.minimum) at = std::nextafter(at, 2.0f);
    return c.edge == Edge::AtMinimum ? at : std::nextafter(at, 0.0f);
}

TEST_F(SalonTest, EveryCutBandAtItsEdgesGivesItsLengthFaceAndPiece) {
    openSalon();
    selectTool("Scissors");
    keepOnly({0});
    eng::Node& s = strand(0);
    // Turned to the right from a root left of the head, so every distance is along the strand
    // and clear of the tool bar and the swatches.
    s.setPosition(250.0f, 384.0f);
    s.setRotation(90.0f);
    for (const BandCase& c : kBandEdges) {
        const float length = startingLength(c);
        SCOPED_TRACE(testing::Message()
                     << "distance " << c.distance << ", length " << std::setprecision(9) << length);
        s.setScaleY(length);
        const float x = 250.0f + static_cast<float>(c.distance);
        markSounds();
        began(x, 384.0f);
        moved(x, 384.0f);
        ended(x, 384.0f);
        EXPECT_EQ(s.scaleY(), c.expected == kStays ? length : c.expected);
        EXPECT_EQ(playsSinceMark("Sad_cat.mp3"), c.face == Face::Sad ? 1 : 0);
        EXPECT_EQ(playsSinceMark("Wierd_cat.mp3"), c.face == Face::Weird ? 1 : 0);
        const eng::Node* piece = nullptr;
        for (const eng::Node* child : layer().children())
            if (child->kind() == eng::NodeKind::Emitter) piece = child;
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->scaleX(), c.pieceScale);
    }
}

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
