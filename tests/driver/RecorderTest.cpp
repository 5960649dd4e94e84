// Recording input as a script, and replaying that script to the same state.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "DriverTestSupport.h"
#include "app/GameApp.h"
#include "engine/Director.h"
#include "tools/ScriptCommand.h"
#include "tools/ScriptRecorder.h"

using nlohmann::json;
using Kind = eng::InputEvent::Kind;

namespace {

// The frame stamp comes last because the recorder turns differences between stamps into "frames"
// lines. The replay test passes 0 here and stamps its copy later.
eng::InputEvent touchAt(eng::TouchPhase phase, float x, float y, int id, unsigned long long frame) {
    eng::InputEvent e;
    e.kind = Kind::Touch;
    e.phase = phase;
    e.x = x;
    e.y = y;
    e.touchId = id;
    e.frame = frame;
    return e;
}

// For events that carry no touch. The touch fields keep their defaults, and a Shot event needs its
// number set by the caller afterwards.
eng::InputEvent other(Kind kind, unsigned long long frame) {
    eng::InputEvent e;
    e.kind = kind;
    e.frame = frame;
    return e;
}

// The recorder counts from frame 0 here and writes the distance between stamps, not the stamps
// themselves. The stamps 10, 10, 12, 13, 13, 20, 80, 90 and the finish at 95 give 10, 2, 1, 7, 60,
// 10 and 5. Two events on the same frame get no "frames 0" between them.
TEST(ScriptRecorder, WritesFramesBetweenEventsAndTheEvents) {
    std::ostringstream out;
    ScriptRecorder recorder(out);
    recorder.record(touchAt(eng::TouchPhase::Began, 538.0f, 203.25f, 0, 10));
    recorder.record(touchAt(eng::TouchPhase::Moved, 540.5f, 200.0f, 0, 10));
    recorder.record(touchAt(eng::TouchPhase::Cancelled, 541.0f, 199.0f, 2, 12));
    recorder.record(touchAt(eng::TouchPhase::Ended, 541.0f, 199.0f, 0, 13));
    recorder.record(other(Kind::BackKey, 13));
    recorder.record(other(Kind::Background, 20));
    recorder.record(other(Kind::Foreground, 80));
    eng::InputEvent shot = other(Kind::Shot, 90);
    shot.shot = 3;
    recorder.record(shot);
    // Nothing happens at frame 95, so only finish can write the trailing "frames 5". Without it a
    // replay would stop at frame 90.
    recorder.finish(95);
    EXPECT_EQ(out.str(),
              "frames 10\n"
              "touch began 538 203.25 0\n"
              "touch moved 540.5 200 0\n"
              "frames 2\n"
              "touch cancelled 541 199 2\n"
              "frames 1\n"
              "touch ended 541 199 0\n"
              "key back\n"
              "frames 7\n"
              "app background\n"
              "frames 60\n"
              "app foreground\n"
              "frames 10\n"
              "shot shot-3.png\n"
              "frames 5\n");
}

// A stream that takes limit bytes and then fails, as a file on a full disk does.
class FillingBuffer : public std::streambuf {
  public:
    explicit FillingBuffer(size_t limit) : limit_(limit) {}
    std::string written;

  protected:
    // The buffer never sets up a put area, so each character arrives here on its own and a line
    // can be cut in the middle, as on a real disk. Returning eof makes the ostream set its bad
    // state, which is what the recorder can notice.
    int_type overflow(int_type c) override {
        // A call with eof carries no character to store. It must be answered with something other
        // than eof, or it would count as a failure.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (written.size() >= limit_) return traits_type::eof();
        written.push_back(traits_type::to_char_type(c));
        return c;
    }

  private:
    size_t limit_;
};

TEST(ScriptRecorder, AFailedWriteIsReportedAndStopsTheRecord) {
    // The first record takes 18 bytes, 9 for "frames 3\n" and 9 for "key back\n". That leaves 2 of
    // the 20, too few for the "frames 6\n" that the next event needs.
    FillingBuffer buffer(20);
    std::ostream out(&buffer);
    ScriptRecorder recorder(out);
    EXPECT_TRUE(recorder.record(other(Kind::BackKey, 3)));  // "frames 3\nkey back\n"
    EXPECT_FALSE(recorder.record(other(Kind::Background, 9)));
    EXPECT_FALSE(recorder.ok());
    EXPECT_FALSE(recorder.record(other(Kind::Foreground, 10))) << "a failure stays";
    EXPECT_FALSE(recorder.finish(12));
    // Only the start is compared, since up to two bytes of the line that did not fit may follow
    // it.
    EXPECT_EQ(buffer.written.rfind("frames 3\nkey back\n", 0), 0u) << buffer.written;
}

TEST(ScriptRecorder, CoordinatesReadBackAsTheSameFloats) {
    // Values that are awkward to print: 1/3 needs more than the six digits a stream gives by
    // default, and 1e-7 would normally come out with an exponent, which the parser refuses.
    const float values[] = {0.1f, 1.0f / 3.0f, 767.999f, 123456.79f, -0.0001f, 1e-7f};
    for (float v : values) {
        const std::string line =
            ScriptRecorder::eventLine(touchAt(eng::TouchPhase::Moved, v, v, 0, 0));
        // The search starts behind "touch moved", because the word "moved" has an "e" of its own.
        EXPECT_EQ(line.find_first_of("eE", std::string("touch moved").size()), std::string::npos)
            << "plain decimals only: " << line;
        ScriptCommand c;
        std::string error;
        ASSERT_TRUE(parseScriptLine(line, &c, &error)) << line << ": " << error;
        // Exact equality on purpose. EXPECT_FLOAT_EQ allows a few units in the last place and
        // would hide a digit lost in printing.
        EXPECT_EQ(c.x1, v) << line;
        EXPECT_EQ(c.y1, v) << line;
    }
}

// Plays a session the way the window loop does (input between frames, stamped with the
// director's frame) while recording it, then replays the record in a new run.
TEST(ScriptRecorder, ReplayOfARecordGivesTheSameState) {
    const std::string folder = driver_test::freshFolder("recorder-replay");
    struct Step {
        eng::InputEvent event;
        int framesAfter;
    };
    // The zero frame stamps are placeholders that the loop replaces. The frames after the steps
    // add up to 104.
    const Step session[] = {
        {touchAt(eng::TouchPhase::Began, 300.5f, 600.25f, 0, 0), 3},
        {touchAt(eng::TouchPhase::Ended, 301.0f, 590.0f, 0, 0), 17},
        {other(Kind::BackKey, 0), 5},
        {other(Kind::Background, 0), 30},
        {other(Kind::Foreground, 0), 2},
        {touchAt(eng::TouchPhase::Began, 538.125f, 203.0f, 1, 0), 1},
        {touchAt(eng::TouchPhase::Moved, 539.0f, 204.5f, 1, 0), 1},
        {touchAt(eng::TouchPhase::Ended, 538.0f, 203.0f, 1, 0), 45},
    };

    std::ostringstream record;
    json live;
    {
        // The live driver ends with this block, before the replay's driver is made, since both
        // work through the one Director instance.
        Driver driver(driver_test::optionsFor(folder + "/live"));
        eng::Director& director = eng::Director::instance();
        // Counting starts at the director's present frame, so the first "frames" line holds just
        // what passes after this point.
        ScriptRecorder recorder(record, director.frames());
        // Taken by copy, so that the event can be stamped although the table is const.
        for (Step step : session) {
            step.event.frame = director.frames();
            // Recorded before it is dispatched and with its unconverted coordinates. The
            // conversion to view coordinates below is applied to the dispatched touch alone.
            recorder.record(step.event);
            const eng::InputEvent& e = step.event;
            switch (e.kind) {
                case Kind::Touch:
                    director.dispatchTouches(
                        e.phase, {eng::Touch{e.touchId, director.convertToView({e.x, e.y})}});
                    break;
                case Kind::BackKey:
                    director.dispatchBackKey();
                    break;
                case Kind::Background:
                    driver.app().applicationDidEnterBackground();
                    break;
                case Kind::Foreground:
                    driver.app().applicationWillEnterForeground();
                    break;
                case Kind::Shot:
                    break;
            }
            for (int i = 0; i < step.framesAfter; ++i) director.tick();
        }
        // Adds the 45 frames after the last touch. Without them the replay would end that much
        // earlier than the live run.
        recorder.finish(director.frames());
        live = driver.state();
    }

    // A folder of its own keeps files written by the live run out of the replay.
    Driver replay(driver_test::optionsFor(folder + "/replay"));
    std::istringstream script(record.str());
    std::string error;
    ASSERT_TRUE(replay.runScript(script, &error)) << error << "\n" << record.str();
    const json replayed = replay.state();
    // Frame and scene are compared ahead of the whole state, so that a replay gone astray shows
    // first in two short messages.
    EXPECT_EQ(replayed["frame"], live["frame"]);
    EXPECT_EQ(replayed["scene"], live["scene"]);
    EXPECT_EQ(replayed, live) << record.str();
    // Two runs that both ignored their input would also be equal. This makes sure that the session
    // had an effect.
    EXPECT_NE(live["scene"], "SplashActivity") << "the session left the splash";
}

}  // namespace
