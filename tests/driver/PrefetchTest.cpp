// Decoding the package ahead of need changes when pictures are decoded, never what a run
// does: the same script gives the same dump and the same shots with the worker and without.
#include <gtest/gtest.h>

#include <sstream>

#include "DriverTestSupport.h"
#include "engine/Director.h"
#include "engine/Image.h"

using nlohmann::json;

namespace {

struct PlayedRun {
    json state;
    std::vector<eng::Image> shots;
};

PlayedRun play(bool prefetch) {
    const std::string folder = driver_test::freshFolder("prefetch-run");
    DriverOptions options = driver_test::optionsFor(folder);
    options.prefetchPictures = prefetch;
    Driver driver(options);
    // Splash, home and its share, selection, the cat's bath with the shower running.
    const std::string script =
        "frames 5\ntap 538 203\nwait 2.5\nshot " + folder + "/a.png\ntap 380 650\nwait 2.5\n" +
        "tap 822 224\nframes 5\ntap 710 300\nframes 5\ntap 57 534\ntap 230 481\nwait 1\n" +
        "shot " + folder + "/b.png\n";
    std::istringstream in(script);
    std::string error;
    EXPECT_TRUE(driver.runScript(in, &error)) << error;
    PlayedRun run;
    run.state = driver.state();
    run.shots = {eng::Image::load(folder + "/a.png"), eng::Image::load(folder + "/b.png"),
                 eng::Image::load(folder + "/Image_Save.png")};
    if (prefetch) {
        EXPECT_GT(eng::Director::instance().textureCache().pictureStore().decodedAhead(), 0u)
            << "the worker decoded none of the package";
    }
    return run;
}

TEST(Prefetch, TheSameScriptGivesTheSameDumpAndShotsWithAndWithoutTheWorker) {
    const PlayedRun plain = play(false);
    const PlayedRun ahead = play(true);
    EXPECT_EQ(plain.state["scene"], "Character1_bath");
    EXPECT_EQ(ahead.state, plain.state);
    ASSERT_EQ(ahead.shots.size(), plain.shots.size());
    for (size_t i = 0; i < plain.shots.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(plain.shots[i].width(), 1024);
        EXPECT_TRUE(ahead.shots[i].pixels() == plain.shots[i].pixels());
    }
}

}  // namespace
