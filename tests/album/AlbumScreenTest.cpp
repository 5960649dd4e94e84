// The album scene: pages of six, a photo large, the share, the bin's two taps, an empty
// album, photos that do not decode, and the ways home.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AlbumTest.h"
#include "engine/Director.h"
#include "platform/DesktopPlatform.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tools/MonkeyInvariants.h"

namespace album_test {
namespace {

namespace fs = std::filesystem;

// Must equal the scene's kParked, which is not multiplied by the screen scale.
constexpr float kParkedAt = 10000;

// Has to build the same name as the scene does for its thumbnails, or the node is not found.
std::string indexed(int slot) {
    return "Photo_Thumb[" + std::to_string(slot) + "]";
}

// Slot i of the grid, as a tap.
std::string tapSlot(int slot) {
    // The centres repeat the scene's kSlotX and kSlotY: slot 4 becomes a tap at 460 260.
    const float x[3] = {190, 460, 730};
    const float y[2] = {500, 260};
    return "tap " + std::to_string(x[slot % 3]) + " " + std::to_string(y[slot / 3]) + "\n";
}
// These four taps repeat the places of the arrows, the share button and the bin in the scene, and
// must move with them.
const char* const kTapDown = "tap 945 170\n";
const char* const kTapUp = "tap 945 600\n";
const char* const kTapShare = "tap 945 470\n";
const char* const kTapBin = "tap 945 300\n";

class AlbumScreenTest : public AlbumTest {
  protected:
    // Looking at x is enough, as no place on the design comes near 10000.
    bool parked(const std::string& name) { return node(name)["x"] == kParkedAt; }
    // A parked sprite may still be marked visible, so both conditions are needed.
    bool shown(const std::string& name) { return node(name)["visible"] == true && !parked(name); }
};

TEST_F(AlbumScreenTest, PagesOfSixNewestFirstTurnedByTheArrows) {
    // The names come newest first, so names[i] is the photo the scene holds at index i.
    const std::vector<std::string> names = putPhotos(8);
    openAlbum();
    EXPECT_EQ(albumState()["Photo_Count"], 8);
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(textureOf(indexed(slot)), names[slot]);
    EXPECT_TRUE(parked("Up_Arrow"));
    EXPECT_FALSE(parked("Down_Arrow"));
    EXPECT_FALSE(node("Empty_Sprite")["visible"]);

    // Page 2 starts at index 6, so 8 photos fill its first two slots and leave four empty.
    run(kTapDown);
    EXPECT_EQ(albumState()["Album_Page"], 2);
    EXPECT_EQ(textureOf(indexed(0)), names[6]);
    EXPECT_EQ(textureOf(indexed(1)), names[7]);
    for (int slot = 2; slot < 6; ++slot) EXPECT_FALSE(node(indexed(slot))["visible"]) << slot;
    EXPECT_TRUE(parked("Down_Arrow"));
    EXPECT_FALSE(parked("Up_Arrow"));
    // A tap on an empty slot shows nothing large.
    run(tapSlot(4));
    EXPECT_EQ(albumState()["Shown_Photo"], -1);

    run(kTapUp);
    EXPECT_EQ(albumState()["Album_Page"], 1);
    EXPECT_EQ(textureOf(indexed(0)), names[0]);
}

TEST_F(AlbumScreenTest, AnEmptyAlbumShowsItsPictureAndNoArrows) {
    openAlbum();
    // With no photos there is still one page, which is why both arrows stay parked.
    EXPECT_EQ(albumState()["Photo_Count"], 0);
    EXPECT_TRUE(shown("Empty_Sprite"));
    EXPECT_EQ(textureOf("Empty_Sprite"), "album_empty.png");
    EXPECT_TRUE(parked("Up_Arrow"));
    EXPECT_TRUE(parked("Down_Arrow"));
    for (int slot = 0; slot < 6; ++slot) EXPECT_FALSE(node(indexed(slot))["visible"]);
}

TEST_F(AlbumScreenTest, APhotoThatDoesNotDecodeIsSkippedWithALine) {
    const std::vector<std::string> names = putPhotos(3);
    // Cut to 100 bytes, the file is still listed in the folder but no longer decodes.
    fs::resize_file(fs::path(writable()) / "album" / names[1], 100);
    openAlbum();
    const json s = state();
    EXPECT_EQ(s["state"]["Photo_Count"], 2);
    EXPECT_EQ(textureOf(indexed(0)), names[0]);
    // The next photo moves up into slot 1, so skipping leaves no gap in the grid.
    EXPECT_EQ(textureOf(indexed(1)), names[2]);
    EXPECT_NE(findLog(s, "The photo " + names[1] + " is skipped"), -1);
}

// The colour of a shot's pixel at a place in design points.
std::array<int, 3> colourAt(const eng::Image& shot, float x, float y) {
    // Design points count y from the bottom and the shot's rows from the top, with four bytes to a
    // pixel. In a shot 1024 wide, 190, 500 lies in row 268, at byte (268 * 1024 + 190) * 4 =
    // 1098488.
    const size_t at = (static_cast<size_t>(768 - y) * shot.width() + static_cast<size_t>(x)) * 4;
    return {shot.pixels()[at], shot.pixels()[at + 1], shot.pixels()[at + 2]};
}
// Allows 3 steps per channel, so small rounding in drawing does not fail the test: 200 matches 203
// but not 204.
bool near(std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 3) return false;
    return true;
}

TEST_F(AlbumScreenTest, ThePageShowsEachPhotosSmallCopyAndTheLargeViewThePhotoItself) {
    const std::vector<std::string> names = putPhotos(2);
    // A small copy unlike its photo, so the shot tells which of the two the page shows.
    const std::array<int, 3> copyColour{200, 40, 10};
    eng::Image copy(PhotoAlbum::kThumbnailWidth, PhotoAlbum::kThumbnailHeight);
    for (size_t p = 0; p < copy.pixels().size(); p += 4) {
        for (int c = 0; c < 3; ++c) copy.pixels()[p + c] = static_cast<uint8_t>(copyColour[c]);
        // Opaque, so the background does not mix into the colour read from the shot.
        copy.pixels()[p + 3] = 255;
    }
    ASSERT_TRUE(copy.savePng(writable() + "album/" + PhotoAlbum::thumbnailName(names[0])));
    // Relies on putPhotos giving the newest of two photos this same picture. Its first pixel
    // stands for the whole, as it is later compared with the middle of the large view.
    const eng::Image photo = colouredPhoto(1);
    const std::array<int, 3> photoColour{photo.pixels()[0], photo.pixels()[1], photo.pixels()[2]};

    openAlbum();
    const json thumb = node(indexed(0));
    EXPECT_EQ(thumb["texture"], names[0]);
    // The texture carries the photo's name even when it holds the small copy, so only the size
    // tells the two apart here.
    EXPECT_EQ(thumb["width"], PhotoAlbum::kThumbnailWidth);
    EXPECT_EQ(thumb["height"], PhotoAlbum::kThumbnailHeight);
    // On screen it covers the slot's 240 x 180 points as a whole photo did.
    EXPECT_EQ(thumb["box"], json::array({70.0, 410.0, 240.0, 180.0}));
    run("shot " + folder_ + "/page.png\n");
    // Reads the middle of slot 0, well away from the frame's edge.
    const std::array<int, 3> onPage = colourAt(eng::Image::load(folder_ + "/page.png"), 190, 500);
    EXPECT_TRUE(near(onPage, copyColour)) << onPage[0] << " " << onPage[1] << " " << onPage[2];

    run(tapSlot(0) + "shot " + folder_ + "/large.png\n");
    const json large = node("Large_Photo");
    EXPECT_EQ(large["texture"], names[0]);
    // The full width shows that the large view loaded the photo and did not enlarge the small
    // copy.
    EXPECT_EQ(large["width"], 1024);
    const std::array<int, 3> shown = colourAt(eng::Image::load(folder_ + "/large.png"), 460, 384);
    EXPECT_TRUE(near(shown, photoColour)) << shown[0] << " " << shown[1] << " " << shown[2];
}

TEST_F(AlbumScreenTest, ATapShowsThePhotoLargeAndShareHandsThePlatformItsFile) {
    const std::vector<std::string> names = putPhotos(3);
    std::vector<std::string> shared;
    // Records each path the share sheet is given, so the test can check the file itself.
    driver_->platform().setShareSheet([&](const std::string& path) { shared.push_back(path); });
    openAlbum();
    run(tapSlot(1));
    EXPECT_EQ(albumState()["Shown_Photo"], 1);
    EXPECT_EQ(textureOf("Large_Photo"), names[1]);
    EXPECT_TRUE(shown("Share_Button"));
    EXPECT_TRUE(shown("Bin_Button"));
    // The large view hides the grid, so its thumbnails cannot be touched behind it.
    EXPECT_FALSE(node(indexed(0))["visible"]);

    run(kTapShare);
    const json s = state();
    ASSERT_EQ(shell_test::countCalls(s, "SaveImageAndroidJNI"), 1);
    for (const json& call : s["platform"]) {
        if (call["method"] == "SaveImageAndroidJNI") {
            // The call takes a name relative to the writable folder, while the share sheet below
            // receives the full path.
            EXPECT_EQ(call["args"], json::array({"album/" + names[1]}));
        }
    }
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(fs::path(shared[0]), fs::path(writable()) / "album" / names[1]);
    EXPECT_TRUE(fs::is_regular_file(shared[0]));

    // A tap on the photo puts the grid back.
    run("tap 460 384\n");
    EXPECT_EQ(albumState()["Shown_Photo"], -1);
    EXPECT_TRUE(parked("Large_Photo"));
    EXPECT_TRUE(node(indexed(0))["visible"]);
}

// The bin: a first touch only asks; a second tap within two seconds removes the photo, but only
// one that begins after the asking touch has ended, with no other finger down.
struct BinCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* label;
    const char* arming;  // the touches that ask, from a photo shown large
    const char* then;    // what follows them
    // Whether the photo is gone after both steps; the test reads it to choose what to expect.
    bool removed;
};
// A touch line gives its kind, its place and the finger's id. A wait of 1.5 falls inside the bin's
// two seconds; after 2.1 the bin has been reset, so the tap merely asks again. Where a second
// finger lands while id 0 or 3 is still down, it is not alone and may not confirm. Once the
// earlier ids have ended or been cancelled, a new tap may.
const BinCase kBinCases[] = {
    {"SecondTapSoonRemoves", kTapBin, "wait 1.5\ntap 945 300\n", true},
    {"SecondTapLateOnlyAsksAgain", kTapBin, "wait 2.1\ntap 945 300\n", false},
    {"TwoFingersLandingTogetherKeepIt", "touch began 945 300 0\nframes 1\n",
     "touch began 950 305 1\nframes 1\ntouch ended 945 300 0\ntouch ended 950 305 1\nframes 1\n",
     false},
    {"ASecondFingerWhileTheFirstRestsKeepsIt", "touch began 945 300 0\nframes 1\n",
     "wait 0.5\ntouch began 945 300 1\nframes 1\ntouch ended 945 300 1\nframes 1\n", false},
    {"ATapWhileAnotherFingerIsDownKeepsIt", kTapBin, "touch began 40 40 3\nframes 1\ntap 945 300\n",
     false},
    {"ATapAfterThePalmLiftsRemoves", "touch began 945 300 0\nframes 1\n",
     "touch began 950 305 1\nframes 1\ntouch ended 945 300 0\ntouch ended 950 305 1\nframes 1\n"
     "tap 945 300\n",
     true},
    {"AFingerThatLostItsEndDoesNotHoldTheBin", "touch began 945 300 0\nframes 1\n",
     "touch cancelled 945 300 0\nframes 1\ntap 945 300\n", true},
};

// GoogleTest calls this to print a case; without it a failure would show the struct's raw bytes.
void PrintTo(const BinCase& c, std::ostream* os) {
    *os << c.label;
}

class AlbumBinTest : public AlbumScreenTest, public testing::WithParamInterface<BinCase> {};

TEST_P(AlbumBinTest, NeedsASecondTap) {
    const std::vector<std::string> names = putPhotos(2);
    openAlbum();
    run(tapSlot(0) + GetParam().arming);
    // Checked between the two steps: the first touch must arm the bin and leave the folder alone,
    // whatever follows.
    EXPECT_EQ(albumState()["Bin_Armed"], 1);
    EXPECT_EQ(photos(), names) << "the asking touch removed a photo";

    run(GetParam().then);
    if (GetParam().removed) {
        EXPECT_EQ(photos(), std::vector<std::string>{names[1]});
        EXPECT_EQ(albumState()["Photo_Count"], 1);
        EXPECT_EQ(albumState()["Shown_Photo"], -1);
        // The remaining photo moves from slot 1 to slot 0, so the page was filled again and not
        // just uncovered.
        EXPECT_EQ(textureOf(indexed(0)), names[1]);
    } else {
        EXPECT_EQ(photos(), names);
        // Holds for each case that keeps the photo: a tap from a finger that is not alone leaves
        // the bin armed, and one that comes too late arms it again.
        EXPECT_EQ(albumState()["Bin_Armed"], 1);
        EXPECT_EQ(albumState()["Shown_Photo"], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, AlbumBinTest, testing::ValuesIn(kBinCases),
                         [](const testing::TestParamInfo<BinCase>& info) {
                             return std::string(info.param.label);
                         });

// Another copy of the game removed the photo shown large, before the bin's first tap or before
// its second, and took a new one: the bin says so and the page comes back as the folder is now.
class AlbumBinGoneTest : public AlbumScreenTest, public testing::WithParamInterface<int> {};

// The parameter is the number of bin taps before the photo vanishes: with 0 the first tap finds it
// gone, with 1 the confirming tap does.
TEST_P(AlbumBinGoneTest, APhotoGoneMeanwhileTakesTheViewBackToThePage) {
    const std::vector<std::string> names = putPhotos(2);
    openAlbum();
    const int tapsBefore = GetParam();
    run(tapSlot(0) + (tapsBefore ? kTapBin : ""));
    // Removed behind the scene's back, so its list still names the photo.
    fs::remove(fs::path(writable()) / "album" / names[0]);
    std::string newer;
    // With a new photo in place of the lost one the count is 2 again, so only the names below can
    // prove that the folder was read anew.
    PhotoAlbum(writable()).add(colouredPhoto(7), &newer);
    run(std::string(kTapBin) + "frames 1\n");

    const json s = state();
    EXPECT_NE(findLog(s, "The photo " + names[0] + " is gone from the album"), -1);
    EXPECT_EQ(s["state"]["Shown_Photo"], -1);
    // With one tap before, the bin was armed; going back to the page must disarm it.
    EXPECT_EQ(s["state"]["Bin_Armed"], 0);
    EXPECT_EQ(s["state"]["Photo_Count"], 2);
    EXPECT_TRUE(parked("Bin_Button"));
    EXPECT_EQ(textureOf(indexed(0)), newer);
    EXPECT_EQ(textureOf(indexed(1)), names[1]);
    EXPECT_EQ(photos(), (std::vector<std::string>{newer, names[1]}));
}

INSTANTIATE_TEST_SUITE_P(BinTapsBefore, AlbumBinGoneTest, testing::Values(0, 1));

TEST_F(AlbumScreenTest, ABinThatCannotRemoveSaysSoKeepsThePhotoAndAsksAgain) {
    // The photos go in before the lock, since a locked folder takes no new files.
    testsupport::ReadOnlyFolder folder(writable() + "album");
    const std::vector<std::string> names = putPhotos(2);
    ASSERT_TRUE(folder.lock());
    openAlbum();
    // Half a second keeps the second tap within the bin's time, so it really tries to remove the
    // photo.
    run(tapSlot(0) + kTapBin + "wait 0.5\n" + kTapBin);
    const json s = state();
    EXPECT_NE(findLog(s, "The photo " + names[0] + " could not be removed"), -1);
    EXPECT_EQ(findLog(s, "Photo " + names[0] + " removed"), -1);
    // A failed removal disarms the bin but keeps the large view open, so the next tap asks again.
    EXPECT_EQ(s["state"]["Bin_Armed"], 0);
    EXPECT_EQ(s["state"]["Shown_Photo"], 0);
    EXPECT_EQ(s["state"]["Photo_Count"], 2);
    ASSERT_TRUE(folder.unlock());
    EXPECT_EQ(photos(), names);
}

TEST_F(AlbumScreenTest, HomeAndBackGoHomeAndHomeOpensTheAlbum) {
    putPhotos(1);
    goHome();
    // The first way out taps the Home button, whose offset of -450, 330 from the middle of the
    // design gives 512 - 450 = 62 and 384 + 330 = 714.
    for (const char* leave : {"tap 62 714\n", "key back\n"}) {
        run(std::string(kTapHomeAlbum) + "frames 1\n");
        // An assertion and not an expectation, as the taps that follow make sense only in the
        // album.
        ASSERT_EQ(scene(), "AlbumScreen");
        // Even with a photo shown large.
        run(tapSlot(0) + leave + "frames 1\n");
        EXPECT_EQ(scene(), "HelloWorld") << leave;
        // The home's node list is the design's: the album button is an extra.
        EXPECT_EQ(findNode(state(), "Album_Icon"), nullptr);
    }
}

TEST_F(AlbumScreenTest, TheMonkeyReachesThePhotos) {
    putPhotos(2);
    openAlbum();
    const auto places = interactivePlaces(*eng::Director::instance().runningScene());
    for (int slot = 0; slot < 2; ++slot) {
        // Both photos sit in the top row, hence the single y of 500. The pairs are compared
        // exactly, which works because these whole numbers have exact float values.
        const float x[2] = {190, 460};
        EXPECT_NE(std::find(places.begin(), places.end(), std::make_pair(x[slot], 500.0f)),
                  places.end())
            << slot;
    }
}

}  // namespace
}  // namespace album_test
