// The web page's first download alone (the files the manifest puts in its "first" part) plays
// the splash and home in full: their pictures, the tune and the icons' sound, the sound switch
// and the share, with nothing missing. The scene after home is where the rest is first needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "DriverTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The manifest and the files of its first part, in a folder of their own.
std::string firstPart(const std::string& folder) {
    const fs::path copy = fs::path(folder) / "first";
    fs::create_directories(copy);
    const fs::path package = FANGCOIF_RESOURCES_DIR;
    std::ifstream in(package / "manifest.json");
    const auto manifest = nlohmann::json::parse(in);
    for (const auto& file : manifest.at("files"))
        if (file.at("package") == "first")
            fs::copy_file(package / file.at("name").get<std::string>(),
                          copy / file.at("name").get<std::string>());
    fs::copy_file(package / "manifest.json", copy / "manifest.json");
    return copy.string();
}

// Splash, Play (the tune starts), home's two frames, the sound switched off and on, a share.
const char* const kSplashAndHome = R"(frames 30
tap 538 203
wait 4.5
tap 280 650
frames 30
tap 280 650
frames 30
tap 380 650
wait 3
dump home.json
tap 822 224
frames 2
dump next.json
)";

TEST(FirstPackage, PlaysTheSplashAndHomeWithNothingMissing) {
    const std::string folder = driver_test::freshFolder("first-package");
    const std::string resources = firstPart(folder);
    const auto run =
        driver_test::runProgram(folder, kSplashAndHome, "--resources '" + resources + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto home = nlohmann::json::parse(driver_test::readFile(folder + "/home.json"));
    EXPECT_EQ(home["scene"], "HelloWorld");
    const std::string beforeStart =
        run.err.substr(0, run.err.find("cannot load picture Background-2.png"));
    EXPECT_EQ(beforeStart.find("cannot load picture"), std::string::npos) << run.err;
    EXPECT_EQ(beforeStart.find("is not in the package"), std::string::npos) << run.err;
    // The selection is the first scene of the rest: without it, its pictures are missing.
    const auto next = nlohmann::json::parse(driver_test::readFile(folder + "/next.json"));
    EXPECT_EQ(next["scene"], "LevelScreen");
    EXPECT_NE(run.err.find("cannot load picture Background-2.png"), std::string::npos) << run.err;
}

}  // namespace
