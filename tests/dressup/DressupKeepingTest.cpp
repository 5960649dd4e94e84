// What the dress-up keeps of its hats: as they stand, and no more than a kept make-over holds.
#include "DressupTest.h"
#include "dressup/Character_dressup.h"
#include "engine/Director.h"
#include "makeover/KeptMakeoverFile.h"

namespace dressup_test {
namespace {

class DressupKeepingTest : public DressupTest {
  protected:
    KeptMakeover keep() {
        KeptMakeover kept;
        auto* keeps =
            dynamic_cast<KeepsMakeover*>(eng::Director::instance().runningScene()->mainLayer());
        EXPECT_NE(keeps, nullptr);
        if (keeps) keeps->keepInto(kept);
        return kept;
    }
};

TEST_F(DressupKeepingTest, HatsAreKeptAsTheyStandWithTheirTags) {
    enter(1);
    run(tapSlot(1) + tapSlot(2) + "frames 1\n");
    run(tapAt(kNewHat[0], kNewHat[1]) + "drag 512 400 300 250 6\n" +
        hold(kRotateLeft[0], kRotateLeft[1], 6));
    const KeptMakeover kept = keep();
    const std::vector<json> shown = placedHats(state());
    ASSERT_EQ(kept.hats.size(), shown.size());
    ASSERT_EQ(shown.size(), 2u);
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept.hats[i].picture, shown[i]["texture"]);
        EXPECT_EQ(kept.hats[i].tag, shown[i]["tag"]);
        EXPECT_FLOAT_EQ(kept.hats[i].x, shown[i]["x"].get<float>());
        EXPECT_FLOAT_EQ(kept.hats[i].y, shown[i]["y"].get<float>());
        EXPECT_FLOAT_EQ(kept.hats[i].rotation, shown[i]["rotation"].get<float>());
    }
    EXPECT_NE(kept.hats[1].rotation, 0.0f) << "the turn did not reach the hat";
}

// A child may place more hats than a kept make-over holds: the newest are kept, so the file
// stays one that the next launch reads.
TEST_F(DressupKeepingTest, ManyHatsKeepTheNewestAndStayReadable) {
    enter(1);
    const int placed = static_cast<int>(kMaxKeptHats) + 5;
    std::string taps;
    for (int i = 0; i < placed; ++i) taps += tapSlot(1);
    run(taps);
    ASSERT_EQ(placedHats(state()).size(), static_cast<size_t>(placed));
    const KeptMakeover kept = keep();
    ASSERT_EQ(kept.hats.size(), kMaxKeptHats);
    EXPECT_EQ(kept.hats.front().tag, Character_dressup::kFirstHatTag + 5);
    EXPECT_EQ(kept.hats.back().tag, Character_dressup::kFirstHatTag + placed - 1);
    KeptMakeover read;
    std::string why;
    EXPECT_TRUE(decodeKeptMakeover(encodeKeptMakeover(kept), &read, &why)) << why;
}

}  // namespace
}  // namespace dressup_test
