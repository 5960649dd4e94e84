// The keeping path of a photo: taken only once the storage confirmed it, let go again when the
// storage refused it (even after the camera that asked is gone), and the album's oldest photo
// let go only for a photo that was kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "photos/PhotoAlbum.h"
#include "photos/PhotoKeeping.h"
#include "tests/support/FullFolder.h"

namespace {

namespace fs = std::filesystem;
using Timing = PhotoKeeping::Timing;

// The folder is named after the running test, so this works only inside one. A parameterised test
// has slashes in its names ("EitherAnswer/PhotoKeepingAnswerTest"), which would nest folders, so
// they become underscores. The returned path ends in a slash because callers append "album"
// straight to it.
std::string freshFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path dir = fs::path(FANGCOIF_TEST_TMP) / "keeping" / name;
    // Photos left by an earlier run would upset the counts the tests compare.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

// The values rise by one every 4096 elements and wrap after 255: element 8192 holds 2. The mark
// goes in last because the loop would overwrite it with 0.
eng::Image picture(uint8_t mark) {
    eng::Image image(PhotoAlbum::kPhotoWidth, PhotoAlbum::kPhotoHeight);
    for (size_t i = 0; i < image.pixels().size(); ++i)
        image.pixels()[i] = static_cast<uint8_t>(i / 4096);
    image.pixels()[0] = mark;
    return image;
}

// A storage the test answers for: it holds each request until told.
struct HeldStore {
    std::vector<std::function<void(bool)>> asked;
    // The returned function points back at this object, so the HeldStore must stay in place and
    // outlive every request. The tests therefore declare it before the PhotoKeeping.
    PhotoKeeping::Store store() {
        return [this](std::function<void(bool)> answered) { asked.push_back(std::move(answered)); };
    }
    void answer(bool stored) {
        ASSERT_FALSE(asked.empty());
        // The oldest request is answered first. It is moved out and erased before the call, so the
        // list is already settled if the answer leads to another request.
        auto answered = std::move(asked.front());
        asked.erase(asked.begin());
        answered(stored);
    }
};

// The outcome once the write behind the frames is done, taken frame by frame as the camera
// does; none when it did not come within ten seconds.
std::optional<PhotoKeeping::Outcome> takeWithin(PhotoKeeping& keeping, HeldStore* held) {
    for (int frame = 0; frame < 1000; ++frame) {
        if (std::optional<PhotoKeeping::Outcome> outcome = keeping.take()) return outcome;
        if (held && !held->asked.empty()) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

std::vector<std::string> debugLines() {
    std::vector<std::string> lines;
    for (const eng::LogLine& line : eng::Director::instance().debugLog().lines())
        lines.push_back(line.text);
    return lines;
}

class PhotoKeepingTest : public testing::Test {
  protected:
    // The log belongs to the one Director all tests share, so it is cleared here: a line from an
    // earlier test could otherwise satisfy a search. The echo turned off here is turned on again
    // in TearDown.
    void SetUp() override {
        writable_ = freshFolder();
        eng::Log& log = eng::Director::instance().debugLog();
        log.setKeepLines(true);
        log.setEcho(false);
        log.clear();
    }
    void TearDown() override { eng::Director::instance().debugLog().setEcho(true); }
    // A new album is built on the folder at each call, apart from any album object the test or the
    // keeping already holds.
    std::vector<std::string> photos() const { return PhotoAlbum(writable_).photos(); }
    // The album's files, its hidden small copies too.
    std::vector<std::string> albumFiles() const {
        std::vector<std::string> names;
        // Iterating over a folder that does not exist would throw, and iteration has no fixed
        // order, hence the check and the sort.
        if (fs::exists(writable_ + "album"))
            for (const fs::directory_entry& e : fs::directory_iterator(writable_ + "album"))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Starts a photo behind the frames and waits until its storage is asked.
    void startBehind(PhotoKeeping& keeping, HeldStore& held, uint8_t mark, int64_t stamp) {
        keeping.keep(picture(mark), stamp, Timing::Behind);
        EXPECT_FALSE(takeWithin(keeping, &held)) << "taken before its storage answered";
        // A timeout in takeWithin looks the same as a pending request, so the count settles which
        // it was.
        ASSERT_EQ(held.asked.size(), 1u) << "the storage was never asked";
    }
    std::string writable_;
};

// What the storage answers, and what the album and the outcome are then.
struct Answer {
    // Ends the generated test's name, so it must be unique and hold only letters and digits.
    const char* label;
    bool stored;
};
const Answer kAnswers[] = {{"Stored", true}, {"Refused", false}};

class PhotoKeepingAnswerTest : public PhotoKeepingTest,
                               public testing::WithParamInterface<Answer> {};

TEST_P(PhotoKeepingAnswerTest, ThePhotoIsTakenOnlyOnceTheStorageSaidSo) {
    HeldStore held;
    PhotoKeeping keeping(writable_, held.store());
    startBehind(keeping, held, 1, 1700000000000);
    // Written, and still on its way until the storage answers.
    EXPECT_TRUE(keeping.busy());
    EXPECT_FALSE(keeping.take());
    ASSERT_EQ(photos().size(), 1u);
    // Remembered now because a refused outcome carries no name, while the log line still has to
    // show it.
    const std::string written = photos().front();

    held.answer(GetParam().stored);
    // One take without waiting is enough: the answer must have settled the outcome by the time it
    // returns.
    const std::optional<PhotoKeeping::Outcome> outcome = keeping.take();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(keeping.busy());
    EXPECT_EQ(outcome->kept, GetParam().stored);
    if (GetParam().stored) {
        EXPECT_EQ(outcome->name, written);
        EXPECT_EQ(photos(), std::vector<std::string>{written});
    } else {
        EXPECT_TRUE(outcome->name.empty());
        EXPECT_TRUE(albumFiles().empty()) << "a refused photo or its small copy stayed";
        const std::vector<std::string> lines = debugLines();
        EXPECT_NE(
            std::find(lines.begin(), lines.end(),
                      "The photo " + written + " is let go: the browser's storage did not keep it"),
            lines.end());
    }
    EXPECT_FALSE(keeping.take()) << "one outcome, taken once";
}

// The keeping is destroyed at the inner brace while its request is still held, so the answer has
// to do its work without it. No outcome can be taken any more, so the album alone is checked.
TEST_P(PhotoKeepingAnswerTest, AnAnswerAfterTheCameraIsGoneStillSettlesThePhoto) {
    HeldStore held;
    {
        PhotoKeeping keeping(writable_, held.store());
        startBehind(keeping, held, 1, 1700000000000);
    }
    ASSERT_EQ(photos().size(), 1u);
    held.answer(GetParam().stored);
    EXPECT_EQ(photos().size(), GetParam().stored ? 1u : 0u);
}

TEST_P(PhotoKeepingAnswerTest, TheOldestPhotoGoesOnlyForAPhotoThatWasKept) {
    // The filling photos all get one stamp, earlier than the new photo's, and must still count as
    // separate photos.
    PhotoAlbum album(writable_, [] { return int64_t(1600000000000); });
    for (int i = 0; i < PhotoAlbum::kMaxPhotos; ++i)
        ASSERT_TRUE(album.add(picture(static_cast<uint8_t>(i))));
    const std::vector<std::string> before = photos();

    HeldStore held;
    PhotoKeeping keeping(writable_, held.store());
    startBehind(keeping, held, 200, 1700000000000);
    held.answer(GetParam().stored);
    ASSERT_TRUE(keeping.take());
    const std::vector<std::string> after = photos();
    ASSERT_EQ(after.size(), size_t(PhotoAlbum::kMaxPhotos));
    if (GetParam().stored) {
        EXPECT_NE(after.front(), before.front());
        // The list runs newest first. With three photos c, b, a, keeping n gives n, c, b, so the
        // new last one is the former last but one.
        EXPECT_EQ(after.back(), before[before.size() - 2]) << "the oldest did not go";
    } else {
        EXPECT_EQ(after, before) << "a refused photo cost the album its oldest";
    }
}

INSTANTIATE_TEST_SUITE_P(EitherAnswer, PhotoKeepingAnswerTest, testing::ValuesIn(kAnswers),
                         [](const testing::TestParamInfo<Answer>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(PhotoKeepingTest, APhotoThatCannotBeWrittenIsNoPhotoAndTheStorageIsNeverAsked) {
    auto limit = std::make_unique<testsupport::FileSizeLimit>(16);
    for (const Timing timing : {Timing::WithinTheTap, Timing::Behind}) {
        // A new store for each timing keeps the requests of one round out of the other's check.
        HeldStore held;
        PhotoKeeping keeping(writable_, held.store());
        keeping.keep(picture(1), 1700000000000, timing);
        // Passing the store makes a wrongly sent request end the wait at once with no outcome,
        // which the next line reports.
        const std::optional<PhotoKeeping::Outcome> outcome = takeWithin(keeping, &held);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->kept);
        EXPECT_TRUE(held.asked.empty());
    }
    limit.reset();
    EXPECT_TRUE(photos().empty());
}

TEST_F(PhotoKeepingTest, WithinTheTapThePhotoIsKeptBeforeKeepReturns) {
    HeldStore held;
    PhotoKeeping keeping(writable_, held.store());
    // The store is never answered in this test, so the outcome cannot depend on its reply.
    keeping.keep(picture(1), 1700000000000, Timing::WithinTheTap);
    const std::optional<PhotoKeeping::Outcome> outcome = keeping.take();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->kept);
    EXPECT_EQ(photos(), std::vector<std::string>{outcome->name});
    // The stamp handed to keep becomes part of the file name.
    EXPECT_EQ(outcome->name, "photo-1700000000000.png");
}

TEST_F(PhotoKeepingTest, TheBrowsersStorageOutsideABrowserIsTheDisk) {
    // Without a store of the test's, the engine's: here the written file is kept at once.
    PhotoKeeping keeping(writable_);
    keeping.keep(picture(1), 1700000000000, Timing::Behind);
    // There is no held store to watch, so null makes the wait last until an outcome comes or time
    // runs out.
    const std::optional<PhotoKeeping::Outcome> outcome = takeWithin(keeping, nullptr);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->kept);
    EXPECT_EQ(photos(), std::vector<std::string>{outcome->name});
}

}  // namespace
