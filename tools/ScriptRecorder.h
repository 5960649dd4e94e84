#pragma once
// Turns the input of windowed play into a script that the headless driver replays to the
// same state: "frames K" for the frames run between two events, then the event itself.
#include <ostream>
#include <string>

#include "engine/Runtime.h"

class ScriptRecorder {
  public:
    // Frames are counted from startFrame, the director's frame when recording begins.
    explicit ScriptRecorder(std::ostream& out, unsigned long long startFrame = 0);
    // Writes the event (and the frames before it) and flushes, so a crash keeps the record.
    // False once any write or flush has failed; nothing more is written after that.
    bool record(const eng::InputEvent& event);
    // Writes the frames run since the last event; frame is the director's last frame. False
    // when this or any earlier write failed.
    bool finish(unsigned long long frame);
    bool ok() const { return ok_; }

    // The script line of one event, without the frames before it.
    static std::string eventLine(const eng::InputEvent& event);

  private:
    void writeFramesUpTo(unsigned long long frame);
    bool flushChecked();
    std::ostream& out_;
    unsigned long long frame_;
    bool ok_ = true;
};
