// Script input reaches the running layer through the engine's input path, at the frames the
// commands promise.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "DriverTestSupport.h"
#include "engine/Director.h"
#include "engine/Layer.h"

namespace {

// A layer that writes down every input it gets, in design points, with the frame number.
struct Seen {
    // The touch phase ("began", "moved", "ended", "cancelled"), or "back" for the back key, whose
    // id and point stay zero.
    std::string what;
    int id = 0;
    float x = 0.0f, y = 0.0f;
    // The director's frame count at delivery; the tests compare it with start_, which comes from
    // the driver.
    unsigned long long frame = 0;
};

class RecordingLayer : public eng::Layer {
  public:
    // The list is borrowed from the fixture and must outlive any input that can still reach the
    // layer.
    explicit RecordingLayer(std::vector<Seen>* seen) : seen_(seen) {}
    // Construction alone does not enable input, so SetUp calls this itself before handing the
    // layer to the scene.
    bool init() override {
        if (!eng::Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    // SetUp looks for this name in the driver's state to confirm that this layer is the one
    // running.
    std::string className() const override { return "RecordingLayer"; }
    void touchesBegan(const eng::TouchSet& t) override { note("began", t); }
    void touchesMoved(const eng::TouchSet& t) override { note("moved", t); }
    void touchesEnded(const eng::TouchSet& t) override { note("ended", t); }
    void touchesCancelled(const eng::TouchSet& t) override { note("cancelled", t); }
    void keyBackClicked() override {
        seen_->push_back({"back", 0, 0.0f, 0.0f, eng::Director::instance().frames()});
    }

  private:
    // Adds one entry for each touch in the set, all with the same frame number.
    void note(const char* what, const eng::TouchSet& touches) {
        eng::Director& director = eng::Director::instance();
        for (const eng::Touch& t : touches) {
            // Turns the view's point back into design points, so entries compare directly with the
            // numbers in the script line.
            const eng::Vec2 p = director.convertToGL(t.locationInView);
            seen_->push_back({what, t.id, p.x, p.y, director.frames()});
        }
    }
    std::vector<Seen>* seen_;
};

// Puts a recording layer on screen under a real driver, so each test sends script lines and then
// checks seen_ and the frame count.
class InputTimingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the test because freshFolder empties whatever was there
        // before.
        driver_ = std::make_unique<Driver>(driver_test::optionsFor(
            driver_test::freshFolder(std::string("input-") + info->name())));
        auto scene = std::make_unique<eng::Scene>();
        auto layer = std::make_unique<RecordingLayer>(&seen_);
        // Checked before the move below, which leaves layer empty.
        ASSERT_TRUE(layer->init());
        scene->addChild(std::move(layer));
        eng::Director::instance().replaceScene(std::move(scene));
        // The new scene gets one frame before the check that it is running. start_ is read only
        // afterwards, so this frame is not counted in any test.
        run("frames 1");
        ASSERT_EQ(driver_->state()["scene"], "RecordingLayer");
        start_ = driver_->frame();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on with its next
    // statement.
    void run(const std::string& line) {
        std::string error;
        ASSERT_TRUE(driver_->runLine(line, &error)) << line << ": " << error;
    }
    unsigned long long framesSinceStart() const { return driver_->frame() - start_; }

    std::unique_ptr<Driver> driver_;
    std::vector<Seen> seen_;
    unsigned long long start_ = 0;
};

TEST_F(InputTimingTest, FrameCommandsRunTheirFrames) {
    struct Case {
        const char* line;
        unsigned long long frames;
    };
    // Waiting counts 60 frames a second: 0.5 s is 30, and 0.01 s, only 0.6 of a frame, still runs
    // one. A drag of n moves takes n + 2 frames, so 6 moves take 8. Keys and single touch events
    // take none.
    const Case cases[] = {{"frames 0", 0},         {"frames 5", 5},  {"wait 0.5", 30},
                          {"wait 0.01", 1},        {"tap 10 10", 2}, {"drag 0 0 10 10 1", 3},
                          {"drag 0 0 10 10 6", 8}, {"key back", 0},  {"touch began 1 1", 0}};
    for (const Case& c : cases) {
        // The cases share one driver, so each is measured from the count just before it.
        const unsigned long long before = framesSinceStart();
        run(c.line);
        EXPECT_EQ(framesSinceStart() - before, c.frames) << c.line;
    }
    EXPECT_EQ(driver_->state()["frame"], driver_->frame());
}

TEST_F(InputTimingTest, TapIsBeganThenEndedOneFrameApart) {
    run("tap 538 203.5");
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].what, "began");
    EXPECT_EQ(seen_[1].what, "ended");
    // One frame runs after each of the two events, which puts them one frame apart and makes two
    // frames in total.
    EXPECT_EQ(seen_[1].frame, seen_[0].frame + 1);
    for (const Seen& s : seen_) {
        EXPECT_FLOAT_EQ(s.x, 538.0f);
        EXPECT_FLOAT_EQ(s.y, 203.5f) << "design y is up; the view's y is down";
        EXPECT_EQ(s.id, 0);
    }
    EXPECT_EQ(framesSinceStart(), 2u);
}

TEST_F(InputTimingTest, DragMovesEvenlyWithAFrameAfterEachEvent) {
    run("drag 100 200 300 100 4");
    // Four moves from (100, 200) to (300, 100) step by 50 in x and -25 in y. The end event repeats
    // the last point one frame later.
    const Seen expected[] = {
        {"began", 0, 100.0f, 200.0f, start_},     {"moved", 0, 150.0f, 175.0f, start_ + 1},
        {"moved", 0, 200.0f, 150.0f, start_ + 2}, {"moved", 0, 250.0f, 125.0f, start_ + 3},
        {"moved", 0, 300.0f, 100.0f, start_ + 4}, {"ended", 0, 300.0f, 100.0f, start_ + 5},
    };
    // Must stop the test on a mismatch, since the loop indexes expected by the size of seen_.
    ASSERT_EQ(seen_.size(), std::size(expected));
    for (size_t i = 0; i < seen_.size(); ++i) {
        EXPECT_EQ(seen_[i].what, expected[i].what) << i;
        EXPECT_NEAR(seen_[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(seen_[i].y, expected[i].y, 1e-3) << i;
        EXPECT_EQ(seen_[i].frame, expected[i].frame) << i;
    }
    EXPECT_EQ(framesSinceStart(), 6u);
}

TEST_F(InputTimingTest, TouchCommandsKeepPhaseAndIdAndRunNoFrame) {
    run("touch began 10 20 3");
    run("touch moved 11.25 21 3");
    run("touch cancelled 12 22 3");
    // Without an id the touch gets 0. No touch with that id began, yet the event is still
    // delivered as written.
    run("touch ended 5 6");
    run("key back");
    const Seen expected[] = {{"began", 3, 10.0f, 20.0f, start_},
                             {"moved", 3, 11.25f, 21.0f, start_},
                             {"cancelled", 3, 12.0f, 22.0f, start_},
                             {"ended", 0, 5.0f, 6.0f, start_},
                             {"back", 0, 0.0f, 0.0f, start_}};
    ASSERT_EQ(seen_.size(), std::size(expected));
    for (size_t i = 0; i < seen_.size(); ++i) {
        EXPECT_EQ(seen_[i].what, expected[i].what) << i;
        EXPECT_EQ(seen_[i].id, expected[i].id) << i;
        EXPECT_NEAR(seen_[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(seen_[i].y, expected[i].y, 1e-3) << i;
        EXPECT_EQ(seen_[i].frame, expected[i].frame) << i;
    }
}

TEST_F(InputTimingTest, BadLineChangesNothing) {
    std::string error;
    // A drag needs at least one move and a tap needs both coordinates; each line is refused before
    // it sends input or runs a frame.
    EXPECT_FALSE(driver_->runLine("drag 0 0 10 10 0", &error));
    EXPECT_FALSE(driver_->runLine("tap 1", &error));
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(framesSinceStart(), 0u);
}

TEST_F(InputTimingTest, ScriptStopsAtTheFirstBadLineAndNamesIt) {
    std::istringstream script("frames 2\n\n# comment\ntap 5 5\nframes x\nframes 100\n");
    std::string error;
    EXPECT_FALSE(driver_->runScript(script, &error));
    EXPECT_EQ(error.rfind("line 5: ", 0), 0u) << error;
    EXPECT_EQ(framesSinceStart(), 4u) << "the lines before the bad one ran, none after it";
    EXPECT_EQ(seen_.size(), 2u);
}

}  // namespace
