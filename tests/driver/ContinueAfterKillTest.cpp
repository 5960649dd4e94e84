// A make-over played to the salon with cuts and dye, its process killed at a random moment of
// the play that follows: the next launch on the same folder shows home's card, and the card
// brings back the hair and the clothes that the folder's kept make-over holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "DriverTestSupport.h"
#include "makeover/CharacterTable.h"
#include "makeover/KeptMakeoverFile.h"
#include "scenebase/PictureNames.h"

using nlohmann::json;

namespace {

// The cat's salon through its bath, with the scissors, the hair oil and a dye.
constexpr const char* kSalonWithCutsAndDye =
    "frames 30\ntap 538 203\nwait 2.5\ntap 822 224\nframes 30\ntap 710 300\nframes 30\n"
    "tap 852 724\nframes 30\n"
    "tap 86 414\ndrag 330 660 700 660 12\nframes 10\n"
    "tap 86 154\ndrag 560 600 620 600 4\n"
    "tap 950 540\ndrag 420 600 520 610 4\nframes 10\n";
// Ten seconds of play: the scene keeps what it shows.
constexpr const char* kKeptByPlay = "wait 10.5\n";

struct Case {
    const char* name;
    // After the salon: on to the scene that is played when the process is killed.
    const char* onward;
    // Play in that scene, repeated while the kill may come; long enough for keeps by the
    // ten seconds.
    const char* playing;
    SceneKind scene;
};

const Case kCases[] = {
    {"the salon", "",
     "tap 86 414\ndrag 330 600 700 600 12\ntap 950 430\ndrag 400 620 600 620 6\nwait 4\n",
     SceneKind::Salon},
    {"the dress-up",
     "tap 312 714\nframes 30\ntap 955 445\nframes 5\ntap 955 335\nframes 5\ntap 82 154\n"
     "frames 5\ntap 955 445\nframes 5\ntap 82 609\nframes 5\n",
     "tap 512 400\ndrag 512 400 600 560 8\ntap 600 560\ntouch began 455 710\nframes 7\n"
     "touch ended 455 710\ndrag 600 560 512 400 8\ntap 82 288\nframes 5\ntap 955 335\n"
     "frames 5\ntap 82 609\nwait 4\n",
     SceneKind::Dressup},
    {"the bath", "tap 832 714\nframes 30\n",
     "tap 230 481\nframes 36\ntap 230 481\nframes 2\ntap 57 334\nframes 36\n"
     "drag 300 150 592 599 6\ntap 592 599\nwait 4\n",
     SceneKind::Bath},
};

std::string className(SceneKind scene, const CharacterDef& row) {
    switch (scene) {
        case SceneKind::Bath:
            return row.bath.className;
        case SceneKind::Salon:
            return row.salon.className;
        default:
            return row.dressup.className;
    }
}

bool readKept(const std::string& writable, KeptMakeover* kept, std::string* why) {
    return decodeKeptMakeover(driver_test::readFile(writable + "/" + kKeptMakeoverFile), kept, why);
}

void play(Driver& driver, const std::string& script) {
    std::istringstream in(script);
    std::string error;
    ASSERT_TRUE(driver.runScript(in, &error)) << error;
}

const json* nodeNamed(const json& state, const std::string& name) {
    for (const json& n : state["nodes"])
        if (n["name"] == name) return &n;
    return nullptr;
}

// Every long strand the scene shows is the model's: picture (colour and curl), turn, length
// and width.
void expectStrandsShow(const json& state, const NaturalHair& hair, const HairModel& model) {
    for (int i = 0; i < kHairStrands; ++i) {
        SCOPED_TRACE("strand " + std::to_string(i));
        const json* n = nodeNamed(state, "Long_Strand[" + std::to_string(i) + "]");
        ASSERT_NE(n, nullptr);
        EXPECT_EQ((*n)["texture"], longStrandPicture(hair, model.Character_HairStyle[i],
                                                     model.Character_HairColor[i]));
        EXPECT_FLOAT_EQ((*n)["rotation"].get<float>(), model.Character_HairRotate[i]);
        EXPECT_FLOAT_EQ((*n)["scale_x"].get<float>(), model.Character_HairScaleX[i]);
        EXPECT_FLOAT_EQ((*n)["scale_y"].get<float>(), model.Character_HairScaleY[i]);
    }
}

}  // namespace

TEST(ContinueAfterKill, TheNextLaunchsCardBringsBackTheKeptHairAndClothes) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (const Case& c : kCases) {
        const int delayMs = std::uniform_int_distribution<int>(0, 1500)(random);
        SCOPED_TRACE(std::string(c.name) + ", killed " + std::to_string(delayMs) +
                     " ms into the play");
        const std::string folder =
            driver_test::freshFolder("continue-kill-" + std::to_string(&c - kCases));
        const std::string writable = folder + "/writable";
        std::filesystem::create_directories(writable);
        const std::string ready = folder + "/ready.json";
        std::string script =
            std::string(kSalonWithCutsAndDye) + c.onward + kKeptByPlay + "dump " + ready + "\n";
        for (int round = 0; round < 100; ++round) script += c.playing;
        // A fast build plays the rounds within the kill's delay: the run then waits, alive,
        // for the kill.
        script += "wait 86400\n";
        std::ofstream(folder + "/script.txt") << script;

        driver_test::Child child;
        child.args = {"--script",    folder + "/script.txt",
                      "--resources", FANGCOIF_RESOURCES_DIR,
                      "--writable",  writable};
        const pid_t pid = driver_test::startProgram(child);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(driver_test::waitForFile(ready, std::chrono::seconds(120)));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the play ended before the kill";

        KeptMakeover kept;
        std::string why;
        ASSERT_TRUE(readKept(writable, &kept, &why)) << why;
        ASSERT_EQ(kept.scene, c.scene);
        const CharacterDef& row = characterNumbered(kept.character);
        // The salon's cuts and dye are in what was kept (a bath begins the hair afresh).
        const HairModel& salonHair = c.scene == SceneKind::Salon ? kept.liveStrands : kept.hair;
        if (c.scene != SceneKind::Bath) {
            bool cut = false, dyed = false;
            for (int i = 0; i < kHairStrands; ++i) {
                cut = cut || salonHair.Character_HairScaleY[i] < 0.99f;
                dyed = dyed || salonHair.Character_HairColor[i] != 0;
            }
            EXPECT_TRUE(cut && dyed) << "the kept hair has lost the salon's work";
        }

        Driver again(driver_test::optionsFor(writable));
        ASSERT_FALSE(again.state()["kept_makeover"].is_null());
        play(again, "frames 30\ntap 538 203\nwait 2.5\n");
        json home = again.state();
        const json* card = nodeNamed(home, "Continue_Card");
        ASSERT_NE(card, nullptr) << "home shows no card";
        std::ostringstream tap;
        tap << "tap " << (*card)["world"][0].get<double>() << " "
            << (*card)["world"][1].get<double>() << "\nframes 1\n";
        play(again, tap.str());
        const json restored = again.state();
        ASSERT_EQ(restored["scene"], className(c.scene, row));

        const json& globals = restored["globals"];
        EXPECT_EQ(globals["Level_Maintain"], kept.Level_Maintain);
        EXPECT_EQ(globals["Character_HairStyle"], json(kept.hair.Character_HairStyle));
        EXPECT_EQ(globals["Character_HairColor"], json(kept.hair.Character_HairColor));
        EXPECT_EQ(globals["Character_HairScaleY"], json(kept.hair.Character_HairScaleY));
        EXPECT_EQ(globals["Character_HairRotate"], json(kept.hair.Character_HairRotate));
        EXPECT_EQ(globals["cat_dressup_dress"], kept.dress.cat_dressup_dress);
        EXPECT_EQ(globals["cat_dressup_sunglass"], kept.dress.cat_dressup_sunglass);
        EXPECT_EQ(globals["cat_dressup_background"], kept.dress.cat_dressup_background);
        if (c.scene != SceneKind::Bath) expectStrandsShow(restored, row.hair, salonHair);
        if (c.scene == SceneKind::Dressup) {
            std::vector<const json*> hats;
            for (const json& n : restored["nodes"])
                if (n["name"] == "Placed_Hat") hats.push_back(&n);
            ASSERT_EQ(hats.size(), kept.hats.size());
            for (size_t h = 0; h < hats.size(); ++h) {
                const json& shown = *hats[h];
                const KeptHat& hat = kept.hats[h];
                EXPECT_EQ(shown["texture"], hat.picture);
                EXPECT_EQ(shown["tag"], hat.tag);
                EXPECT_NEAR(shown["world"][0].get<float>(), hat.x, 1e-3);
                EXPECT_NEAR(shown["world"][1].get<float>(), hat.y, 1e-3);
                EXPECT_NEAR(shown["rotation"].get<float>(), hat.rotation, 1e-3);
            }
            EXPECT_FALSE(kept.hats.empty()) << "no hat was kept";
            const json* dress = nodeNamed(restored, "Dress_Sprite");
            ASSERT_NE(dress, nullptr);
            EXPECT_EQ((*dress)["texture"],
                      numberedName(row.dressup.dressPicture, kept.dress.cat_dressup_dress));
        }
    }
}
