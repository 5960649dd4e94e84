/*
 * Writes input events as script lines, with the frames that passed between them. frame_ is the
 * frame the written script has reached: record moves it up to the event's frame before writing the
 * event, and finish adds the frames left over. Once a flush finds the stream failed, ok_ stays
 * false and both calls return without writing.
 */
#include "tools/ScriptRecorder.h"

#include "engine/Decimal.h"

namespace {

// Shortest plain decimal that reads back as the same float.
std::string decimal(float v) {
    return eng::shortestFixedDecimal(v);
}

const char* phaseWord(eng::TouchPhase phase) {
    switch (phase) {
        case eng::TouchPhase::Began:
            return "began";
        case eng::TouchPhase::Moved:
            return "moved";
        case eng::TouchPhase::Ended:
            return "ended";
        case eng::TouchPhase::Cancelled:
            return "cancelled";
    }
    return "ended";
}

}  // namespace

ScriptRecorder::ScriptRecorder(std::ostream& out, unsigned long long startFrame)
    : out_(out), frame_(startFrame) {}

std::string ScriptRecorder::eventLine(const eng::InputEvent& event) {
    using Kind = eng::InputEvent::Kind;
    switch (event.kind) {
        case Kind::Touch:
            return std::string("touch ") + phaseWord(event.phase) + " " + decimal(event.x) + " " +
                   decimal(event.y) + " " + std::to_string(event.touchId);
        case Kind::BackKey:
            return "key back";
        case Kind::Background:
            return "app background";
        case Kind::Foreground:
            return "app foreground";
        case Kind::Shot:
            return "shot shot-" + std::to_string(event.shot) + ".png";
    }
    return "";
}

// From frame 10, an event at 25 writes "frames 15"; a second event at 25 writes no frames line.
// The early return also keeps the unsigned subtraction from wrapping.
void ScriptRecorder::writeFramesUpTo(unsigned long long frame) {
    if (frame <= frame_) return;
    out_ << "frames " << (frame - frame_) << '\n';
    frame_ = frame;
}

bool ScriptRecorder::flushChecked() {
    out_.flush();
    if (!out_) ok_ = false;
    return ok_;
}

bool ScriptRecorder::record(const eng::InputEvent& event) {
    if (!ok_) return false;
    writeFramesUpTo(event.frame);
    out_ << eventLine(event) << '\n';
    return flushChecked();
}

bool ScriptRecorder::finish(unsigned long long frame) {
    if (!ok_) return false;
    writeFramesUpTo(frame);
    return flushChecked();
}
