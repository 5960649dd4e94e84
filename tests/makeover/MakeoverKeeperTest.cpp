// The kept make-over of the writable folder: a file that is not one of ours is set aside and
// home gets no card; the kept make-over is replaced only once keeping has started; a write
// that fails is said once and leaves the last good file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "makeover/KeptMakeoverFile.h"
#include "makeover/MakeoverKeeper.h"
#include "tests/support/FullFolder.h"

namespace fs = std::filesystem;

namespace {

std::string scratchDir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::path(FANGCOIF_TEST_TMP) / "makeover" /
                         (std::string(info->test_suite_name()) + "." + info->name()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string stderrOf(const std::function<void()>& f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

int linesOf(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

KeptMakeover salonWithLength(float length) {
    KeptMakeover k;
    k.scene = SceneKind::Salon;
    k.hair.fresh(1.0f, 1.0f);
    k.hair.Character_HairScaleY[10] = length;
    return k;
}

}  // namespace

TEST(MakeoverKeeperTest, AKeptFileIsReadBackAtLaunch) {
    const std::string dir = scratchDir("folder");
    writeBytes(dir + kKeptMakeoverFile, encodeKeptMakeover(salonWithLength(0.3f)));
    MakeoverKeeper keeper;
    const std::string said = stderrOf([&] { keeper.open(dir, MakeoverKeeper::Writes::Inline); });
    EXPECT_EQ(said, "");
    ASSERT_NE(keeper.kept(), nullptr);
    EXPECT_EQ(keeper.kept()->scene, SceneKind::Salon);
    EXPECT_EQ(keeper.kept()->hair.Character_HairScaleY[10], 0.3f);
    EXPECT_EQ(keeper.keptShared().get(), keeper.kept());
}

// Every file that is not one of ours is renamed aside, whole, with one line, and home shows
// no card. A link is moved, never followed: what it names stays as it was.
TEST(MakeoverKeeperTest, AFileThatIsNotOursIsSetAside) {
    const std::string good = encodeKeptMakeover(salonWithLength(0.5f));
    const std::string outside = scratchDir("outside") + "makeover.json";
    writeBytes(outside, good);
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* said;  // part of the line
    };
    auto bytes = [](const std::string& text) {
        return [text](const std::string& p) { writeBytes(p, text); };
    };
    std::string longStrand = good;
    longStrand.replace(longStrand.find("\"Character_HairScaleY\":[1") + 24, 1, "7");
    const Case cases[] = {
        {"not ours", bytes(R"({"hello":"world"})"), "not a kept make-over"},
        {"cut", bytes(good.substr(0, good.size() / 3)), "broken or cut short"},
        {"another version", bytes(R"({"format":"fangcoif-makeover","version":9})"),
         "another version"},
        {"huge", bytes(std::string(kMaxKeptMakeoverBytes + 10, '{')), "too large"},
        {"a strand too long", bytes(longStrand), "Character_HairScaleY[0] is out of range"},
        {"a link out of the folder", [&](const std::string& p) { fs::create_symlink(outside, p); },
         "a link"},
        {"a link to itself", [](const std::string& p) { fs::create_symlink(p, p); }, "a link"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = scratchDir(c.what);
        const std::string path = dir + kKeptMakeoverFile;
        c.make(path);
        const fs::file_status before = fs::symlink_status(path);
        MakeoverKeeper keeper;
        const std::string said =
            stderrOf([&] { keeper.open(dir, MakeoverKeeper::Writes::Inline); });
        EXPECT_EQ(keeper.kept(), nullptr) << "home shows no card";
        EXPECT_EQ(linesOf(said), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("moved aside"), std::string::npos) << said;
        const std::vector<std::string> names = namesIn(dir);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("makeover.json.unreadable-", 0), 0u) << names[0];
        EXPECT_EQ(fs::symlink_status(dir + names[0]).type(), before.type());
        EXPECT_EQ(readBytes(outside), good) << "what a link names is never touched";

        // The folder takes a new kept make-over once one is kept.
        keeper.startKeeping();
        keeper.keep(salonWithLength(0.2f), false);
        KeptMakeover back;
        std::string why;
        ASSERT_TRUE(decodeKeptMakeover(readBytes(path), &back, &why)) << why;
        EXPECT_EQ(back.hair.Character_HairScaleY[10], 0.2f);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    }
}

// Until a make-over starts being kept (a bath entered from the character selection, or the
// card's restored scene), a keep leaves the kept one alone: a home visit overwrites nothing.
TEST(MakeoverKeeperTest, TheKeptOneIsReplacedOnlyOnceKeepingStarts) {
    const std::string dir = scratchDir("folder");
    const std::string path = dir + kKeptMakeoverFile;
    const std::string kept = encodeKeptMakeover(salonWithLength(0.4f));
    writeBytes(path, kept);
    MakeoverKeeper keeper;
    keeper.open(dir, MakeoverKeeper::Writes::Inline);
    keeper.keep(salonWithLength(0.9f), true);
    keeper.finish();
    EXPECT_EQ(readBytes(path), kept);
    EXPECT_EQ(keeper.kept()->hair.Character_HairScaleY[10], 0.4f);
    EXPECT_EQ(keeper.handedOver(), 0u);

    keeper.startKeeping();
    keeper.keep(salonWithLength(0.9f), false);
    EXPECT_EQ(keeper.kept()->hair.Character_HairScaleY[10], 0.9f);
    EXPECT_EQ(readBytes(path), encodeKeptMakeover(salonWithLength(0.9f)));
    EXPECT_EQ(keeper.written(), 1u);
    // The same make-over again leaves the file alone.
    keeper.keep(salonWithLength(0.9f), false);
    EXPECT_EQ(keeper.handedOver(), 2u);
    EXPECT_EQ(keeper.written(), 1u);
}

// A full disk: the write fails, the last good file stays whole, the failure is said once
// however often the make-over is kept, and the next write after space is freed works.
TEST(MakeoverKeeperTest, AKeptFileSurvivesAFullDiskUnchanged) {
    const std::string dir = scratchDir("full");
    testsupport::FullFolder full(dir);
    if (!full.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    const std::string path = dir + kKeptMakeoverFile;
    for (MakeoverKeeper::Writes writes :
         {MakeoverKeeper::Writes::Inline, MakeoverKeeper::Writes::Background,
          MakeoverKeeper::Writes::NextFrame}) {
        SCOPED_TRACE(static_cast<int>(writes));
        fs::remove(dir + "filler");
        const std::string kept = encodeKeptMakeover(salonWithLength(0.4f));
        writeBytes(path, kept);
        MakeoverKeeper keeper;
        keeper.open(dir, writes);
        keeper.startKeeping();
        full.fill();
        const std::string said = stderrOf([&] {
            for (float length : {0.5f, 0.6f, 0.7f}) {
                keeper.keep(salonWithLength(length), false);
                keeper.reportWrites();
                keeper.finish();
            }
        });
        EXPECT_EQ(readBytes(path), kept);
        EXPECT_EQ(linesOf(said), 1) << said;
        EXPECT_NE(said.find("cannot be written"), std::string::npos) << said;
        EXPECT_NE(said.find("the last one kept stays"), std::string::npos) << said;
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"filler", "makeover.json"}))
            << "no temporary file stays behind";

        fs::remove(dir + "filler");
        const std::string after = stderrOf([&] {
            keeper.keep(salonWithLength(0.8f), false);
            keeper.finish();
        });
        EXPECT_EQ(after, "");
        EXPECT_EQ(readBytes(path), encodeKeptMakeover(salonWithLength(0.8f)));
    }
}

// A page has no threads: the encoding and the write wait for the next frame, except when the
// page hides, which may be its last moment.
// A page has no threads: the frame that keeps does none of the work, and each frame after it
// does one piece (the card's picture, the cream mask, the text, the write); a newer keep
// replaces the one under way, and a hidden page writes at once.
TEST(MakeoverKeeperTest, APageSpreadsTheWorkOverTheFramesAfterOrWritesAtOnceWhenHidden) {
    const std::string dir = scratchDir("page");
    const std::string path = dir + kKeptMakeoverFile;
    MakeoverKeeper keeper;
    keeper.open(dir, MakeoverKeeper::Writes::NextFrame);
    keeper.startKeeping();
    const auto withPictures = [](float length) {
        KeptMakeover k = salonWithLength(length);
        k.picture = KeptPng::ofPixels(eng::Image(256, 192));
        k.creamMask = KeptPng::ofPixels(eng::Image(512, 384));
        return k;
    };
    keeper.keep(withPictures(0.4f), false);
    keeper.reportWrites();
    keeper.keep(withPictures(0.5f), false);
    EXPECT_EQ(keeper.kept()->hair.Character_HairScaleY[10], 0.5f);
    const KeptMakeover* made = keeper.kept();
    struct Step {
        bool picture, mask, file;
    };
    const Step kSteps[] = {
        {false, false, false},  // the keep's own frame
        {true, false, false},  {true, true, false}, {true, true, false}, {true, true, true},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(&step - kSteps);
        keeper.reportWrites();
        EXPECT_EQ(made->picture.encoded(), step.picture);
        EXPECT_EQ(made->creamMask.encoded(), step.mask);
        EXPECT_EQ(fs::exists(path), step.file);
    }
    EXPECT_EQ(readBytes(path), encodeKeptMakeover(*made));
    EXPECT_EQ(keeper.written(), 1u) << "the keep that was replaced is never written";

    keeper.keep(withPictures(0.6f), false);
    keeper.reportWrites();
    keeper.keep(withPictures(0.7f), true);
    EXPECT_EQ(readBytes(path), encodeKeptMakeover(*keeper.kept()));
    EXPECT_EQ(keeper.kept()->hair.Character_HairScaleY[10], 0.7f);
}

// Without a usable folder the make-over is kept in memory only.
TEST(MakeoverKeeperTest, NoFolderKeepsInMemory) {
    MakeoverKeeper keeper;
    const std::string said = stderrOf([&] {
        keeper.open("", MakeoverKeeper::Writes::Inline);
        keeper.startKeeping();
        keeper.keep(salonWithLength(0.5f), true);
    });
    EXPECT_EQ(said, "");
    ASSERT_NE(keeper.kept(), nullptr);
    EXPECT_EQ(keeper.written(), 0u);
}
