// Which pixels of a frame can differ from the last one: the boxes cover every draw added,
// removed, changed or moved in the order, and little more.
#include <gtest/gtest.h>

#include <vector>

#include "engine/FrameDamage.h"

namespace {

using eng::FrameDraw;
using eng::PixelBox;

// Only the addresses serve, as three distinct texture identities; the numbers stored are never
// read.
const int kTextureA = 1, kTextureB = 2, kBackground = 3;

// The x value lets two draws with the same texture and bounds still count as different.
FrameDraw drawOf(const void* texture, PixelBox bounds, float x = 0.0f) {
    FrameDraw d;
    d.texture = texture;
    d.bounds = bounds;
    d.values[0] = x;
    return d;
}

// Boxes are half open, with x1 and y1 outside: {10, 10, 20, 20} holds pixels 10 to 19 each way,
// 100 in all.
bool inSome(const std::vector<PixelBox>& boxes, int x, int y) {
    for (const PixelBox& b : boxes)
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
    return false;
}

::testing::AssertionResult covers(const std::vector<PixelBox>& boxes, const PixelBox& b) {
    // Stops at the first pixel left out and names it. An empty box has no pixels and so counts as
    // covered.
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            if (!inSome(boxes, x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " left out";
    return ::testing::AssertionSuccess();
}

// Merging down to one box gives the area around all of them, gaps included, not the sum of their
// areas. The vector is taken by value because mergeBoxes changes it in place.
long long pixelsIn(std::vector<PixelBox> boxes) {
    eng::mergeBoxes(boxes, 1);
    return boxes.empty() ? 0 : boxes[0].area();
}

const PixelBox kFrame{0, 0, 200, 100};
const PixelBox kSmall{10, 10, 20, 20};
// This is kSmall shifted right by 4. Together they span x 10 to 24 and y 10 to 20, hence the limit
// of 14 * 10 pixels in the cases below.
const PixelBox kMoved{14, 10, 24, 20};
const PixelBox kOther{150, 60, 170, 80};

struct Case {
    const char* name;
    std::vector<FrameDraw> before, now;
    std::vector<PixelBox> mustCover;
    long long mostPixels;  // of the bounds of all the boxes
};

// Each case is bounded from both sides: mustCover catches a change that was missed, mostPixels
// catches an answer that is too generous. In the reordering case a comparison position by position
// would pair the full-frame cover with b and report 20000 pixels, where only the 100 of the draw
// that moved are allowed.
TEST(FrameDamage, BoxesCoverWhatChangedAndNoMore) {
    const FrameDraw background = drawOf(&kBackground, kFrame);
    const FrameDraw a = drawOf(&kTextureA, kSmall);
    const FrameDraw aMoved = drawOf(&kTextureA, kMoved, 4.0f);
    const FrameDraw b = drawOf(&kTextureB, kOther);
    const FrameDraw cover = drawOf(&kBackground, kFrame, 1.0f);  // a second full-frame draw
    const std::vector<Case> cases = {
        {"nothing changed", {background, a, b}, {background, a, b}, {}, 0},
        {"a draw moved", {background, a, b}, {background, aMoved, b}, {kSmall, kMoved}, 14 * 10},
        {"a draw added", {background, b}, {background, a, b}, {kSmall}, 100},
        {"a draw removed", {background, a, b}, {background, b}, {kSmall}, 100},
        // Moved in the order among draws that cover the whole frame: only its own pixels.
        {"a draw moved under a full-frame one",
         {background, b, cover, a},
         {background, a, b, cover},
         {kSmall},
         100},
        {"the last draw changed", {background, a}, {background, aMoved}, {kSmall, kMoved}, 140},
        {"a full-frame draw changed",
         {background, a},
         {drawOf(&kBackground, kFrame, 2.0f), a},
         {kFrame},
         kFrame.area()},
        {"every draw gone", {background, a}, {}, {kFrame}, kFrame.area()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PixelBox> boxes = eng::changedBoxes(c.before, c.now);
        for (const PixelBox& must : c.mustCover) EXPECT_TRUE(covers(boxes, must));
        EXPECT_LE(pixelsIn(boxes), c.mostPixels);
    }
}

TEST(FrameDamage, ADrawWhoseOwnerWentIsAnotherDraw) {
    auto owner = std::make_shared<int>(1);
    FrameDraw before = drawOf(&kTextureA, kSmall);
    // keep must not own the int. If it did, the reset below would leave the owner alive and the
    // two equal draws would still count as unchanged.
    before.keep = owner;
    before.owner = owner.get();
    FrameDraw now = before;
    EXPECT_TRUE(eng::changedBoxes({before}, {now}).empty()) << "the same owner, alive";
    // Both draws still hold the same raw owner address, so comparing fields finds no difference;
    // only the expired keep shows that the owner is gone.
    owner.reset();
    // A new picture may get the old one's address: the same texture and owner, other texels.
    EXPECT_TRUE(covers(eng::changedBoxes({before}, {now}), kSmall));
}

TEST(FrameDamage, ManyDrawsInALongListChangedPairByPair) {
    // Two hundred strands, every other one moved: too many to align, compared pair by pair.
    std::vector<FrameDraw> before, now;
    std::vector<PixelBox> moved;
    // Strand i covers x from i to i + 2, so neighbours overlap by one pixel. Odd strands change
    // only their value, by 0.5, and keep their bounds; that makes 100 changed draws out of 200.
    for (int i = 0; i < 200; ++i) {
        const PixelBox box{i, 0, i + 2, 5};
        before.push_back(drawOf(&kTextureA, box, float(i)));
        now.push_back(drawOf(&kTextureA, box, float(i) + (i % 2 ? 0.5f : 0.0f)));
        if (i % 2) moved.push_back(box);
    }
    const std::vector<PixelBox> boxes = eng::changedBoxes(before, now);
    for (const PixelBox& m : moved) EXPECT_TRUE(covers(boxes, m));
    // Each changed pair gives its old and its new box, 200 in all. The count is what shows that
    // even strands are not reported, since the odd ones alone already cover nearly every pixel.
    EXPECT_EQ(boxes.size(), 2 * moved.size());
}

TEST(FrameDamage, MergedBoxesCoverAllInFewNonOverlappingOnes) {
    struct MergeCase {
        const char* name;
        std::vector<PixelBox> boxes;
        size_t most;
    };
    std::vector<PixelBox> sparkles;
    // The multipliers scatter the corners over the frame in the same way on each run; i = 3 gives
    // (111, 69). The loop below then makes each box 6 x 6, so the largest possible edges, 195 and
    // 95, stay inside 200 x 100.
    for (int i = 0; i < 100; ++i) sparkles.push_back({(i * 37) % 190, (i * 53) % 90, 0, 0});
    for (PixelBox& s : sparkles) {
        s.x1 = s.x0 + 6;
        s.y1 = s.y0 + 6;
    }
    const std::vector<MergeCase> cases = {
        {"overlapping into one", {{0, 0, 10, 10}, {5, 5, 15, 15}}, 1},
        {"apart stay apart", {{0, 0, 10, 10}, {100, 50, 110, 60}}, 2},
        {"six into four",
         {{0, 0, 4, 4},
          {10, 0, 14, 4},
          {20, 0, 24, 4},
          {0, 50, 4, 54},
          {100, 90, 104, 94},
          {190, 0, 194, 4}},
         4},
        {"a hundred sparkles", sparkles, 4},
        {"empty ones dropped", {{5, 5, 5, 9}, {0, 0, 3, 3}}, 1},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PixelBox> merged = c.boxes;
        // The limit is 4 boxes in each case, while most may be lower where the input should merge
        // further by itself.
        eng::mergeBoxes(merged, 4);
        EXPECT_LE(merged.size(), c.most);
        for (const PixelBox& b : c.boxes) EXPECT_TRUE(covers(merged, b));
        // Each pair is tested once. Boxes that share no pixel let no pixel be counted or drawn
        // twice.
        for (size_t i = 0; i < merged.size(); ++i)
            for (size_t j = i + 1; j < merged.size(); ++j)
                EXPECT_FALSE(merged[i].intersects(merged[j]));
    }
    // Strands along an L from the top left to the bottom right: the merged boxes follow the L
    // rather than fill the box around it.
    std::vector<PixelBox> strands;
    // The strands are 12 wide at steps of 10, so they overlap and form a solid bar 602 x 30. The
    // next loop adds a bar down the right side to y = 402. The L holds about 29000 pixels, against
    // a limit of 61800 below and some 242000 in the box around it.
    for (int i = 0; i < 60; ++i) strands.push_back({i * 10, 0, i * 10 + 12, 30});
    for (int i = 0; i < 40; ++i) strands.push_back({570, i * 10, 600, i * 10 + 12});
    std::vector<PixelBox> merged = strands;
    eng::mergeBoxes(merged, 8);
    EXPECT_LE(merged.size(), 8u);
    for (const PixelBox& b : strands) EXPECT_TRUE(covers(merged, b));
    long long drawn = 0;
    for (const PixelBox& b : merged) drawn += b.area();
    EXPECT_LT(drawn, 600LL * 412 / 4) << "a quarter of the box around the L at most";

    // Four boxes are allowed and there are only two, so nothing forces a merge. Joined they would
    // take 110 x 60 = 6600 pixels instead of 200.
    std::vector<PixelBox> apart = {{0, 0, 10, 10}, {100, 50, 110, 60}};
    eng::mergeBoxes(apart, 4);
    EXPECT_EQ(apart[0].area() + apart[1].area(), 200) << "two boxes apart are not joined";
}

TEST(FrameDamage, ChangedTexelsLandWhereTheQuadShowsThem) {
    // A 10 x 10 texture shown twice its size at pixels 100..120 x 50..70; corners bottom-left,
    // bottom-right, top-right, top-left with rows running down.
    const float corners[4][2] = {{100, 70}, {120, 70}, {120, 50}, {100, 50}};
    const float whole[4] = {0, 0, 1, 1};
    // One texel is 2 x 2 pixels here. Upright, x is 100 + 3 * 2 = 106 and y is 50 + 2 * 2 = 54.
    // Mirrored, x counts back from the right edge, 120 - 4 * 2 = 112; upside down, y counts back
    // from the bottom, 70 - 3 * 2 = 64.
    const PixelBox texels{3, 2, 4, 3};  // one texel: x 3, y 2
    struct TexelCase {
        const char* name;
        bool flipX, flipY;
        PixelBox shown;  // the texel's own pixels
    };
    const TexelCase cases[] = {
        {"upright", false, false, {106, 54, 108, 56}},
        {"mirrored", true, false, {112, 54, 114, 56}},
        {"upside down", false, true, {106, 64, 108, 66}},
    };
    for (const TexelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelBox box =
            eng::quadPixelsOfTexels(corners, whole, c.flipX, c.flipY, 10, 10, texels);
        EXPECT_TRUE(covers({box}, c.shown));
        // One neighbour on every side makes 3 x 3 texels, or 36 pixels, so the limit of 100 leaves
        // room for rounding outwards.
        EXPECT_LE(box.area(), 10 * 10) << "the texel and its filtered neighbours only";
        EXPECT_TRUE(covers({{100, 50, 120, 70}}, box)) << "inside the quad";
    }
    // This part shows texture columns 5 to 9. The changed columns 0 and 1 stay outside it even
    // with a neighbouring column added, so no pixel changes.
    const float rightHalf[4] = {0.5f, 0, 1, 1};
    EXPECT_TRUE(
        eng::quadPixelsOfTexels(corners, rightHalf, false, false, 10, 10, {0, 0, 2, 10}).empty())
        << "texels outside the part shown";
}

}  // namespace
