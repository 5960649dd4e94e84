// The album's files: names, order, the bound of 60, what is no photo, and failed writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Folder.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "photos/PhotoAlbum.h"
#include "tests/support/FullFolder.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder named after it. Names of parameterized tests contain slashes,
// which would make nested folders, so they become underscores. Whatever an earlier run left is
// removed first. The returned path ends in a slash because callers append file names to it
// directly.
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
    // The log is shared by the whole process, so it is cleared just before fn runs to keep earlier
    // lines out of the result. The texts are copied, so the result doesn't depend on the log
    // afterwards.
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
    // A directory is read in no fixed order; sorting lets two snapshots be compared with a plain
    // ==.
    std::sort(files.begin(), files.end());
    return files;
}

// A clock the test turns.
struct TestClock {
    int64_t now = 1700000000000;
    PhotoAlbum::Clock clock() {
        // The function reads now through this pointer, so moving now later changes the time the
        // album sees. The TestClock must stay where it is and outlive the album.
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
        // An ASSERT can't be used in a function that returns a value, so a failed add is recorded
        // and the test goes on with whatever name it got.
        EXPECT_TRUE(album_->add(picture(mark), &name));
        return name;
    }
    std::string writable_;
    TestClock clock_;
    // Declared after clock_ and therefore destroyed before it, which keeps the album's clock valid
    // for the album's whole life.
    std::unique_ptr<PhotoAlbum> album_;
};

TEST_F(PhotoAlbumTest, PhotosComeBackNewestFirstAndDecodeToWhatWasTaken) {
    const std::string first = add(1);
    clock_.now += 5000;
    const std::string second = add(2);
    // The name carries the clock's milliseconds: the start value for the first photo, and 5000
    // more for the second.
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

// The time alone can't name these photos: a, b and c share one value, and d is taken at a smaller
// one. Each must still get a name of its own that sorts as newer than those before it.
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
        // One second between photos gives each its own time, so names[0] is surely the oldest.
        clock_.now += 1000;
    }
    // Files that are no photos are never counted or let go.
    std::ofstream(album_->folder() + "/notes.txt") << "mine";
    ASSERT_EQ(album_->photos().size(), 60u);

    std::string newest;
    // Only the 61st add runs inside linesOf(), so the line looked for below must come from it.
    const std::vector<std::string> lines = linesOf([&] { newest = add(200); });

    const std::vector<std::string> kept = album_->photos();
    ASSERT_EQ(kept.size(), 60u);
    EXPECT_EQ(kept.front(), newest);
    // names[0] made room for the new photo, so names[1] is now the oldest of the 60.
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
    // A plain function pointer, so the lambdas in the table can't capture; the path and the bytes
    // of a real photo are passed in.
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
         // The link leads to a complete picture, so neither its name nor its content gives a
         // reason to refuse it, only its being a link.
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
    // A real photo comes first: it provides the PNG bytes for the strangers and shows that a
    // stranger beside it does no harm.
    const std::string photo = add(7);
    const std::string path = album_->folder() + "/" + GetParam().name;
    GetParam().make(path, readBytes(album_->folder() + "/" + photo));

    const std::vector<std::string> listed = album_->photos();
    const bool isListed = std::find(listed.begin(), listed.end(), GetParam().name) != listed.end();
    EXPECT_EQ(isListed, GetParam().listed);
    EXPECT_NE(std::find(listed.begin(), listed.end(), photo), listed.end());
    // What is listed by its name still has to decode before it shows.
    eng::Image pixels;
    // Loading by name is tried for the unlisted ones too, so load() has to refuse them by itself.
    // For the FIFO it must also return, as a plain blocking open for reading would wait for a
    // writer.
    EXPECT_FALSE(album_->load(GetParam().name, &pixels));
    EXPECT_TRUE(album_->load(photo, &pixels));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PhotoAlbumStrangerTest, testing::ValuesIn(kStrangers),
                         [](const testing::TestParamInfo<Stranger>& info) {
                             std::string name;
                             // GoogleTest allows no spaces in these names, so only letters and
                             // digits are kept: "a photo cut short" becomes "aphotocutshort".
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
    // The file really exists one level above the album, so the refusal can't come from a missing
    // file.
    EXPECT_FALSE(album_->remove("../settings.json"));
    EXPECT_TRUE(fs::exists(writable_ + "settings.json"));
}

// A write that fails leaves the photos before it as they were and keeps no part of the new one.
void expectFailedPhotoKeepsTheEarlierOnes(PhotoAlbum& album, const std::function<void()>& fail) {
    std::string first;
    ASSERT_TRUE(album.add(picture(1), &first));
    fail();
    // The snapshot is taken after fail(), because making the write fail may itself add a file,
    // such as the filler. Only what the failed add leaves behind could then make a difference.
    const auto before = contents(album.folder());
    std::string second;
    // Starts as true, so the check below passes only if add() really ran and returned false.
    bool added = true;
    const std::vector<std::string> lines = linesOf([&] { added = album.add(picture(2), &second); });
    EXPECT_FALSE(added);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(contents(album.folder()), before);
    EXPECT_EQ(album.photos(), std::vector<std::string>{first});
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               // Searching backwards from position 0 can match only at the start,
                               // so whatever follows in the line is left open.
                               return l.rfind("The photo could not be saved", 0) == 0;
                           }),
              lines.end());
}

TEST_F(PhotoAlbumTest, AFullDiskKeepsTheEarlierPhotos) {
    // The small file system has to be in place before the helper adds its first photo, which must
    // still fit. It is filled only when the helper calls fail().
    testsupport::FullFolder full(writable_ + "album", 512);
    if (!full.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    expectFailedPhotoKeepsTheEarlierOnes(*album_, [&] { full.fill(); });
    // The filler is no photo and stays.
    EXPECT_TRUE(fs::exists(writable_ + "album/filler"));
}

TEST_F(PhotoAlbumTest, AFileSizeLimitKeepsTheEarlierPhotos) {
    // Held outside the lambda so that the limit still applies when the helper adds the second
    // photo; it ends with the test.
    std::unique_ptr<testsupport::FileSizeLimit> limit;
    expectFailedPhotoKeepsTheEarlierOnes(
        *album_, [&] { limit = std::make_unique<testsupport::FileSizeLimit>(16); });
}

TEST_F(PhotoAlbumTest, AReadOnlyFolderKeepsTheEarlierPhotos) {
    testsupport::ReadOnlyFolder folder(writable_ + "album");
    // The folder is locked only after the first photo is in. A failed ASSERT here leaves just the
    // lambda, so the helper would carry on.
    expectFailedPhotoKeepsTheEarlierOnes(*album_, [&] { ASSERT_TRUE(folder.lock()); });
    folder.unlock();
}

// The bytes of a camera picture's PNG, as another copy of the game writes it.
std::string cameraPng(uint8_t mark) {
    return picture(mark).encodePng();
}

bool hasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST_F(PhotoAlbumTest, APhotoTakenMeanwhileUnderTheSameNameIsNeverReplaced) {
    // Another copy of the game takes the very name this album chose, after this one looked at
    // the folder and before its photo is renamed into place.
    const std::string theirs = album_->folder() + "/photo-1700000000000.png";
    PhotoAlbum album(writable_, [&] {
        writeBytes(theirs, cameraPng(9));
        return int64_t(1700000000000);
    });
    std::string mine;
    ASSERT_TRUE(album.add(picture(1), &mine));
    EXPECT_EQ(mine, "photo-1700000000001.png");
    EXPECT_EQ(readBytes(theirs), cameraPng(9));
    EXPECT_EQ(album.photos(), (std::vector<std::string>{mine, "photo-1700000000000.png"}));
    eng::Image back;
    ASSERT_TRUE(album.load(mine, &back));
    EXPECT_EQ(back.pixels()[0], 1);
}

// A stamp never grows past thirteen digits: at the last one the album is full.
struct Ceiling {
    const char* label;
    int64_t newest;        // the newest photo already there
    bool takenMeanwhile;   // another copy takes the chosen name before the rename
    const char* expected;  // the new photo's name; "" when the album is full
};

const Ceiling kCeilings[] = {
    {"TheLastStampIsStillFree", 9999999999998, false, "photo-9999999999999.png"},
    {"TheLastStampIsTaken", 9999999999999, false, ""},
    {"TheLastStampIsTakenMeanwhile", 9999999999998, true, ""},
};

class PhotoAlbumCeilingTest : public PhotoAlbumTest, public testing::WithParamInterface<Ceiling> {};

TEST_P(PhotoAlbumCeilingTest, NoPhotoIsNamedPastThirteenDigits) {
    const Ceiling& c = GetParam();
    clock_.now = c.newest;
    const std::string before = add(1);
    clock_.now = 1700000000000;  // a clock well behind the stamps
    PhotoAlbum album(writable_, [&] {
        if (c.takenMeanwhile)
            writeBytes(album_->folder() + "/photo-9999999999999.png", cameraPng(9));
        return clock_.now;
    });
    const auto files = contents(album.folder());
    std::string name;
    bool added = false;
    const std::vector<std::string> lines = linesOf([&] { added = album.add(picture(2), &name); });
    EXPECT_EQ(added, *c.expected != '\0');
    EXPECT_EQ(name, c.expected);
    for (const auto& [file, bytes] : contents(album.folder()))
        EXPECT_TRUE(PhotoAlbum::isPhotoName(file) || file[0] == '.') << file;
    if (added) {
        EXPECT_EQ(album.photos().front(), c.expected);
    } else {
        EXPECT_TRUE(hasLineStarting(lines, "The album is full")) << testing::PrintToString(lines);
        if (!c.takenMeanwhile) {
            EXPECT_EQ(contents(album.folder()), files);
        }
        EXPECT_FALSE(fs::exists(album.folder() + "/photo-10000000000000.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Stamps, PhotoAlbumCeilingTest, testing::ValuesIn(kCeilings),
                         [](const testing::TestParamInfo<Ceiling>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(PhotoAlbumTest, FilesThatAreNoCameraPictureNeitherCountNorGo) {
    // Older than every photo by name, so a count by name would let them go first, and the
    // photos with them.
    std::vector<std::string> strangers;
    fs::create_directories(album_->folder());
    for (int i = 0; i < 2000; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "photo-%013d.png", 1000000 + i);
        writeBytes(album_->folder() + "/" + name, "x");
        strangers.push_back(name);
    }
    // A picture of another size and one whose header is that of a photo but broken.
    eng::Image small(800, 600);
    writeBytes(album_->folder() + "/photo-0000000000001.png", small.encodePng());
    std::string broken = cameraPng(3);
    broken[20] ^= 1;
    writeBytes(album_->folder() + "/photo-0000000000002.png", broken);
    strangers.push_back("photo-0000000000001.png");
    strangers.push_back("photo-0000000000002.png");

    const std::string only = add(1);
    clock_.now += 1000;
    const std::string second = add(2);
    EXPECT_EQ(album_->photos(), (std::vector<std::string>{second, only}));
    for (const std::string& name : strangers)
        ASSERT_TRUE(fs::exists(album_->folder() + "/" + name)) << name;

    // A full album lets exactly its one oldest photo go for a new one, and nothing else.
    std::vector<std::string> names = {only, second};
    while (names.size() < size_t(PhotoAlbum::kMaxPhotos)) {
        clock_.now += 1000;
        names.push_back(add(static_cast<uint8_t>(names.size())));
    }
    clock_.now += 1000;
    const std::string newest = add(200);
    const std::vector<std::string> kept = album_->photos();
    ASSERT_EQ(kept.size(), size_t(PhotoAlbum::kMaxPhotos));
    EXPECT_EQ(kept.front(), newest);
    EXPECT_EQ(kept.back(), second);
    EXPECT_FALSE(fs::exists(album_->folder() + "/" + only));
    EXPECT_FALSE(fs::exists(album_->folder() + "/" + PhotoAlbum::thumbnailName(only)));
    for (const std::string& name : strangers)
        ASSERT_TRUE(fs::exists(album_->folder() + "/" + name)) << name;
}

// The signature and header chunk of an 8-bit RGBA PNG of that size, and nothing after them.
std::string pngHeaderOf(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += char(v >> shift);
    png += std::string("\x08\x06\0\0\0", 5);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int shift = 24; shift >= 0; shift -= 8) png += char(crc >> shift);
    return png;
}

TEST_F(PhotoAlbumTest, APictureLargerThanAPhotoIsRefusedFromItsHeader) {
    add(1);
    // A whole picture twice the camera's size, and a header claiming 8192 x 8192 with no
    // pixels behind it: decoding either would be said differently (or succeed).
    const std::string large = "photo-1700000009000.png";
    writeBytes(album_->folder() + "/" + large, eng::Image(2048, 1536).encodePng());
    const std::string huge = "photo-1700000009001.png";
    writeBytes(album_->folder() + "/" + huge, pngHeaderOf(8192, 8192));

    EXPECT_EQ(album_->photos().size(), 1u);
    for (const std::string& name : {large, huge}) {
        eng::Image pixels;
        bool loaded = true, small = true;
        const std::vector<std::string> lines = linesOf([&] {
            loaded = album_->load(name, &pixels);
            small = album_->loadThumbnail(name, &pixels);
        });
        EXPECT_FALSE(loaded) << name;
        EXPECT_FALSE(small) << name;
        EXPECT_EQ(pixels.width(), 0);
        EXPECT_TRUE(hasLineStarting(lines, "The photo " + name + " is skipped: it is "))
            << testing::PrintToString(lines);
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) {
                                   return l.find("larger than the camera makes") !=
                                          std::string::npos;
                               }),
                  lines.end())
            << testing::PrintToString(lines);
    }
}

// A picture of four coloured quarters, so its small copy shows where each went.
eng::Image quarters() {
    eng::Image image(PhotoAlbum::kPhotoWidth, PhotoAlbum::kPhotoHeight);
    const uint32_t colours[4] = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t c = colours[(y >= image.height() / 2) * 2 + (x >= image.width() / 2)];
            uint8_t* p = &image.pixels()[(size_t(y) * image.width() + x) * 4];
            p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = 255;
        }
    return image;
}

void expectSmallCopyOfQuarters(const eng::Image& small) {
    ASSERT_EQ(small.width(), PhotoAlbum::kThumbnailWidth);
    ASSERT_EQ(small.height(), PhotoAlbum::kThumbnailHeight);
    EXPECT_EQ(small.pixelRGBA(60, 45), 0xff0000ffu);
    EXPECT_EQ(small.pixelRGBA(180, 45), 0x00ff00ffu);
    EXPECT_EQ(small.pixelRGBA(60, 135), 0x0000ffffu);
    EXPECT_EQ(small.pixelRGBA(180, 135), 0xffffffffu);
}

// What may have become of a photo's small copy, and whether the album makes it again.
struct SmallCopy {
    const char* label;
    void (*spoil)(const std::string& path);
    bool madeAgain;
};

void setAge(const std::string& path, int seconds) {
    const timespec when[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), when, 0), 0) << path;
}

const SmallCopy kSmallCopies[] = {
    {"KeptAsMade", [](const std::string&) {}, false},
    {"Missing", [](const std::string& p) { fs::remove(p); }, true},
    {"OlderThanItsPhoto", [](const std::string& p) { setAge(p, 3600); }, true},
    {"NoPicture", [](const std::string& p) { writeBytes(p, "not a picture"); }, true},
    {"CutShort", [](const std::string& p) { writeBytes(p, readBytes(p).substr(0, 100)); }, true},
    {"OfAnotherSize", [](const std::string& p) { writeBytes(p, eng::Image(120, 90).encodePng()); },
     true},
};

class PhotoAlbumSmallCopyTest : public PhotoAlbumTest,
                                public testing::WithParamInterface<SmallCopy> {};

TEST_P(PhotoAlbumSmallCopyTest, ShowsThePhotoAndIsMadeAgainWhenItCannotBeUsed) {
    std::string name;
    ASSERT_TRUE(album_->add(quarters(), &name));
    const std::string path = album_->folder() + "/" + PhotoAlbum::thumbnailName(name);
    ASSERT_TRUE(fs::is_regular_file(path));
    // Small copies are never photos.
    EXPECT_EQ(album_->photos(), std::vector<std::string>{name});
    GetParam().spoil(path);
    // Its bytes and age: a copy made again may well have the same bytes.
    const auto state = [&path] {
        return fs::exists(path) ? std::make_pair(readBytes(path), fs::last_write_time(path))
                                : std::make_pair(std::string(), fs::file_time_type());
    };
    const auto spoilt = state();

    eng::Image small;
    ASSERT_TRUE(album_->loadThumbnail(name, &small));
    expectSmallCopyOfQuarters(small);
    EXPECT_EQ(state() != spoilt, GetParam().madeAgain);
    // What was made again is kept, and read the next time.
    eng::Image again;
    ASSERT_TRUE(PhotoAlbum(writable_).loadThumbnail(name, &again));
    EXPECT_EQ(again.pixels(), small.pixels());
}

INSTANTIATE_TEST_SUITE_P(States, PhotoAlbumSmallCopyTest, testing::ValuesIn(kSmallCopies),
                         [](const testing::TestParamInfo<SmallCopy>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(PhotoAlbumTest, AKeptSmallCopyIsShownWithoutDecodingThePhoto) {
    std::string name;
    ASSERT_TRUE(album_->add(quarters(), &name));
    // A small copy of its own, newer than the photo: shown as it is.
    eng::Image mine(PhotoAlbum::kThumbnailWidth, PhotoAlbum::kThumbnailHeight);
    mine.pixels()[0] = 77;
    const std::string path = album_->folder() + "/" + PhotoAlbum::thumbnailName(name);
    ASSERT_TRUE(mine.savePng(path));
    eng::Image small;
    ASSERT_TRUE(album_->loadThumbnail(name, &small));
    EXPECT_EQ(small.pixels(), mine.pixels());
}

TEST_F(PhotoAlbumTest, WithoutAReadablePhotoThereIsNoSmallCopy) {
    const std::string name = "photo-1700000000000.png";
    ASSERT_TRUE(eng::makeFolder(album_->folder()));
    writeBytes(album_->folder() + "/" + name, "x");
    eng::Image small;
    bool shown = true;
    const std::vector<std::string> lines =
        linesOf([&] { shown = album_->loadThumbnail(name, &small); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(small.width(), 0);
    EXPECT_TRUE(hasLineStarting(lines, "The photo " + name + " has no small copy"))
        << testing::PrintToString(lines);
    EXPECT_FALSE(fs::exists(album_->folder() + "/" + PhotoAlbum::thumbnailName(name)));
    EXPECT_FALSE(album_->loadThumbnail("holiday.png", &small));
}

TEST_F(PhotoAlbumTest, RemovingAPhotoRemovesItsSmallCopy) {
    const std::string a = add(1);
    clock_.now += 1000;
    const std::string b = add(2);
    ASSERT_TRUE(fs::exists(album_->folder() + "/" + PhotoAlbum::thumbnailName(a)));
    ASSERT_TRUE(album_->remove(a));
    EXPECT_FALSE(fs::exists(album_->folder() + "/" + PhotoAlbum::thumbnailName(a)));
    EXPECT_TRUE(fs::exists(album_->folder() + "/" + PhotoAlbum::thumbnailName(b)));
    // A photo whose small copy is already gone is removed all the same.
    fs::remove(album_->folder() + "/" + PhotoAlbum::thumbnailName(b));
    EXPECT_TRUE(album_->remove(b));
    EXPECT_TRUE(album_->photos().empty());
}

}  // namespace
