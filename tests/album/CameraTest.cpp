// The dress-up's camera: what a photo shows, that it is kept across launches, its rest, its
// failures and the way to the album from its landing place.
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "AlbumTest.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "tests/support/FullFolder.h"
#include "tools/MonkeyInvariants.h"

namespace album_test {
namespace {

namespace fs = std::filesystem;

// Mean and largest difference of one channel between two pictures of the same size.
struct Difference {
    double mean = 0;
    int largest = 0;
};
Difference difference(const eng::Image& a, const eng::Image& b) {
    Difference d;
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    double sum = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        if (i % 4 == 3) continue;  // the photo is opaque; the shot's alpha is not the point
        const int diff = std::abs(static_cast<int>(pa[i]) - static_cast<int>(pb[i]));
        sum += diff;
        d.largest = std::max(d.largest, diff);
    }
    d.mean = sum / static_cast<double>(pa.size() / 4 * 3);
    return d;
}

class CameraTest : public AlbumTest {
  protected:
    // A shot of the running dress-up with its buttons, panel, thumbnails and hat controls
    // hidden: the scene's content, as a photo must show it.
    eng::Image contentShot(const std::string& file) {
        eng::Layer* layer = eng::Director::instance().runningScene()->mainLayer();
        std::vector<eng::Node*> hidden;
        for (eng::Node* child : layer->children()) {
            const std::string name = child->name();
            const bool control =
                name == "Top_Menu" || name == "Category_Menu" || name == "Panel_Sprite" ||
                name == "Down_Arrow" || name == "Up_Arrow" || name.rfind("Hat_", 0) == 0 ||
                name.rfind("Slot_Backdrop", 0) == 0 || name.find("_Thumb[") != std::string::npos ||
                name == "Photo_Camera";
            if (control && child->visible()) hidden.push_back(child);
        }
        for (eng::Node* n : hidden) n->setVisible(false);
        run("shot " + folder_ + "/" + file + "\n");
        for (eng::Node* n : hidden) n->setVisible(true);
        return eng::Image::load(folder_ + "/" + file);
    }
};

TEST_F(CameraTest, APhotoShowsTheContentWithoutButtonsAndIsFirstInTheAlbumAfterARelaunch) {
    goDressup();
    // A background, a dress and a hat, so the photo has the make-over on it.
    run("tap 82 288\nframes 5\ntap 955 445\nframes 5\ntap 82 154\nframes 5\ntap 955 335\n"
        "frames 5\ntap 82 609\nframes 5\ntap 955 445\nframes 30\n");
    const eng::Image content = contentShot("content.png");
    run("shot " + folder_ + "/everything.png\n");
    const eng::Image everything = eng::Image::load(folder_ + "/everything.png");
    run(kTapCamera);
    ASSERT_EQ(photos().size(), 1u);

    // The next launch on the same folder finds it first in the album.
    relaunch(folder_);
    goHome();
    run(std::string(kTapHomeAlbum) + "frames 1\n");
    ASSERT_EQ(scene(), "AlbumScreen");
    EXPECT_EQ(albumState()["Photo_Count"], 1);
    EXPECT_EQ(textureOf("Photo_Thumb[0]"), photos().front());

    eng::Image photo;
    ASSERT_TRUE(PhotoAlbum(writable()).load(photos().front(), &photo));
    ASSERT_EQ(photo.width(), content.width());
    ASSERT_EQ(photo.height(), content.height());
    const Difference fromContent = difference(photo, content);
    EXPECT_LT(fromContent.mean, 0.5);
    EXPECT_LE(fromContent.largest, 8);
    // The shot with the buttons is clearly another picture: the photo left them out.
    EXPECT_GT(difference(photo, everything).mean, 5.0);
}

TEST_F(CameraTest, ASecondTapWithinASecondTakesNoSecondPhoto) {
    goDressup();
    run(std::string(kTapCamera) + "wait 0.5\n" + kTapCamera);
    EXPECT_EQ(photos().size(), 1u);
    EXPECT_EQ(plays("Camera Shutter.mp3"), 1);
    run(std::string("wait 1.0\n") + kTapCamera);
    EXPECT_EQ(photos().size(), 2u);
    EXPECT_EQ(plays("Camera Shutter.mp3"), 2);
}

TEST_F(CameraTest, AScriptThatTakesPhotosReplaysToTheSameState) {
    // The photos' names come from the time: a replay must still end in the same state.
    const std::string script = std::string(kTapCamera) + "wait 1.5\n" + kTapCamera + "wait 1.0\n" +
                               kTapAlbumSpot + "frames 2\n";
    goDressup();
    run(script);
    const json first = state();
    ASSERT_EQ(first["state"]["Photo_Count"], 2);

    const std::string other = shell_test::freshFolder("-replay");
    relaunch(other);
    goDressup();
    run(script);
    EXPECT_EQ(state(), first);
}

TEST_F(CameraTest, InAWindowThePhotoIsTakenOnlyOnceItIsOnTheDisk) {
    goDressup();
    // Play that need not replay the same, as in a window: the photo is kept behind the frames.
    eng::Director::instance().setReplayableClock(-1);
    run("touch began 190 714\nframes 1\ntouch ended 190 714\n");
    EXPECT_EQ(plays("Camera Shutter.mp3"), 0) << "the tap itself waited for the disk";
    EXPECT_EQ(findLog(state(), "Photo photo-"), -1);
    for (int frame = 0; frame < 1000 && plays("Camera Shutter.mp3") == 0; ++frame) {
        run("frames 1\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(plays("Camera Shutter.mp3"), 1);
    ASSERT_EQ(photos().size(), 1u);
    eng::Image photo;
    EXPECT_TRUE(PhotoAlbum(writable()).load(photos().front(), &photo));
    EXPECT_EQ(countLog(state(), "Photo " + photos().front() + " taken"), 1);
    // The camera rests while the photo is on its way and after it, as ever.
    run(std::string("wait 1.0\n") + kTapCamera);
    for (int frame = 0; frame < 1000 && plays("Camera Shutter.mp3") == 1; ++frame) {
        run("frames 1\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(photos().size(), 2u);
}

TEST_F(CameraTest, TheLandingPlaceOpensTheAlbumOnceAPhotoExists) {
    goDressup();
    run(std::string(kTapAlbumSpot) + "frames 1\n");
    EXPECT_EQ(scene(), "character1_dressup") << "an album with nothing in it opened";
    run(std::string(kTapCamera) + "wait 1.0\n" + kTapAlbumSpot + "frames 1\n");
    EXPECT_EQ(scene(), "AlbumScreen");
    EXPECT_EQ(albumState()["Photo_Count"], 1);
}

// The ways a photo's write fails: prepared before the first photo, failing before the second.
struct Failing {
    std::unique_ptr<testsupport::FullFolder> full;
    std::unique_ptr<testsupport::FileSizeLimit> limit;
};
struct Failure {
    const char* label;
    bool (*prepare)(Failing& f, const std::string& albumFolder);  // false: not on this machine
    void (*fail)(Failing& f);
};

const Failure kFailures[] = {
    {"FullTmpfs",
     [](Failing& f, const std::string& folder) {
         f.full = std::make_unique<testsupport::FullFolder>(folder, 2048);
         return f.full->mounted();
     },
     [](Failing& f) { f.full->fill(); }},
    {"FileSizeLimit", [](Failing&, const std::string&) { return true; },
     [](Failing& f) { f.limit = std::make_unique<testsupport::FileSizeLimit>(16); }},
};

class CameraFailureTest : public CameraTest, public testing::WithParamInterface<Failure> {};

TEST_P(CameraFailureTest, NoPhotoASadShutterAndTheEarlierPhotosKept) {
    const std::string albumFolder = folder_ + "/album";
    Failing failing;
    if (!GetParam().prepare(failing, albumFolder)) GTEST_SKIP() << "no tmpfs can be mounted here";
    goDressup();
    run(kTapCamera);
    ASSERT_EQ(photos().size(), 1u);
    const std::string kept = photos().front();
    const std::string keptBytes = readBytes(albumFolder + "/" + kept);

    GetParam().fail(failing);
    run(std::string("wait 1.0\n") + kTapCamera);
    failing.limit.reset();

    EXPECT_EQ(photos(), std::vector<std::string>{kept});
    EXPECT_EQ(readBytes(albumFolder + "/" + kept), keptBytes);
    const json s = state();
    EXPECT_EQ(countLog(s, "No photo: it could not be kept"), 1);
    EXPECT_EQ(plays("Camera Sad.mp3"), 1);
    EXPECT_EQ(plays("Camera Shutter.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, CameraFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<Failure>& info) {
                             return std::string(info.param.label);
                         });

// A banner shrinks the view about its top or its bottom edge; the photo is the design space as
// drawn at full scale all the same, with no band of the window's black.
struct Shrink {
    const char* label;
    bool gravityBottom;
};
const Shrink kShrinks[] = {{"BannerBelow", true}, {"BannerAbove", false}};

void PrintTo(const Shrink& s, std::ostream* os) {
    *os << s.label;
}

class CameraShrunkTest : public CameraTest, public testing::WithParamInterface<Shrink> {};

TEST_P(CameraShrunkTest, APhotoOfAShrunkViewIsThePhotoAtFullScale) {
    eng::Director::instance().settings().setBool("Ad_Gravity_Bottom", GetParam().gravityBottom);
    goDressup();
    run(std::string(kTapCamera) + "wait 1.0\n");
    ASSERT_EQ(photos().size(), 1u);
    const std::string full = photos().front();

    run("platform ScaleMyView 60\nwait 1.0\n");
    const json s = state();
    ASSERT_FLOAT_EQ(s["scene_scale"][1].get<float>(), 0.6f);
    // The camera's button where the shrunk view shows it.
    const float anchorY = s["scene_anchor"][1].get<float>() * 768;
    const float y = anchorY + (714 - anchorY) * 0.6f;
    run("tap 190 " + std::to_string(y) + "\n");
    ASSERT_EQ(photos().size(), 2u);
    EXPECT_FLOAT_EQ(state()["scene_scale"][1].get<float>(), 0.6f) << "the view was not put back";

    eng::Image atFull, shrunk;
    const PhotoAlbum album(writable());
    ASSERT_TRUE(album.load(full, &atFull));
    ASSERT_TRUE(album.load(photos().front(), &shrunk));
    ASSERT_EQ(shrunk.width(), atFull.width());
    ASSERT_EQ(shrunk.height(), atFull.height());
    const Difference d = difference(shrunk, atFull);
    EXPECT_LT(d.mean, 0.5);
    EXPECT_LE(d.largest, 8);
}

INSTANTIATE_TEST_SUITE_P(EitherEdge, CameraShrunkTest, testing::ValuesIn(kShrinks),
                         [](const testing::TestParamInfo<Shrink>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(CameraTest, TheDesignsNodesAreAllTheDumpListsAndTheMonkeyReachesTheCamera) {
    goDressup();
    const json s = state();
    for (const char* extra : {"Photo_Camera", "Camera_Button", "Album_Button", "Flash_Sprite"})
        EXPECT_EQ(findNode(s, extra), nullptr) << extra << " is in the design's node list";
    const auto places = interactivePlaces(*eng::Director::instance().runningScene());
    EXPECT_NE(std::find(places.begin(), places.end(), std::make_pair(190.0f, 714.0f)),
              places.end());
}

}  // namespace
}  // namespace album_test
