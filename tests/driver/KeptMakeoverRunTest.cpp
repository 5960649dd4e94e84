// The kept make-over in a headless run: it is written to the writable folder as the make-over
// goes (a make-over scene entered, the app in the background, ten seconds of play), the dump's
// kept_makeover shows what the file holds, a run can start from a folder holding one, and a
// file that is not one of ours is set aside with no card.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DriverTestSupport.h"
#include "app/GameApp.h"
#include "makeover/KeptMakeoverFile.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// From the launch into the cat's salon, through its bath.
constexpr const char* kToTheSalon =
    "frames 30\n"
    "tap 538 203\n"
    "wait 2.5\n"
    "tap 822 224\n"
    "frames 30\n"
    "tap 710 300\n"
    "frames 30\n"
    "tap 852 724\n"
    "frames 30\n";
// The scissors across the hair.
constexpr const char* kCut =
    "tap 86 414\n"
    "drag 330 660 700 660 12\n"
    "frames 10\n";

void play(Driver& driver, const std::string& script) {
    std::istringstream in(script);
    std::string error;
    ASSERT_TRUE(driver.runScript(in, &error)) << error;
}

// What the folder's kept make-over holds, as the dump shows it; null when none can be read.
json keptInFolder(const std::string& writable) {
    std::ifstream in(writable + "/" + kKeptMakeoverFile, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    KeptMakeover kept;
    std::string why;
    if (!decodeKeptMakeover(s.str(), &kept, &why)) return nullptr;
    return json::parse(keptMakeoverSummary(kept));
}

std::vector<float> liveLengths(const json& kept) {
    return kept["live_strands"]["Character_HairScaleY"].get<std::vector<float>>();
}

std::vector<float> shownLengths(const json& state) {
    std::vector<float> lengths(95);
    for (const json& node : state["nodes"]) {
        const std::string name = node["name"];
        if (name.rfind("Long_Strand[", 0) != 0) continue;
        lengths[std::stoi(name.substr(12))] = node["scale_y"].get<float>();
    }
    return lengths;
}

}  // namespace

TEST(KeptMakeoverRun, TheSalonIsKeptOnEntryInTheBackgroundAndEveryTenSeconds) {
    const std::string writable = driver_test::freshFolder("kept-salon");
    Driver driver(driver_test::optionsFor(writable));
    play(driver, "frames 30\ntap 538 203\nwait 2.5\n");
    EXPECT_TRUE(driver.state()["kept_makeover"].is_null()) << "nothing is kept before a bath";
    EXPECT_FALSE(fs::exists(writable + "/" + kKeptMakeoverFile));

    play(driver, kToTheSalon);
    json state = driver.state();
    ASSERT_EQ(state["scene"], "character1_haircut");
    const json entered = state["kept_makeover"];
    ASSERT_FALSE(entered.is_null());
    EXPECT_EQ(entered["scene"], "salon");
    EXPECT_EQ(entered["character"], 1);
    EXPECT_EQ(keptInFolder(writable), entered) << "the dump shows what the file holds";

    // A cut is kept when the app goes to the background, as the salon shows it.
    play(driver, kCut);
    play(driver, "app background\n");
    state = driver.state();
    const std::vector<float> cut = shownLengths(state);
    ASSERT_NE(cut, liveLengths(entered)) << "the scissors cut nothing";
    EXPECT_EQ(liveLengths(state["kept_makeover"]), cut);
    EXPECT_EQ(keptInFolder(writable), state["kept_makeover"]);
    play(driver, "app foreground\n");

    // A second cut with no background: kept within ten seconds of play.
    play(driver, "drag 330 600 700 600 12\nframes 10\n");
    const std::vector<float> second = shownLengths(driver.state());
    ASSERT_NE(second, cut);
    EXPECT_EQ(liveLengths(keptInFolder(writable)), cut);
    play(driver, "wait 10\n");
    EXPECT_EQ(liveLengths(keptInFolder(writable)), second);
}

// A run started from a folder holding a kept make-over shows it before any play, and a run
// that goes no further than the character selection leaves it as it was.
TEST(KeptMakeoverRun, ARunStartsFromTheFolderKeptMakeover) {
    const std::string source = driver_test::freshFolder("kept-source");
    {
        Driver first(driver_test::optionsFor(source));
        play(first, kToTheSalon);
        play(first, kCut);
        play(first, "app background\n");
    }
    const std::string path = source + "/" + kKeptMakeoverFile;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ASSERT_FALSE(bytes.str().empty());

    Driver again(driver_test::optionsFor(source));
    EXPECT_EQ(again.state()["kept_makeover"], keptInFolder(source));
    play(again, "frames 30\ntap 538 203\nwait 2.5\ntap 822 224\nframes 30\n");
    ASSERT_EQ(again.state()["scene"], "LevelScreen");
    play(again, "app background\n");
    std::ifstream after(path, std::ios::binary);
    std::stringstream afterBytes;
    afterBytes << after.rdbuf();
    EXPECT_EQ(afterBytes.str(), bytes.str());
}

TEST(KeptMakeoverRun, AFileThatIsNotOursGivesNoKeptMakeover) {
    const std::string writable = driver_test::freshFolder("kept-foreign");
    std::ofstream(writable + "/" + kKeptMakeoverFile) << "{\"format\":\"fangcoif-makeover\",";
    testing::internal::CaptureStderr();
    Driver driver(driver_test::optionsFor(writable));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(driver.state()["kept_makeover"].is_null());
    EXPECT_NE(said.find("broken or cut short"), std::string::npos) << said;
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(writable))
        setAside =
            setAside || e.path().filename().string().rfind("makeover.json.unreadable-", 0) == 0;
    EXPECT_TRUE(setAside);
    EXPECT_FALSE(fs::exists(writable + "/" + kKeptMakeoverFile));
}

// A keep that finds nothing changed draws no picture and hands nothing over, whether by the
// ten seconds, a scene change or the background; the next change is kept again.
TEST(KeptMakeoverRun, AKeepWithNothingChangedHandsNothingOver) {
    const std::string writable = driver_test::freshFolder("kept-unchanged");
    Driver driver(driver_test::optionsFor(writable));
    play(driver, kToTheSalon);
    const MakeoverKeeper& keeper = driver.app().keeper();
    const unsigned long long entered = keeper.handedOver();
    ASSERT_GT(entered, 0u);
    const std::string file = driver_test::readFile(writable + "/" + kKeptMakeoverFile);
    play(driver, "wait 10.5\nwait 10.5\napp background\napp foreground\nframes 5\n");
    EXPECT_EQ(keeper.handedOver(), entered);
    EXPECT_TRUE(driver_test::readFile(writable + "/" + kKeptMakeoverFile) == file)
        << "the file is written again";

    play(driver, kCut);
    play(driver, "wait 10.5\n");
    EXPECT_EQ(keeper.handedOver(), entered + 1);
    EXPECT_EQ(liveLengths(keptInFolder(writable)), shownLengths(driver.state()));
    play(driver, "wait 10.5\n");
    EXPECT_EQ(keeper.handedOver(), entered + 1);
}
