// Home's card of a kept make-over, and the way back through it: what a make-over scene keeps
// comes back on the scene that the card builds.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShellTest.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/ImageScale.h"
#include "engine/PngDecoder.h"
#include "engine/RenderTexture.h"
#include "makeover/KeptMakeover.h"
#include "makeover/MakeoverSession.h"
#include "scenebase/KeptPicture.h"

namespace shell_test {
namespace {

// Mean difference of the channels of two pictures height pixels high over a box in their
// points (y up, as the design places things).
double meanDifference(const eng::Image& a, const eng::Image& b, const json& box, int height = 768) {
    const int x = static_cast<int>(box[0].get<float>()), w = static_cast<int>(box[2].get<float>());
    const int y = static_cast<int>(box[1].get<float>()), h = static_cast<int>(box[3].get<float>());
    double sum = 0;
    long count = 0;
    for (int py = height - (y + h); py < height - y; ++py) {
        for (int px = x; px < x + w; ++px) {
            const uint32_t pa = a.pixelRGBA(px, py), pb = b.pixelRGBA(px, py);
            for (int shift = 0; shift < 32; shift += 8)
                sum += std::abs(static_cast<int>((pa >> shift) & 0xff) -
                                static_cast<int>((pb >> shift) & 0xff));
            count += 4;
        }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
}

// A picture of the card's size in one colour, as PNG bytes.
std::string plainPicture(int width, int height, uint32_t rgba) {
    eng::Image picture(width, height);
    std::vector<uint8_t>& px = picture.pixels();
    for (size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 4; ++c) px[i + c] = static_cast<uint8_t>(rgba >> (24 - 8 * c));
    return picture.encodePng();
}

bool isCardNode(const json& node) {
    return node["name"].get<std::string>().rfind("Continue_", 0) == 0;
}

class ContinueCardTest : public ShellTest {
  protected:
    // What the app keeps of the running make-over scene, made the app's way, and handed to
    // the session as the kept make-over.
    std::shared_ptr<const KeptMakeover> keepRunningScene() {
        KeptMakeover made;
        made.Level_Maintain = session().Level_Maintain;
        made.hair = session().hair;
        made.dress = session().dress;
        auto* keeps =
            dynamic_cast<KeepsMakeover*>(eng::Director::instance().runningScene()->mainLayer());
        EXPECT_NE(keeps, nullptr) << "scene " << scene() << " keeps nothing";
        if (keeps) keeps->keepInto(made);
        auto kept = std::make_shared<const KeptMakeover>(std::move(made));
        session().kept = kept;
        return kept;
    }
    void giveKept(KeptMakeover made) {
        session().kept = std::make_shared<const KeptMakeover>(std::move(made));
    }
    // Home, then the card.
    void continueFromHome() {
        goToScene(SceneKind::Home);
        run("frames 1\n");
        ASSERT_EQ(scene(), "HelloWorld");
        run(tapOn("Continue_Card") + "frames 1\n");
    }
    // The bath, salon or dress-up of the cat as a child reaches it from the splash.
    void enterBath() {
        goSelection();
        run(tapOn(characterNumbered(1).card.name) + "frames 30\n");
        ASSERT_EQ(scene(), characterNumbered(1).bath.className);
    }
    void enterSalon() {
        enterBath();
        run("tap 852 724\nframes 30\n");
        ASSERT_EQ(scene(), characterNumbered(1).salon.className);
    }
    eng::Node* liveNode(const std::string& name) const {
        eng::Node* layer = eng::Director::instance().runningScene()->mainLayer();
        return layer->childByName(name);
    }
};

TEST_F(ContinueCardTest, HomeWithoutAKeptMakeoverShowsNoCardAndTheSpotDoesNothing) {
    goHome();
    const json home = state();
    for (const json& n : home["nodes"]) EXPECT_FALSE(isCardNode(n)) << n["name"];
    run("tap 822 385\nframes 2\n");
    EXPECT_EQ(scene(), "HelloWorld");
}

TEST_F(ContinueCardTest, TheCardSitsBesideStartWithItsPictureAndTheDesignsNodesStay) {
    goHome();
    json without = state();
    KeptMakeover made;
    made.scene = SceneKind::Salon;
    made.picture = plainPicture(kKeptPictureWidth, kKeptPictureHeight, 0xE0102AFF);
    giveKept(made);
    goToScene(SceneKind::Home);
    run("frames 1\n");
    json with = state();

    const json* card = findNode(with, "Continue_Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ((*card)["world"], json::array({822.0, 385.0}));
    EXPECT_EQ((*card)["texture"], "continue_card.png");
    const json* picture = findNode(with, "Continue_Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ((*picture)["parent"], "Continue_Card");
    // The design's nodes are where they were, in the same order, and the card is beside them.
    std::vector<json> designNodes;
    for (const json& n : with["nodes"])
        if (!isCardNode(n)) designNodes.push_back(n);
    ASSERT_EQ(designNodes.size(), without["nodes"].size());
    for (size_t i = 0; i < designNodes.size(); ++i) {
        EXPECT_EQ(designNodes[i]["name"], without["nodes"][i]["name"]);
        EXPECT_EQ(designNodes[i]["world"], without["nodes"][i]["world"]);
    }
    const json start = node("Start_Button");
    const float cardBottom = (*card)["box"][1].get<float>();
    EXPECT_GT(cardBottom, start["world"][1].get<float>() + start["height"].get<float>() / 2)
        << "the card covers Start";

    // The kept picture shows in the card's middle.
    run("shot " + folder_ + "/card.png\n");
    const eng::Image shot = eng::Image::load(folder_ + "/card.png");
    ASSERT_EQ(shot.width(), 1024);
    EXPECT_EQ(shot.pixelRGBA(822, 768 - 385) & 0xFFFFFF00u, 0xE0102A00u);
}

TEST_F(ContinueCardTest, APictureOfAnotherSizeLeavesTheCardWithItsFrameOnly) {
    KeptMakeover made;
    made.picture = plainPicture(4000, 3, 0x00FF00FF);
    giveKept(made);
    goHome();
    EXPECT_NE(findNode(state(), "Continue_Card"), nullptr);
    EXPECT_EQ(findNode(state(), "Continue_Picture"), nullptr);
}

TEST_F(ContinueCardTest, TheSharedPictureLeavesTheCardOut) {
    KeptMakeover made;
    made.picture = plainPicture(kKeptPictureWidth, kKeptPictureHeight, 0x2040E0FF);
    giveKept(made);
    goHome();
    run(tapOn("Share_Icon"));
    const eng::Image shared = eng::Image::load(folder_ + "/Image_Save.png");
    ASSERT_EQ(shared.width(), 1024);
    const json box = node("Continue_Card")["box"];
    run("shot " + folder_ + "/with_card.png\n");
    liveNode("Continue_Card")->setVisible(false);
    run("shot " + folder_ + "/without_card.png\n");
    liveNode("Continue_Card")->setVisible(true);
    EXPECT_LT(meanDifference(shared, eng::Image::load(folder_ + "/without_card.png"), box), 4.0);
    EXPECT_GT(meanDifference(shared, eng::Image::load(folder_ + "/with_card.png"), box), 10.0)
        << "the card shows in the shared picture";
    EXPECT_TRUE(node("Continue_Card")["visible"].get<bool>());
}

TEST_F(ContinueCardTest, StartBeginsFreshAndOnlyABathFromTheSelectionReplacesTheKeptOne) {
    enterSalon();
    run("drag 360 560 300 500 6\ntap 86 414\ndrag 330 660 700 660 12\nframes 10\n");
    const auto kept = keepRunningScene();
    session().replacesKept = false;
    goToScene(SceneKind::Home);
    run("frames 1\n");
    ASSERT_NE(findNode(state(), "Continue_Card"), nullptr);
    // Start, the selection and back home: the card is still the kept make-over.
    run(tapOn("Start_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "LevelScreen");
    EXPECT_FALSE(session().replacesKept);
    goToScene(SceneKind::Home);
    run("frames 1\n");
    EXPECT_NE(findNode(state(), "Continue_Card"), nullptr);
    EXPECT_FALSE(session().replacesKept);
    // A bath from the selection is a fresh make-over, which may replace the kept one.
    run(tapOn("Start_Button") + "frames 1\n");
    run(tapOn(characterNumbered(1).card.name) + "frames 1\n");
    ASSERT_EQ(scene(), characterNumbered(1).bath.className);
    EXPECT_TRUE(session().replacesKept);
    HairModel fresh;
    fresh.fresh(1.0f, 1.0f);
    EXPECT_EQ(state()["globals"]["Character_HairScaleY"], json(fresh.Character_HairScaleY));
    EXPECT_EQ(state()["globals"]["Character_HairColor"], json(fresh.Character_HairColor));
}

// A node of a dump as a kept make-over shows it: its pictures, place, turn, scale and look.
json looks(const json& n) {
    auto rounded = [](const json& v) { return std::round(v.get<double>() * 1000.0) / 1000.0; };
    return {n["texture"],           rounded(n["world"][0]), rounded(n["world"][1]),
            rounded(n["rotation"]), rounded(n["scale_x"]),  rounded(n["scale_y"]),
            n["opacity"],           n["visible"],           n["tag"]};
}

// The nodes whose name starts with one of the prefixes, by name (and tag), as they look.
json namedLooks(const json& state, const std::vector<std::string>& prefixes) {
    json out = json::object();
    for (const json& n : state["nodes"]) {
        const std::string name = n["name"];
        for (const std::string& p : prefixes)
            if (name.rfind(p, 0) == 0)
                out[name + "#" + std::to_string(n["tag"].get<int>())] = looks(n);
    }
    return out;
}

class ContinueRoundTripTest : public ContinueCardTest {
  public:
    // The fixture's steps, for the table's plays.
    void Run(const std::string& script) { run(script); }
    void Salon() { enterSalon(); }
    void Bath() { enterBath(); }
};

struct RoundTrip {
    const char* name;
    // From a fresh launch to the scene to keep, played.
    std::function<void(ContinueRoundTripTest&)> play;
    std::vector<std::string> nodes;      // prefixes of the nodes that must come back as they were
    std::vector<std::string> stateKeys;  // state members that must come back
    bool scratches = false;              // the cream's snapshot must come back with its spots
};

const std::vector<std::string> kHair = {"Long_Strand[", "Short_Strand["};

const RoundTrip kRoundTrips[] = {
    {"a salon with cuts, dye, curls, oil and a blown lock",
     [](ContinueRoundTripTest& f) {
         f.Salon();
         f.Run(
             "drag 360 560 300 500 6\ntap 86 414\ndrag 330 660 700 660 12\nframes 10\n"
             "tap 81 300\ndrag 400 600 450 620 5\ntap 86 154\ndrag 560 600 620 600 4\n"
             "tap 950 540\ndrag 420 600 520 610 4\ntap 71 540\ntouch began 470 640\n"
             "frames 20\ntouch moved 520 620\nframes 10\ntouch ended 520 620\nframes 90\n");
     },
     kHair,
     {"Strand_Style", "Strand_Color", "Strand_Angle", "Strand_LastAngle"}},
    {"a dress-up after the salon with a dress, sunglasses and two hats, one dragged and turned",
     [](ContinueRoundTripTest& f) {
         f.Salon();
         f.Run(
             "tap 86 414\ndrag 330 660 700 660 12\nframes 10\ntap 312 714\nframes 30\n"
             "tap 82 288\nframes 5\ntap 955 445\nframes 5\ntap 82 450\nframes 5\n"
             "tap 955 445\nframes 5\ntap 82 609\nframes 5\ntap 955 445\nframes 5\n"
             "tap 955 335\nframes 5\ntap 512 400\ndrag 512 400 600 560 8\n"
             "tap 600 560\ntouch began 455 710\nframes 7\ntouch ended 455 710\nframes 30\n");
     },
     {"Long_Strand[", "Short_Strand[", "Placed_Hat", "Dress_Sprite", "Sunglass_Sprite",
      "Background_Sprite", "Scarf_Sprite", "Toy_Sprite", "Shoes_Sprite"},
     {"Hat_Count"}},
    {"a bath with the shower run, three pours and the foam rubbed in",
     [](ContinueRoundTripTest& f) {
         f.Bath();
         f.Run(
             "tap 230 481\nframes 36\ntap 230 481\nframes 2\ntap 57 334\nframes 36\n"
             "drag 300 150 592 599 6\ntap 592 599\nframes 60\n"
             "drag 300 150 592 599 6\ntap 592 599\nframes 60\n"
             "drag 300 150 592 599 6\ntap 592 599\nframes 60\n"
             "drag 560 640 630 680 12\nframes 200\n");
     },
     {"Foam_Sprite[", "Hair_Sprite", "Bottle_Sprite", "Shampoo_Button", "Shower_Button",
      "Valve_Sprite"},
     {"Shower_On", "Shampoo_State", "Pour_Count", "Hand_On", "Blow_Once", "Towel_On"}},
    {"a bath with the first cream scratched",
     [](ContinueRoundTripTest& f) {
         f.Bath();
         f.Run(
             "tap 967 534\nframes 36\ndrag 450 350 600 450 10\ndrag 620 300 500 420 10\n"
             "frames 60\n");
     },
     {"Cream_Picture", "Cream1_Button", "Wash_Overlay", "Hair_Sprite", "Face_Sprite",
      "Scratch_Texture"},
     {"Active_Cream", "Drawing_On", "Cream1_Applied", "Cream1_Washed", "Shower_On"},
     true},
};

TEST_F(ContinueRoundTripTest, TheCardBringsBackWhatTheSceneKept) {
    for (const RoundTrip& trip : kRoundTrips) {
        SCOPED_TRACE(trip.name);
        relaunch(freshFolder(std::to_string(&trip - kRoundTrips)));
        trip.play(*this);
        if (HasFatalFailure()) return;
        const json before = state();
        const std::string keptScene = before["scene"];
        eng::Image maskBefore;
        if (trip.scratches)
            maskBefore =
                static_cast<eng::RenderTexture*>(liveNode("Scratch_Texture"))->readPixels();
        run("shot " + folder_ + "/kept_scene.png\n");
        const auto kept = keepRunningScene();
        // The card's picture is the scene made small: its middle, where the character stands
        // and no button is, shows as the window did.
        eng::Image picture;
        ASSERT_TRUE(eng::decodePng(kept->picture.png(), "the card's picture", &picture));
        ASSERT_EQ(picture.width(), kKeptPictureWidth);
        ASSERT_EQ(picture.height(), kKeptPictureHeight);
        const eng::Image window = eng::boxScaled(eng::Image::load(folder_ + "/kept_scene.png"),
                                                 kKeptPictureWidth, kKeptPictureHeight);
        EXPECT_LT(
            meanDifference(picture, window, json::array({64, 48, 128, 96}), kKeptPictureHeight),
            12.0);
        continueFromHome();
        const json after = state();
        ASSERT_EQ(after["scene"], keptScene);
        const json looksBefore = namedLooks(before, trip.nodes);
        const json looksAfter = namedLooks(after, trip.nodes);
        EXPECT_EQ(looksAfter.size(), looksBefore.size());
        for (const auto& [name, look] : looksBefore.items())
            EXPECT_EQ(looksAfter.value(name, json()), look) << name;
        for (const std::string& key : trip.stateKeys)
            EXPECT_EQ(after["state"][key], before["state"][key]) << key;
        EXPECT_EQ(after["globals"], before["globals"]);
        if (trip.scratches) {
            // The mask is kept at half the window's size: the spots come back as that shows
            // them.
            const eng::Image after = eng::boxScaled(
                static_cast<eng::RenderTexture*>(liveNode("Scratch_Texture"))->readPixels(), 512,
                384);
            const eng::Image before = eng::boxScaled(maskBefore, 512, 384);
            ASSERT_EQ(after.width(), before.width());
            int worst = 0, erased = 0;
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x) {
                    const int a = before.alphaAt(x, y);
                    erased += a < 128;
                    worst = std::max(worst, std::abs(a - after.alphaAt(x, y)));
                }
            EXPECT_GT(erased, 100) << "the play scratched nothing off";
            EXPECT_LE(worst, 3) << "the cream's scratches came back otherwise";
        }
        // The restored scene is the make-over under way: keeping it again keeps the same.
        EXPECT_TRUE(session().replacesKept);
    }
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

// Leaving for the selection clears the hand-over flag as the selection is built, before the app
// keeps the scene that was left: the dress-up keeps the hair it shows all the same.
TEST_F(ContinueCardTest, ADressupLeftForTheSelectionComesBackWithTheSalonsHair) {
    enterSalon();
    run("tap 86 414\ndrag 330 660 700 660 12\nframes 10\ntap 312 714\nframes 30\n");
    ASSERT_EQ(scene(), characterNumbered(1).dressup.className);
    const json before = state();
    run(tapOn("Home_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "LevelScreen");
    continueFromHome();
    const json after = state();
    ASSERT_EQ(after["scene"], before["scene"]);
    const std::vector<std::string> hair = {"Long_Strand[", "Short_Strand["};
    EXPECT_EQ(namedLooks(after, hair), namedLooks(before, hair));
    EXPECT_EQ(after["globals"]["Level_Maintain"], 1);
}

}  // namespace
}  // namespace shell_test
