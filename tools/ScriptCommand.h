#pragma once
// One line of a driver script, parsed and checked before anything runs.
#include <cstddef>
#include <string>

#include "engine/Touch.h"

struct ScriptCommand {
    enum class Type {
        None,  // blank line or comment
        Frames,
        Touch,
        Tap,
        Drag,
        KeyBack,
        Background,
        Foreground,
        PlatformCall,  // method = native method, text = its argument (ScaleMyView only)
        PlatformFail,  // method = the platform method that goes missing
        Dump,          // text = file, "-" for standard output
        Shot,          // text = file
    };
    Type type = Type::None;
    long long frames = 0;  // frames, wait
    eng::TouchPhase phase = eng::TouchPhase::Began;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;  // design points, y up
    int touchId = 0;
    int steps = 0;
    std::string method;
    std::string text;
};

// The most frames one command may run: a day at 60 frames a second.
constexpr long long kMaxScriptFrames = 60LL * 60 * 60 * 24;

// The longest line a script may hold, without its newline. A reader stops there, so a line of
// any length costs no more memory than this.
constexpr size_t kMaxScriptLineBytes = 64 * 1024;
// Why a longer line is refused, quoting its start.
std::string lineTooLongReason(const std::string& line);

// Parses one script line. False with the reason for a malformed line: unknown command, wrong
// argument count, a number that does not parse fully, negative frames or more than a day of
// them, a drag of no steps, an unknown platform method (to call or to fail), a file name with a
// NUL byte or a line longer than kMaxScriptLineBytes. The reason quotes the line's words
// escaped (see quotedScriptText).
// A word that starts with '#' starts a comment to the end of the line, except on a
// `platform ScaleMyView` line, whose whole rest is its text.
bool parseScriptLine(const std::string& line, ScriptCommand* out, std::string* error);
