// The album's files: names, order, the bound of 60, what is no photo, and failed writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "photos/PhotoAlbum.h"
#include "tests/support/FullFolder.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

namespace fs = std::filesystem;

std::string freshFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path dir = fs::path(FANGCOIF_TEST_TMP) / "album" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

// A picture of the camera's size whose first pixel tells it apart.
eng::Image picture(uint8_t mark) {
    eng::Image image(PhotoAlbum::kPhotoWidth, PhotoAlbum::kPhotoHeight);
    for (size_t i = 0; i < image.pixels().size(); ++i)
        image.pixels()[i] = static_cast<uint8_t>(i / 4096);
    image.pixels()[0] = mark;
    return image;
}

// The debug lines written while fn runs.
std::vector<std::string> linesOf(const std::function<void()>& fn) {
    eng::Log& log = eng::Director::instance().debugLog();
    log.setKeepLines(true);
    log.setEcho(false);
    log.clear();
    fn();
    std::vector<std::string> lines;
    for (const eng::LogLine& line : log.lines()) lines.push_back(line.text);
    log.setEcho(true);
    return lines;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file in the folder, sorted, with its bytes.
std::vector<std::pair<std::string, std::string>> contents(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        files.push_back({e.path().filename().string(), readBytes(e.path().string())});
    std::sort(files.begin(), files.end());
    return files;
}

// A clock the test turns.
struct TestClock {
    int64_t now = 1700000000000;
    PhotoAlbum::Clock clock() {
        return [this] { return now; };
    }
};

class PhotoAlbumTest : public testing::Test {
  protected:
    void SetUp() override {
        writable_ = freshFolder();
        album_ = std::make_unique<PhotoAlbum>(writable_, clock_.clock());
    }
    std::string add(uint8_t mark) {
        std::string name;
        EXPECT_TRUE(album_->add(picture(mark), &name));
        return name;
    }
    std::string writable_;
    TestClock clock_;
    std::unique_ptr<PhotoAlbum> album_;
};

TEST_F(PhotoAlbumTest, PhotosComeBackNewestFirstAndDecodeToWhatWasTaken) {
    const std::string first = add(1);
    clock_.now += 5000;
    const std::string second = add(2);
    EXPECT_EQ(first, "photo-1700000000000.png");
    EXPECT_EQ(second, "photo-1700000005000.png");

    // Another album on the same folder is the next launch.
    PhotoAlbum again(writable_);
    ASSERT_EQ(again.photos(), (std::vector<std::string>{second, first}));
    eng::Image back;
    ASSERT_TRUE(again.load(first, &back));
    EXPECT_EQ(back.pixels(), picture(1).pixels());
    EXPECT_EQ(PhotoAlbum::writableName(first), "album/" + first);
}

TEST_F(PhotoAlbumTest, ANewPhotoIsNewerThanEveryOtherWhateverTheClockSays) {
    // Three in one millisecond, then the clock turned back an hour.
    const std::string a = add(1), b = add(2), c = add(3);
    clock_.now -= 3600 * 1000;
    const std::string d = add(4);
    EXPECT_EQ(album_->photos(), (std::vector<std::string>{d, c, b, a}));
    eng::Image newest;
    ASSERT_TRUE(album_->load(album_->photos().front(), &newest));
    EXPECT_EQ(newest.pixels()[0], 4);
}

TEST_F(PhotoAlbumTest, TheSixtyFirstPhotoLetsTheOldestGoAndSaysSo) {
    std::vector<std::string> names;
    for (int i = 0; i < PhotoAlbum::kMaxPhotos; ++i) {
        names.push_back(add(static_cast<uint8_t>(i)));
        clock_.now += 1000;
    }
    // Files that are no photos are never counted or let go.
    std::ofstream(album_->folder() + "/notes.txt") << "mine";
    ASSERT_EQ(album_->photos().size(), 60u);

    std::string newest;
    const std::vector<std::string> lines = linesOf([&] { newest = add(200); });

    const std::vector<std::string> kept = album_->photos();
    ASSERT_EQ(kept.size(), 60u);
    EXPECT_EQ(kept.front(), newest);
    EXPECT_EQ(kept.back(), names[1]);
    EXPECT_FALSE(fs::exists(album_->folder() + "/" + names[0]));
    EXPECT_TRUE(fs::exists(album_->folder() + "/notes.txt"));
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "The album keeps 60 photos: the oldest, " + names[0] + ", goes"),
              lines.end());
}

// What the album folder may hold besides photos, and whether each is listed and loads.
struct Stranger {
    const char* label;
    const char* name;
    void (*make)(const std::string& path, const std::string& validPng);
    bool listed;
};

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const Stranger kStrangers[] = {
    {"a picture under another name", "holiday.png",
     [](const std::string& p, const std::string& png) { writeBytes(p, png); }, false},
    {"a name with too few digits", "photo-170000000000.png",
     [](const std::string& p, const std::string& png) { writeBytes(p, png); }, false},
    {"a name of ours on a link", "photo-1700000009000.png",
     [](const std::string& p, const std::string& png) {
         writeBytes(p + ".target", png);
         fs::create_symlink(p + ".target", p);
     },
     false},
    {"a name of ours on a FIFO", "photo-1700000009001.png",
     [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     false},
    {"a name of ours on a folder", "photo-1700000009002.png",
     [](const std::string& p, const std::string&) { fs::create_directory(p); }, false},
    {"a photo cut short", "photo-1700000009003.png",
     [](const std::string& p, const std::string& png) { writeBytes(p, png.substr(0, 60)); }, true},
    {"text under a name of ours", "photo-1700000009004.png",
     [](const std::string& p, const std::string&) { writeBytes(p, "not a picture at all"); },
     false},
};

class PhotoAlbumStrangerTest : public PhotoAlbumTest,
                               public testing::WithParamInterface<Stranger> {};

TEST_P(PhotoAlbumStrangerTest, IsNeverShownAsAPhoto) {
    const std::string photo = add(7);
    const std::string path = album_->folder() + "/" + GetParam().name;
    GetParam().make(path, readBytes(album_->folder() + "/" + photo));

    const std::vector<std::string> listed = album_->photos();
    const bool isListed = std::find(listed.begin(), listed.end(), GetParam().name) != listed.end();
    EXPECT_EQ(isListed, GetParam().listed);
    EXPECT_NE(std::find(listed.begin(), listed.end(), photo), listed.end());
    // What is listed by its name still has to decode before it shows.
    eng::Image pixels;
    EXPECT_FALSE(album_->load(GetParam().name, &pixels));
    EXPECT_TRUE(album_->load(photo, &pixels));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PhotoAlbumStrangerTest, testing::ValuesIn(kStrangers),
                         [](const testing::TestParamInfo<Stranger>& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST_F(PhotoAlbumTest, RemovingTakesOnlyAPhotoOfOurs) {
    const std::string a = add(1);
    clock_.now += 1;
    const std::string b = add(2);
    EXPECT_TRUE(album_->remove(a));
    EXPECT_EQ(album_->photos(), std::vector<std::string>{b});
    EXPECT_FALSE(album_->remove(a)) << "removed twice";
    // A name that leaves the folder or is no photo's is refused, whatever is there.
    std::ofstream(writable_ + "settings.json") << "{}";
    EXPECT_FALSE(album_->remove("../settings.json"));
    EXPECT_TRUE(fs::exists(writable_ + "settings.json"));
}

// A write that fails leaves the photos before it as they were and keeps no part of the new one.
void expectFailedPhotoKeepsTheEarlierOnes(PhotoAlbum& album, const std::function<void()>& fail) {
    std::string first;
    ASSERT_TRUE(album.add(picture(1), &first));
    fail();
    const auto before = contents(album.folder());
    std::string second;
    bool added = true;
    const std::vector<std::string> lines = linesOf([&] { added = album.add(picture(2), &second); });
    EXPECT_FALSE(added);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(contents(album.folder()), before);
    EXPECT_EQ(album.photos(), std::vector<std::string>{first});
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.rfind("The photo could not be saved", 0) == 0;
                           }),
              lines.end());
}

TEST_F(PhotoAlbumTest, AFullDiskKeepsTheEarlierPhotos) {
    testsupport::FullFolder full(writable_ + "album", 512);
    if (!full.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    expectFailedPhotoKeepsTheEarlierOnes(*album_, [&] { full.fill(); });
    // The filler is no photo and stays.
    EXPECT_TRUE(fs::exists(writable_ + "album/filler"));
}

TEST_F(PhotoAlbumTest, AFileSizeLimitKeepsTheEarlierPhotos) {
    std::unique_ptr<testsupport::FileSizeLimit> limit;
    expectFailedPhotoKeepsTheEarlierOnes(
        *album_, [&] { limit = std::make_unique<testsupport::FileSizeLimit>(16); });
}

TEST_F(PhotoAlbumTest, AReadOnlyFolderKeepsTheEarlierPhotos) {
    testsupport::ReadOnlyFolder folder(writable_ + "album");
    expectFailedPhotoKeepsTheEarlierOnes(*album_, [&] { ASSERT_TRUE(folder.lock()); });
    folder.unlock();
}

}  // namespace
