// The monkey: seeded random play that replays from its record, invariants that catch a broken
// game, and its command line.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "DriverTestSupport.h"
#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "makeover/CharacterTable.h"
#include "tools/Monkey.h"
#include "tools/MonkeyInvariants.h"

using nlohmann::json;

namespace {

// What outlives one play: the driver and the monkey are destroyed when playMonkey returns, so the
// verdict, the recorded script and the final state are carried out by value.
struct MonkeyRun {
    bool ok = false;
    std::string error;
    std::string record;
    json state;
};

// Each call needs a folder of its own: a kept make-over left by an earlier play would change what
// the run starts from, and two plays of one seed could then differ.
MonkeyRun playMonkey(const std::string& folder, uint64_t seed, long long events) {
    Driver driver(driver_test::optionsFor(folder));
    std::ostringstream record;
    MonkeyOptions options;
    options.seed = seed;
    options.events = events;
    options.record = &record;
    Monkey monkey(driver, options);
    MonkeyRun run;
    run.ok = monkey.run(&run.error);
    run.record = record.str();
    // Read straight after the last event with no frame played in between, so this is the state
    // that a replay of the record has to end in.
    run.state = driver.state();
    return run;
}

TEST(MonkeyTest, ASeedPlaysTheSameRunAndItsRecordReplaysToTheSameState) {
    const MonkeyRun first = playMonkey(driver_test::freshFolder("monkey-a"), 42, 400);
    ASSERT_TRUE(first.ok) << first.error;
    const MonkeyRun again = playMonkey(driver_test::freshFolder("monkey-b"), 42, 400);
    EXPECT_EQ(first.record, again.record);
    // A different seed guards the comparison above: a record that ignored its seed would pass that
    // one and fail here.
    const MonkeyRun other = playMonkey(driver_test::freshFolder("monkey-c"), 43, 400);
    EXPECT_NE(first.record, other.record);

    // The replay has a fresh folder and no monkey, so the record alone must bring the game to the
    // same state. The whole state is compared, its log included.
    Driver replay(driver_test::optionsFor(driver_test::freshFolder("monkey-replay")));
    std::istringstream script(first.record);
    std::string error;
    ASSERT_TRUE(replay.runScript(script, &error)) << error;
    EXPECT_EQ(replay.state(), first.state);
}

// Every seed leaves the splash; the make-over scenes of every character are reached by the
// seeds together, so one seed's luck (a new character or button moves what it taps) fails
// nothing while a scene no play reaches still does.
TEST(MonkeyTest, ItLeavesTheSplashAndReachesTheMakeOverScenes) {
    const uint64_t kSeeds[] = {7, 8, 9, 10, 11, 12};
    std::map<std::string, std::vector<uint64_t>> reachedBy;
    std::string summaries;
    for (uint64_t seed : kSeeds) {
        SCOPED_TRACE(seed);
        Driver driver(driver_test::optionsFor(driver_test::freshFolder("monkey-reach")));
        MonkeyOptions options;
        options.seed = seed;
        options.events = 3000;
        Monkey monkey(driver, options);
        std::string error;
        ASSERT_TRUE(monkey.run(&error)) << error;
        EXPECT_NE(monkey.summaryLine().find("3000 events"), std::string::npos);
        const auto& visited = monkey.summary().scenesVisited;
        EXPECT_GT(visited.count("LevelScreen"), 0u) << monkey.summaryLine();
        // The monkey and its driver end with this pass of the loop, so what the checks after the
        // loop need is copied out here.
        for (const auto& [scene, visits] : visited) reachedBy[scene].push_back(seed);
        summaries += "seed " + std::to_string(seed) + ": " + monkey.summaryLine() + "\n";
    }
    std::vector<std::string> scenes{"HelloWorld", "LevelScreen"};
    // The expected scenes come from the character table: each character adds three, so two
    // characters would make 2 + 2 * 3 = 8 names. A character added to the table must therefore be
    // reachable by these seeds too.
    for (const CharacterDef& c : characterTable())
        scenes.insert(scenes.end(), {c.bath.className, c.salon.className, c.dressup.className});
    for (const std::string& scene : scenes)
        EXPECT_GT(reachedBy.count(scene), 0u) << scene << " reached by no seed\n" << summaries;
}

TEST(MonkeyTest, InvariantsCatchABrokenGame) {
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing; a case can reach just the session and the layer it is handed.
        void (*breakIt)(MakeoverSession& session, eng::Layer& layer);
        const char* expected;
    };
    const Case cases[] = {
        {"scene-history flag",
         [](MakeoverSession& session, eng::Layer&) { session.Level_Maintain = 2; },
         "Level_Maintain is 2"},
        {"position",
         [](MakeoverSession&, eng::Layer& layer) {
             // One bad coordinate has to be enough, so y stays finite. front() needs a layer that
             // has children, which the opening scene must provide.
             layer.children().front()->setPosition(std::nanf(""), 1.0f);
         },
         "not a finite number"},
        {"rotation",
         [](MakeoverSession&, eng::Layer& layer) {
             // Infinity on the last child complements the NaN on the first: a test of x != x would
             // find NaN and miss this.
             layer.children().back()->setRotation(std::numeric_limits<float>::infinity());
         },
         "not a finite number"},
        {"growth",
         [](MakeoverSession&, eng::Layer& layer) { layer.addChild(std::make_unique<eng::Node>()); },
         "the scene grew"},
        {"missing picture",
         [](MakeoverSession&, eng::Layer& layer) {
             // This adds a child as the growth case does, yet the message must name the picture,
             // so a report of growth alone fails the case.
             layer.addChild(eng::Sprite::create("no-such-picture.png"));
         },
         "picture no-such-picture.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver driver(driver_test::optionsFor(driver_test::freshFolder("monkey-broken")));
        // The director is one shared instance, so the driver has to be made first; a scene is
        // expected to be running before any frame is played.
        eng::Scene* scene = eng::Director::instance().runningScene();
        ASSERT_NE(scene, nullptr);
        InvariantChecker checker(driver.app().session());
        // The clean answer comes first, so that what the same checker reports after breakIt can be
        // put down to the damage.
        EXPECT_EQ(checker.check(scene), "");
        c.breakIt(driver.app().session(), *scene->mainLayer());
        EXPECT_NE(checker.check(scene).find(c.expected), std::string::npos) << checker.check(scene);
    }
}

TEST(MonkeyTest, TapsGoToWhatTheSceneShows) {
    Driver driver(driver_test::optionsFor(driver_test::freshFolder("monkey-places")));
    ASSERT_TRUE(driver.runLine("tap 538 203"));  // Play on the splash
    ASSERT_TRUE(driver.runLine("frames 1"));
    // The coordinates below belong to this scene, so the test stops here if the tap led elsewhere.
    ASSERT_EQ(driver.state()["scene"], "HelloWorld");
    const auto places = interactivePlaces(*eng::Director::instance().runningScene());
    // Matches within one unit on both axes, the limit excluded: a place at (822.5, 224) counts as
    // (822, 224), one at (823, 224) does not.
    auto near = [&](float x, float y) {
        for (const auto& [px, py] : places)
            if (std::fabs(px - x) < 1.0f && std::fabs(py - y) < 1.0f) return true;
        return false;
    };
    EXPECT_TRUE(near(822, 224)) << "the Start button";
    EXPECT_TRUE(near(280, 650)) << "the sound icon";
    EXPECT_TRUE(near(380, 650)) << "the share icon";
    EXPECT_FALSE(near(512, 384)) << "the title picture is scenery";
}

TEST(MonkeyTest, CommandLineMistakesAreRefused) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The messages are matched as fragments, so their wording may change while they still name the
    // faulty option. The third count is beyond 32 bits; the signal test below relies on 1000000
    // being accepted.
    const Case cases[] = {
        {"--monkey x1 --events 10", "seed"},
        {"--monkey 1 --events 0", "--events"},
        {"--monkey 1 --events 99999999999", "--events"},
        {"--monkey 1", "--events"},
        {"--dump end.json", "--dump goes with --monkey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run =
            driver_test::runProgram(driver_test::freshFolder("monkey-cli"), "", c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(MonkeyTest, TheProgramPrintsItsSummaryAndWritesItsRecord) {
    const std::string folder = driver_test::freshFolder("monkey-program");
    const auto run = driver_test::runProgram(
        folder, "", "--monkey 5 --events 200 --record '" + folder + "/monkey.script'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("monkey seed 5: 200 events, ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("peak memory: "), std::string::npos);
    const std::string record = driver_test::readFile(folder + "/monkey.script");
    EXPECT_FALSE(record.empty());

    // The record is a script that the driver plays.
    const auto replay = driver_test::runProgram(folder, record);
    // The exit code shows that each recorded line is a command the driver accepts; the tests that
    // compare states check where a replay ends.
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
}

// Polls about every 10 ms until the file has the wanted size, and gives false once the limit has
// passed. The steady clock keeps the limit right if the system time is changed.
bool recordHolds(const std::string& path, std::uintmax_t bytes, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::error_code error;
    while (std::chrono::steady_clock::now() < end) {
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        // The error must be looked at first: for a file that does not exist yet, file_size gives
        // the largest uintmax_t, which would pass the size test.
        if (!error && size >= bytes) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A stop signal ends the monkey after the event it is in, so its record holds exactly what was
// played: the replay ends where the monkey ended.
TEST(MonkeyTest, ARunStoppedBySignalReplaysFromItsRecordToItsState) {
    // The statuses are 128 plus the signal number: 128 + 2 = 130 for SIGINT and 128 + 15 = 143 for
    // SIGTERM. The second case waits for 65536 bytes, so its signal comes after far more play.
    struct Case {
        int signal;
        int status;
        std::uintmax_t recorded;  // bytes of record the monkey has played before the signal
    } cases[] = {{SIGINT, 130, 1}, {SIGTERM, 143, 64 * 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        const std::string folder = driver_test::freshFolder("monkey-stopped");
        const std::string record = folder + "/monkey.script";
        driver_test::Child child;
        // A million events are meant to outlast the wait for the record; a run that ended by
        // itself would not give the expected status. The writable folder is separate from the one
        // the replay uses, so the replay does not start from this run's files.
        child.args = {"--monkey",    "11",
                      "--events",    "1000000",
                      "--record",    record,
                      "--dump",      folder + "/monkey.json",
                      "--resources", FANGCOIF_RESOURCES_DIR,
                      "--writable",  folder + "/monkey-writable"};
        child.errPath = folder + "/monkey-err.txt";
        const pid_t pid = driver_test::startProgram(child);
        // This must hold before kill is called: a pid of 0 or -1 would send the signal to a whole
        // group of processes, this test among them.
        ASSERT_GT(pid, 0);
        // The record grows as the monkey plays (a buffer at a time): the signal comes mid-run.
        ASSERT_TRUE(recordHolds(record, c.recorded, std::chrono::seconds(60)));
        kill(pid, c.signal);
        const auto sent = std::chrono::steady_clock::now();
        const int status = driver_test::waitForExit(pid, std::chrono::seconds(10));
        // The wait allows ten seconds but the stop must take less than five, so a slow stop is
        // reported with its real time.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count(),
                  5.0);
        ASSERT_EQ(status, c.status) << driver_test::readFile(folder + "/monkey-err.txt");
        const json stopped = json::parse(driver_test::readFile(folder + "/monkey.json"));
        // Without a played frame, the comparison below would be between two untouched games.
        EXPECT_GT(stopped["frame"].get<long long>(), 0);

        // The dump command is joined straight to the record, which must therefore end with a
        // complete line; a record cut inside a command would spoil both.
        const auto replay =
            driver_test::runProgram(folder, driver_test::readFile(record) + "dump replay.json\n");
        ASSERT_EQ(replay.exitCode, 0) << replay.err.substr(0, 2000);
        const json replayed = json::parse(driver_test::readFile(folder + "/replay.json"));
        // The monkey keeps no debug lines, sound requests or platform calls; all else agrees.
        for (const char* key : {"frame", "scene", "scene_scale", "scene_anchor", "scene_actions",
                                "globals", "settings", "settings_writes", "state", "nodes"})
            EXPECT_EQ(replayed[key], stopped[key]) << key;
    }
}

}  // namespace
