// The scratch-off creams: stamps erase the snapshot's alpha where the brush is and show what
// lies under it, at scale 1 and in a squeezed view; one stamp per move; the cream flags and
// the overlays' fades.
#include <algorithm>
#include <cstdlib>

#include "BathTest.h"
#include "engine/Image.h"

namespace bath_test {
namespace {

struct Rgba {
    int r, g, b, a;
};

// Pixel at a design point (y up) of a 1024 x 768 picture.
Rgba pixel(const eng::Image& image, float x, float y) {
    const uint32_t p = image.pixelRGBA(static_cast<int>(x), 768 - 1 - static_cast<int>(y));
    return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

int colourDistance(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Starts a touch a little beside the point and moves onto it: one stamp there.
std::string stampAt(Spot p) {
    return at("touch began", {p.x - 10, p.y}) + at("touch moved", p) + at("touch ended", p);
}

class ScratchOff : public BathTest, public testing::WithParamInterface<const char*> {
  protected:
    eng::Image shot(const std::string& name) {
        const std::string file = folder_ + "/" + name + ".png";
        run("shot " + file + "\n");
        return eng::Image::load(file);
    }
    // Where the running scene shows a point of the bath layer.
    Spot seen(Spot layerPoint) const {
        const eng::Vec2 p =
            eng::Director::instance().runningScene()->mainLayer()->convertToWorldSpace(
                {layerPoint.x, layerPoint.y});
        return {p.x, p.y};
    }
};

// A stamped spot shows what lies under the snapshot; an unstamped spot keeps the snapshot.
TEST_P(ScratchOff, AStampShowsWhatLiesUnderTheSnapshotAndNothingElseChanges) {
    enterBath(1);
    const std::string squeeze = GetParam();
    if (!squeeze.empty()) run("platform ScaleMyView " + squeeze + "\nwait 0.6\n");
    // The finger goes where the places are drawn, in a squeezed view too.
    run(tap(seen(kCream1)) + "frames 1\n");
    const eng::Image before = scratch()->readPixels();
    // On the cream's place on the face, on the chin and on the body.
    const Spot stamped{520, 500}, kept{700, 300}, body{592, 150};
    run(stampAt(seen(stamped)) + "frames 1\n");
    const eng::Image after = scratch()->readPixels();
    EXPECT_LE(pixel(after, stamped.x, stamped.y).a, 3);
    EXPECT_EQ(
        colourDistance(pixel(after, stamped.x, stamped.y), pixel(before, stamped.x, stamped.y)), 0)
        << "the erase leaves the snapshot's colour alone";
    for (Spot p : {kept, body, Spot{stamped.x + 40, stamped.y}, Spot{stamped.x, stamped.y - 40}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        const Rgba a = pixel(after, p.x, p.y);
        EXPECT_EQ(a.a, 255);
        EXPECT_EQ(colourDistance(a, pixel(before, p.x, p.y)), 0);
    }

    const eng::Image frame = shot("stamped");
    live("Scratch_Texture")->setVisible(false);
    const eng::Image under = shot("under");
    live("Scratch_Texture")->setVisible(true);
    const Spot s = seen(stamped);
    EXPECT_LE(colourDistance(pixel(frame, s.x, s.y), pixel(under, s.x, s.y)), 6);
    // The test means something only where the cream differs from the snapshot.
    EXPECT_GT(colourDistance(pixel(under, s.x, s.y), pixel(before, stamped.x, stamped.y)), 40);
    for (Spot p : {kept, body}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        const Spot v = seen(p);
        EXPECT_LE(colourDistance(pixel(frame, v.x, v.y), pixel(after, p.x, p.y)), 6)
            << "the frame shows the snapshot there";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ScratchOff, testing::Values("", "90"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).empty() ? "Full" : "Squeezed";
                         });

class Stamps : public BathTest {
  protected:
    void SetUp() override {
        BathTest::SetUp();
        enterBath(2);
    }
    int alphaAt(Spot p) const { return pixel(scratch()->readPixels(), p.x, p.y).a; }
};

TEST_F(Stamps, NoStampBeforeACreamIsPicked) {
    run(at("touch began", {400, 300}) + moves({450, 300}, 1) + moves({500, 320}, 1) +
        at("touch ended", {500, 320}));
    EXPECT_EQ(alphaAt({450, 300}), 255);
    EXPECT_EQ(alphaAt({500, 320}), 255);
    EXPECT_EQ(bathState()["Cream1_Applied"], 0);
    EXPECT_EQ(bathState()["Cream2_Applied"], 0);
}

// A fast drag stamps once per move at the move's point: the texture is not rebuilt, so earlier
// stamps stay, and nothing is filled in between the points.
TEST_F(Stamps, OneStampPerMoveAtItsPointOnly) {
    run(tap(kCream2) + stampAt({300, 200}));
    ASSERT_LE(alphaAt({300, 200}), 3);
    EXPECT_EQ(bathState()["Cream2_Applied"], 1);
    EXPECT_EQ(bathState()["Cream1_Applied"], 0);
    run("drag 400 200 800 200 4\n");
    for (float x : {500.0f, 600.0f, 700.0f, 800.0f}) EXPECT_LE(alphaAt({x, 200}), 3) << x;
    for (float x : {450.0f, 550.0f, 650.0f, 750.0f}) EXPECT_EQ(alphaAt({x, 200}), 255) << x;
    EXPECT_LE(alphaAt({300, 200}), 3) << "an earlier stamp was closed";
    EXPECT_EQ(bathState()["Last_Stamp"], json::array({800.0, 200.0}));

    // A move of 1 point or less from the last stamp does not stamp.
    run(at("touch began", {200, 600}) + moves({201, 600}, 1));
    EXPECT_EQ(bathState()["Last_Stamp"], json::array({200.0, 600.0}));
    EXPECT_EQ(alphaAt({201, 600}), 255);
    run(moves({202.5f, 600}, 1) + at("touch ended", {202.5f, 600}));
    EXPECT_EQ(bathState()["Last_Stamp"], json::array({202.5, 600.0}));
}

TEST_F(Stamps, TheLayersOfAStampAndOfTheNextToolBarReset) {
    run(tap(kCream1) + "frames 1\n");
    const std::pair<const char*, int> reset[] = {
        {"Background_Sprite", 0}, {"Cream_Picture", 1}, {"Scratch_Texture", 1}, {"Body_Sprite", 1},
        {"Face_Sprite", 2},       {"Wash_Overlay1", 2}, {"Wash_Overlay2", 2},   {"Hair_Sprite", 4}};
    for (auto [name, z] : reset) EXPECT_EQ(node(name)["z"], z) << name;
    run(stampAt({400, 300}));
    const std::pair<const char*, int> stamped[] = {{"Background_Sprite", 0}, {"Body_Sprite", 1},
                                                   {"Face_Sprite", 3},       {"Cream_Picture", 5},
                                                   {"Wash_Overlay1", 5},     {"Wash_Overlay2", 5},
                                                   {"Scratch_Texture", 6},   {"Hair_Sprite", 7}};
    for (auto [name, z] : stamped) EXPECT_EQ(node(name)["z"], z) << name;
    // Drawn from the bottom: the cream picture, then the overlays in their re-layering order.
    std::vector<std::string> fives;
    const json s = state();
    for (const json& n : s["nodes"])
        if (n["z"] == 5 &&
            (n["name"].get<std::string>().rfind("Wash", 0) == 0 || n["name"] == "Cream_Picture"))
            fives.push_back(n["name"]);
    EXPECT_EQ(fives, (std::vector<std::string>{"Cream_Picture", "Wash_Overlay1", "Wash_Overlay2"}));
}

// Which overlays fade after a cream has been rubbed on and showered.
TEST_F(Stamps, OverlaysFadeOnlyForCreamsRubbedOnAndShowered) {
    struct Case {
        const char* what;
        std::string script;
        int overlay1, overlay2;
    };
    const Case cases[] = {
        {"cream 1, shower on and off",
         tap(kCream1) + stampAt({400, 300}) + tap(kValve) + tap(kValve), 0, 255},
        {"cream 2, shower on and off",
         tap(kCream2) + stampAt({400, 300}) + tap(kValve) + tap(kValve), 255, 0},
        {"cream 1, shower on, cream 2 picked",
         tap(kCream1) + stampAt({400, 300}) + tap(kValve) + tap(kCream2), 0, 255},
        {"cream 1, towel, shower on and off",
         tap(kCream1) + stampAt({400, 300}) + tap(kTowel) + tap(kValve) + tap(kValve), 255, 255},
        {"cream 1 picked but not rubbed", tap(kCream1) + tap(kValve) + tap(kValve), 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch(shell_test::freshFolder(std::string("_") + std::to_string(&c - cases)));
        enterBath(1);
        run(c.script + "wait 0.6\n");
        EXPECT_EQ(opacity("Wash_Overlay1"), c.overlay1);
        EXPECT_EQ(opacity("Wash_Overlay2"), c.overlay2);
    }
}

TEST_F(Stamps, TheShowerClosesTheErasedSpotsWithAFreshSnapshot) {
    run(tap(kCream1) + stampAt({400, 300}));
    ASSERT_LE(alphaAt({400, 300}), 3);
    run(tap(kValve));
    EXPECT_EQ(alphaAt({400, 300}), 255);
    EXPECT_EQ(bathState()["Cream1_Washed"], 1);
    EXPECT_EQ(bathState()["Drawing_On"], 0);
}

}  // namespace
}  // namespace bath_test
