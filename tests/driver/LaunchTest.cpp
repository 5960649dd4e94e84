// What every launch does before the player touches anything, and what one run leaves for the
// next run with the same writable folder.
#include <gtest/gtest.h>

#include "DriverTestSupport.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"

using nlohmann::json;

namespace {

// The store is seeded with 0.5 and false, the opposite of what a launch writes, so the checks can
// pass only if the launch overwrote both values rather than keeping what it found.
TEST(Launch, StoresRatioAndBannerGravityEvenOverAnEarlierRatio) {
    const std::string folder = driver_test::freshFolder("launch-ratio");
    {
        // An earlier run that left another ratio in the store.
        eng::SettingsStore earlier;
        earlier.open(folder + "/settings.json");
        earlier.setFloat("Scale_Ratio", 0.5f);
        earlier.setBool("Ad_Gravity_Bottom", false);
        // The seed must reach the file before the driver opens the same folder. Without it the
        // test would run on an empty store and prove nothing about overwriting.
        ASSERT_TRUE(earlier.flush());
    }
    Driver driver(driver_test::optionsFor(folder));
    const json state = driver.state();
    EXPECT_DOUBLE_EQ(state["settings"]["Scale_Ratio"].get<double>(), 1.0);
    EXPECT_EQ(state["settings"]["Ad_Gravity_Bottom"], true);
    EXPECT_EQ(state["settings_writes"], 2);
    EXPECT_DOUBLE_EQ(state["scene_scale"][1].get<double>(), 1.0);

    // A second store reads the file while the driver is still alive, so the values must already be
    // on disk and not wait for a write at shutdown.
    eng::SettingsStore onDisk;
    onDisk.open(folder + "/settings.json");
    // The fallbacks here, -1 and false, differ from the expected values, so a missing key fails
    // instead of passing by default.
    EXPECT_FLOAT_EQ(onDisk.getFloat("Scale_Ratio", -1.0f), 1.0f) << "flushed at launch";
    EXPECT_TRUE(onDisk.getBool("Ad_Gravity_Bottom", false));
}

TEST(Launch, SecondRunSeesTheFirstRunsStoreButStartsAtFullHeight) {
    const std::string folder = driver_test::freshFolder("launch-two-runs");
    {
        Driver first(driver_test::optionsFor(folder));
        std::string error;
        ASSERT_TRUE(first.runLine("platform ScaleMyView 50", &error)) << error;
        ASSERT_TRUE(first.runLine("platform isAdColonyAdAvailable", &error)) << error;
        ASSERT_TRUE(first.runLine("frames 40", &error)) << error;
        // The argument is a percentage: 50 is stored as the ratio 0.5. The second run must
        // therefore replace a value that really changed.
        EXPECT_NEAR(first.state()["settings"]["Scale_Ratio"].get<double>(), 0.5, 1e-6);
        EXPECT_EQ(first.frame(), 40u);
    }
    Driver second(driver_test::optionsFor(folder));
    const json state = second.state();
    EXPECT_EQ(state["frame"], 0) << "a new run counts its frames from 0";
    EXPECT_EQ(state["settings"]["isAdColonyAdAvailable"], true) << "kept from the first run";
    EXPECT_DOUBLE_EQ(state["settings"]["Scale_Ratio"].get<double>(), 1.0);
    EXPECT_EQ(state["settings_writes"], 2) << "writes are counted per run";
    EXPECT_TRUE(state["message_boxes"].empty()) << "nothing of the first run's record is left";
    EXPECT_EQ(state["scene"], "SplashActivity");
}

TEST(Launch, TrackerIsSetFirstAndTheSplashReportsNoScreen) {
    Driver driver(driver_test::optionsFor(driver_test::freshFolder("launch-analytics")));
    ASSERT_TRUE(driver.runLine("frames 30"));
    const json platform = driver.state()["platform"];
    // Indexing an empty constant array is undefined in the JSON library, so this has to stop the
    // test before platform[0] is read.
    ASSERT_FALSE(platform.empty());
    EXPECT_EQ(platform[0]["method"], "setTrackerWithTrackingId");
    ASSERT_EQ(platform[0]["args"].size(), 1u);
    const std::string id = platform[0]["args"][0];
    EXPECT_EQ(id.size(), 13u) << id;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(id.rfind("UA-", 0), 0u) << id;
    for (const json& call : platform) EXPECT_NE(call["method"], "sendScreen") << call;
}

TEST(Launch, GlobalsStartOverInEveryRun) {
    const std::string folder = driver_test::freshFolder("launch-globals");
    {
        Driver first(driver_test::optionsFor(folder));
        ASSERT_TRUE(first.runLine("platform ScaleMyView 80"));
        // If the first run left ScalePixels at 100, the check on the second run would pass even
        // with globals carried over.
        ASSERT_NE(first.state()["globals"]["ScalePixels"], 100.0);
    }
    Driver second(driver_test::optionsFor(folder));
    EXPECT_DOUBLE_EQ(second.state()["globals"]["ScalePixels"].get<double>(), 100.0);
}

TEST(Launch, FailedPlatformMethodIsSkipped) {
    Driver driver(driver_test::optionsFor(driver_test::freshFolder("launch-fail")));
    // The launch itself records platform calls, so the key press is measured against this count.
    const size_t start = driver.state()["platform"].size();
    ASSERT_TRUE(driver.runLine("key back"));
    const json platform = driver.state()["platform"];
    ASSERT_EQ(platform.size(), start + 1);
    EXPECT_EQ(platform.back()["method"], "getInstance");

    ASSERT_TRUE(driver.runLine("platform fail getInstance"));
    ASSERT_TRUE(driver.runLine("key back"));
    // Neither the command that marks the method as failing nor the second key press adds a record,
    // so the count stays where the first press left it.
    EXPECT_EQ(driver.state()["platform"].size(), start + 1) << "a missing method is skipped";
}

}  // namespace
