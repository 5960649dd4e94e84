// A package that lacks some pictures and sounds: every scene still builds and plays, each
// missing file is reported once however often it is asked for, and nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "DriverTestSupport.h"

namespace fs = std::filesystem;

namespace {

// A copy of the package without the given files.
std::string packageWithout(const std::string& folder, const std::set<std::string>& missing) {
    const fs::path copy = fs::path(folder) / "resources";
    fs::create_directories(copy);
    // The listing does not descend into subfolders, and only regular files are copied, so the copy
    // is a flat folder like the top level of the package.
    for (const auto& entry : fs::directory_iterator(FANGCOIF_RESOURCES_DIR)) {
        const std::string name = entry.path().filename().string();
        // Names are compared whole, with extension and letter case. A name that matches no file
        // would leave the package complete, and the message counts in the test would then fail.
        if (entry.is_regular_file() && !missing.count(name))
            fs::copy_file(entry.path(), copy / name);
    }
    return copy.string();
}

// The search moves on by one character after each hit, so overlapping hits count too: "aa" in
// "aaa" is found at 0 and at 1, which gives 2.
size_t occurrences(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Through every scene of both characters, with the tools that show the missing files.
const char* const kTour = R"(tap 538 203
frames 2
tap 380 650
wait 2.5
tap 822 224
frames 2
dump selection.json
tap 710 300
frames 2
dump bath.json
tap 57 534
frames 20
tap 57 534
frames 2
tap 57 334
drag 500 420 520 460 8
tap 967 534
drag 470 330 550 330 8
tap 852 724
frames 2
dump salon.json
tap 86 414
drag 380 560 640 560 12
tap 900 655
drag 450 520 560 520 6
tap 71 540
drag 500 600 520 620 6
wait 1
tap 312 714
frames 2
dump dressup.json
tap 82 594
tap 955 445
tap 512 400
tap 82 284
tap 955 555
tap 832 734
frames 2
tap 57 724
frames 2
tap 250 340
frames 2
dump dog-bath.json
tap 967 724
frames 2
dump dog-dressup.json
tap 62 714
frames 2
dump end.json
)";

TEST(MissingFiles, EverySceneBuildsAndPlaysAndSaysOnceWhatIsMissing) {
    const std::set<std::string> pictures = {
        "Character-1.png",
        "set_3.png",
        "shampoo_bath_ipad.png",
        "sciccer_ipad.png",
        "Color1_ipad.png",
        "Character_Hair1_ipad.png",
        "dressup_hat_ipad.png",
        "Background1_character_ipad.jpg",
        "Hairsalon_Characters_happy1.png",
    };
    const std::set<std::string> sounds = {"other button.ogg", "Scissor.ogg", "DressUpBtn.ogg",
                                          "Shower.ogg"};
    // One run covers pictures and sounds together, but the sets stay separate because their
    // messages are worded differently.
    std::set<std::string> missing = pictures;
    missing.insert(sounds.begin(), sounds.end());
    const std::string folder = driver_test::freshFolder("missing-files");
    const std::string resources = packageWithout(folder, missing);

    const auto run = driver_test::runProgram(folder, kTour, "--resources '" + resources + "'");
    // A run that died early would leave dumps unwritten, and parsing them would hide the real
    // cause, so the exit status comes first.
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Each dump was taken right after the tour should have entered that scene. A tap that missed
    // its button shows up here as the wrong scene name.
    const std::pair<const char*, const char*> reached[] = {
        {"selection.json", "LevelScreen"},    {"bath.json", "Character1_bath"},
        {"salon.json", "character1_haircut"}, {"dressup.json", "character1_dressup"},
        {"dog-bath.json", "Character2_bath"}, {"dog-dressup.json", "character2_dressup"},
        {"end.json", "LevelScreen"},
    };
    for (const auto& [dump, scene] : reached) {
        const auto state = nlohmann::json::parse(driver_test::readFile(folder + "/" + dump));
        EXPECT_EQ(state["scene"], scene) << dump;
    }
    // The space after the name closes it, so a longer name cannot match. A count of 0 means the
    // tour never asked for the picture, and 2 or more means the message was repeated.
    for (const std::string& picture : pictures)
        EXPECT_EQ(occurrences(run.err, "cannot load picture " + picture + " "), 1u) << picture;
    for (const std::string& sound : sounds) {
        // The game asks for "X.mp3" or "X.m4a"; the package would serve "X.ogg".
        const std::string stem = sound.substr(0, sound.size() - 4);
        // For "Shower.ogg" the text sought is "sound Shower.", which fits either extension the
        // game may use. The dot keeps longer names out.
        EXPECT_EQ(occurrences(run.err, "sound " + stem + "."), 1u) << sound;
    }
}

}  // namespace
