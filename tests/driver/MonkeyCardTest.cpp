// The monkey comes back to a kept make-over through home's card: a folder that holds one from
// an earlier launch shows the card, which the monkey taps like everything else home shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "DriverTestSupport.h"
#include "tools/Monkey.h"

namespace {

int countLog(const nlohmann::json& state, const std::string& text) {
    int count = 0;
    for (const nlohmann::json& line : state["log"]) count += line["text"] == text;
    return count;
}

}  // namespace

TEST(MonkeyCardTest, SeedsStartedFromAKeptMakeoverTapTheCard) {
    const std::string folder = driver_test::freshFolder("monkey-card");
    {
        // An earlier launch leaves a cut in the cat's salon kept.
        Driver first(driver_test::optionsFor(folder));
        std::istringstream script(
            "frames 30\ntap 538 203\nwait 2.5\ntap 822 224\nframes 30\ntap 710 300\nframes 30\n"
            "tap 852 724\nframes 30\ntap 86 414\ndrag 330 660 700 660 12\napp background\n");
        std::string error;
        ASSERT_TRUE(first.runScript(script, &error)) << error;
    }
    const std::string kept = driver_test::readFile(folder + "/makeover.json");
    ASSERT_FALSE(kept.empty());
    int taps = 0;
    std::string summaries;
    for (uint64_t seed : {3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        const std::string run = driver_test::freshFolder("monkey-card-" + std::to_string(seed));
        {
            std::ofstream copy(run + "/makeover.json", std::ios::binary);
            copy << kept;
            ASSERT_TRUE(copy.good());
        }
        Driver driver(driver_test::optionsFor(run));
        MonkeyOptions options;
        options.seed = seed;
        options.events = 600;
        Monkey monkey(driver, options);
        std::string error;
        ASSERT_TRUE(monkey.run(&error)) << error;
        taps += countLog(driver.state(), "Continue the kept make-over");
        summaries += monkey.summaryLine() + "\n";
    }
    EXPECT_GT(taps, 0) << "no seed tapped the card:\n" << summaries;
}
