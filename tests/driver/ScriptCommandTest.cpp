// Parsing of script lines: what each command reads and which lines are refused.
#include <gtest/gtest.h>

#include "tools/ScriptCommand.h"

namespace {

using Type = ScriptCommand::Type;

ScriptCommand parsed(const std::string& line) {
    ScriptCommand c;
    std::string error;
    EXPECT_TRUE(parseScriptLine(line, &c, &error)) << line << ": " << error;
    return c;
}

TEST(ScriptCommand, BlankAndCommentLinesDoNothing) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"})
        EXPECT_EQ(parsed(line).type, Type::None) << '"' << line << '"';
}

TEST(ScriptCommand, FramesAndWaitCountFrames) {
    struct Case {
        const char* line;
        long long frames;
    };
    const Case cases[] = {
        {"frames 0", 0},  {"frames 7", 7},   {"frames  12  ", 12}, {"wait 1", 60},
        {"wait 0.5", 30}, {"wait 0.01", 1},  {"wait 0.008", 0},    {"wait 2.5", 150},
        {"wait .25", 15}, {"frames 3\r", 3},
    };
    for (const Case& c : cases) {
        ScriptCommand cmd = parsed(c.line);
        EXPECT_EQ(cmd.type, Type::Frames) << c.line;
        EXPECT_EQ(cmd.frames, c.frames) << c.line;
    }
}

TEST(ScriptCommand, TouchReadsPhasePointAndId) {
    ScriptCommand c = parsed("touch moved 10.5 -3.25 4");
    EXPECT_EQ(c.type, Type::Touch);
    EXPECT_EQ(c.phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(c.x1, 10.5f);
    EXPECT_FLOAT_EQ(c.y1, -3.25f);
    EXPECT_EQ(c.touchId, 4);

    c = parsed("touch cancelled 1 2");
    EXPECT_EQ(c.phase, eng::TouchPhase::Cancelled);
    EXPECT_EQ(c.touchId, 0);
    EXPECT_EQ(parsed("touch began 0 0").phase, eng::TouchPhase::Began);
    EXPECT_EQ(parsed("touch ended 0 0").phase, eng::TouchPhase::Ended);
}

TEST(ScriptCommand, DragReadsBothPointsAndSteps) {
    ScriptCommand c = parsed("drag 1 2 3.5 4 6");
    EXPECT_EQ(c.type, Type::Drag);
    EXPECT_FLOAT_EQ(c.x1, 1.0f);
    EXPECT_FLOAT_EQ(c.y1, 2.0f);
    EXPECT_FLOAT_EQ(c.x2, 3.5f);
    EXPECT_FLOAT_EQ(c.y2, 4.0f);
    EXPECT_EQ(c.steps, 6);
}

TEST(ScriptCommand, ScaleMyViewTakesTheRestOfTheLine) {
    struct Case {
        const char* line;
        const char* text;
    };
    const Case cases[] = {
        {"platform ScaleMyView 90", "90"},   {"platform ScaleMyView  85 %", " 85 %"},
        {"platform ScaleMyView ", ""},       {"platform ScaleMyView", ""},
        {"platform ScaleMyView abc", "abc"},
    };
    for (const Case& c : cases) {
        ScriptCommand cmd = parsed(c.line);
        EXPECT_EQ(cmd.type, Type::PlatformCall) << c.line;
        EXPECT_EQ(cmd.method, "ScaleMyView") << c.line;
        EXPECT_EQ(cmd.text, c.text) << c.line;
    }
}

TEST(ScriptCommand, WordCommands) {
    EXPECT_EQ(parsed("key back").type, Type::KeyBack);
    EXPECT_EQ(parsed("app background").type, Type::Background);
    EXPECT_EQ(parsed("app foreground").type, Type::Foreground);
    EXPECT_EQ(parsed("platform saveShareCallback").method, "saveShareCallback");
    EXPECT_EQ(parsed("platform isAdColonyAdAvailable").method, "isAdColonyAdAvailable");
    EXPECT_EQ(parsed("platform AdColonyVideoShown").method, "AdColonyVideoShown");
    ScriptCommand fail = parsed("platform fail sendScreen");
    EXPECT_EQ(fail.type, Type::PlatformFail);
    EXPECT_EQ(fail.method, "sendScreen");
    ScriptCommand dump = parsed("dump -");
    EXPECT_EQ(dump.type, Type::Dump);
    EXPECT_EQ(dump.text, "-");
    ScriptCommand shot = parsed("shot home.png");
    EXPECT_EQ(shot.type, Type::Shot);
    EXPECT_EQ(shot.text, "home.png");
}

TEST(ScriptCommand, MalformedLinesAreRefusedWithAReason) {
    struct Case {
        const char* line;
        const char* reason;  // part of the message
    };
    const Case cases[] = {
        {"jump 1 2", "unknown command"},
        {"Frames 2", "unknown command"},
        {"frames", "argument"},
        {"frames 1 2", "argument"},
        {"frames -1", "negative"},
        {"frames 1.5", "not a whole number"},
        {"frames 10x", "not a whole number"},
        {"frames 99999999999999999999999", "not a whole number"},
        {"wait -0.5", "negative"},
        {"wait 1s", "not a number"},
        {"wait", "argument"},
        {"touch began 1", "argument"},
        {"touch began 1 2 3 4", "argument"},
        {"touch pressed 1 2", "phase"},
        {"touch began 1,5 2", "not a number"},
        {"touch began 1 2 x", "not a whole number"},
        {"touch began 1e3 2", "not a number"},
        {"touch began nan 2", "not a number"},
        {"touch began inf 2", "not a number"},
        {"touch began 0x10 2", "not a number"},
        {"touch began . 2", "not a number"},
        {"tap 1", "argument"},
        {"tap 1 2 3", "argument"},
        {"drag 0 0 10 10", "argument"},
        {"drag 0 0 10 10 0", "at least 1 step"},
        {"drag 0 0 10 10 -3", "at least 1 step"},
        {"drag 0 0 10 10 2.5", "not a whole number"},
        {"key", "argument"},
        {"key home", "unknown key"},
        {"app sleep", "unknown app"},
        {"platform", "method"},
        {"platform showMore", "unknown platform method"},
        {"platform fail", "argument"},
        {"platform saveShareCallback now", "no argument"},
        {"dump", "argument"},
        {"dump a b", "argument"},
        {"shot", "argument"},
    };
    for (const Case& c : cases) {
        ScriptCommand cmd;
        std::string error;
        EXPECT_FALSE(parseScriptLine(c.line, &cmd, &error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos)
            << c.line << " gave \"" << error << "\", expected it to mention \"" << c.reason << '"';
    }
}

}  // namespace
