// Parsing of script lines: what each command reads and which lines are refused.
#include <gtest/gtest.h>

#include "tools/ScriptCommand.h"

namespace {

using Type = ScriptCommand::Type;

// Parses a line that must be accepted. It uses EXPECT because ASSERT cannot be used in a function
// that returns a value; after a refusal the caller goes on with whatever the command then holds.
ScriptCommand parsed(const std::string& line) {
    ScriptCommand c;
    std::string error;
    EXPECT_TRUE(parseScriptLine(line, &c, &error)) << line << ": " << error;
    return c;
}

// Such lines are accepted with type None rather than refused. A lone "\r" is what is left of an
// empty line when a script has Windows line ends.
TEST(ScriptCommand, BlankAndCommentLinesDoNothing) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"})
        EXPECT_EQ(parsed(line).type, Type::None) << '"' << line << '"';
}

// A word starting with '#' starts a comment on every line but a ScaleMyView one, whose whole
// rest is its text; a '#' inside a word is part of it.
TEST(ScriptCommand, TrailingCommentsAreIgnored) {
    struct Case {
        const char* line;
        Type type;
        const char* text;
    };
    // Without the comment rule the words after '#' would count as extra arguments and the tap and
    // frames lines would be refused. An empty text here means that the text is not checked.
    const Case cases[] = {
        {"tap 1 2 # the Play picture", Type::Tap, ""},
        {"frames 3 #3 frames", Type::Frames, ""},
        {"dump a#b.json # keep", Type::Dump, "a#b.json"},
        {"platform fail hideMore # gone", Type::PlatformFail, ""},
        {"platform ScaleMyView 90 # note", Type::PlatformCall, "90 # note"},
        {"platform ScaleMyView #90", Type::PlatformCall, "#90"},
    };
    for (const Case& c : cases) {
        ScriptCommand cmd = parsed(c.line);
        EXPECT_EQ(cmd.type, c.type) << c.line;
        if (c.text[0]) {
            EXPECT_EQ(cmd.text, c.text) << c.line;
        }
    }
    // The argument before the comment is still read as a number.
    EXPECT_EQ(parsed("tap 1 2 # note").x1, 1.0f);
}

TEST(ScriptCommand, FramesAndWaitCountFrames) {
    struct Case {
        const char* line;
        long long frames;
    };
    // A wait is turned into frames at 60 a second and rounded to the nearest: 0.01 s is 0.6 frames
    // and gives 1, 0.008 s is 0.48 and gives 0. The limit is 86400 * 60 = 5184000 frames, itself
    // still allowed.
    const Case cases[] = {
        {"frames 0", 0},
        {"frames 7", 7},
        {"frames  12  ", 12},
        {"wait 1", 60},
        {"wait 0.5", 30},
        {"wait 0.01", 1},
        {"wait 0.008", 0},
        {"wait 2.5", 150},
        {"wait .25", 15},
        {"frames 3\r", 3},
        {"frames 5184000", 5184000},
        {"wait 86400", 5184000},  // a day is the most
    };
    for (const Case& c : cases) {
        ScriptCommand cmd = parsed(c.line);
        // Both commands give the type Frames, so whatever carries them out need not know which of
        // the two was written.
        EXPECT_EQ(cmd.type, Type::Frames) << c.line;
        EXPECT_EQ(cmd.frames, c.frames) << c.line;
    }
}

TEST(ScriptCommand, TouchReadsPhasePointAndId) {
    // Points may be negative or have fractions; the parser does not hold them to the picture's
    // area.
    ScriptCommand c = parsed("touch moved 10.5 -3.25 4");
    EXPECT_EQ(c.type, Type::Touch);
    EXPECT_EQ(c.phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(c.x1, 10.5f);
    EXPECT_FLOAT_EQ(c.y1, -3.25f);
    EXPECT_EQ(c.touchId, 4);

    // The id is optional and is 0 when left out. The 4 of the touch above does not linger, as each
    // call of parsed starts from a new command.
    c = parsed("touch cancelled 1 2");
    EXPECT_EQ(c.phase, eng::TouchPhase::Cancelled);
    EXPECT_EQ(c.touchId, 0);
    EXPECT_EQ(parsed("touch began 0 0").phase, eng::TouchPhase::Began);
    EXPECT_EQ(parsed("touch ended 0 0").phase, eng::TouchPhase::Ended);
}

TEST(ScriptCommand, DragReadsBothPointsAndSteps) {
    // All five numbers differ, so a mix-up of two fields shows. The start uses x1 and y1, the
    // fields that tap and touch fill too.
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
    // The text starts right after the one space that ends the method name, and further spaces
    // belong to it: two spaces before "85 %" leave " 85 %". With nothing after the name the text
    // is empty, with or without that space. The parser does not ask for a number, so "abc" passes.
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
    // The name goes into method and not into text, for a call and for a failure alike; the type
    // tells the two apart.
    EXPECT_EQ(parsed("platform saveShareCallback").method, "saveShareCallback");
    EXPECT_EQ(parsed("platform isAdColonyAdAvailable").method, "isAdColonyAdAvailable");
    EXPECT_EQ(parsed("platform AdColonyVideoShown").method, "AdColonyVideoShown");
    ScriptCommand fail = parsed("platform fail sendScreen");
    EXPECT_EQ(fail.type, Type::PlatformFail);
    EXPECT_EQ(fail.method, "sendScreen");
    // The parser passes "-" on like a file name; its meaning as standard output is left to
    // whatever carries out the dump.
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
        // Only a part is compared, so the rest of the wording can change without touching this
        // table.
        const char* reason;  // part of the message
    };
    // Numbers must be plain decimals: exponents, hexadecimal, nan and inf are refused, though the
    // C library's own conversion takes them. A count too large for 64 bits is "not a whole
    // number", while 9223372036854775807 still fits and meets the limit of a day. At single
    // precision 86400.01 s would be 5184000.47 frames and round down to the limit. The methods a
    // script can call and those it can make fail are separate sets: ScaleMyView is in the first
    // only.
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
        {"frames 5184001", "more than a day"},
        {"frames 9223372036854775807", "more than a day"},
        {"wait 86400.1", "more than a day"},
        {"wait 86400.01", "more than a day"},  // 5,184,000.6 frames, not a float's 86400.0078 s
        {"wait 99999999999999999999", "more than a day"},
        {"platform fail openStore", "no platform method"},
        {"platform fail ScaleMyView", "no platform method"},
        {"platform # no method", "method"},
        {"dump # no file", "argument"},
    };
    for (const Case& c : cases) {
        ScriptCommand cmd;
        std::string error;
        EXPECT_FALSE(parseScriptLine(c.line, &cmd, &error)) << c.line;
        // A refusal must give the right reason: a line turned down for some other cause fails
        // here.
        EXPECT_NE(error.find(c.reason), std::string::npos)
            << c.line << " gave \"" << error << "\", expected it to mention \"" << c.reason << '"';
    }
}

// A message quotes the line's own words with every byte that is not printable ASCII escaped, so
// a NUL byte or a control character neither cuts the message short nor reaches the terminal.
TEST(ScriptCommand, MessagesQuoteTheLinesBytesEscaped) {
    struct Case {
        // A std::string, because a plain C string would end at the first NUL byte and the parser
        // would never see the rest.
        std::string line;
        const char* message;
    };
    // The lengths are given by hand and count the NUL: "jump", NUL, "x 1" make 8 bytes. An escaped
    // byte is \x and two lowercase hex digits; quotes and backslashes get a backslash, so the end
    // of the quoted word stays clear. A file name with a NUL is refused outright, since the
    // system's file calls would take "a" for the whole name.
    const Case cases[] = {
        {std::string("jump\0x 1", 8), "unknown command \"jump\\x00x\""},
        {std::string("\0", 1), "unknown command \"\\x00\""},
        {"tap 1\x01 2", "\"1\\x01\" is not a number"},
        {"touch pressed\xff 1 2",
         "unknown touch phase \"pressed\\xff\" (began, moved, ended or cancelled)"},
        {"key back\x7f", "unknown key \"back\\x7f\""},
        {"jump\"\\", "unknown command \"jump\\\"\\\\\""},
        {"platform fail \x1b[2J", "\"\\x1b[2J\" is no platform method"},
        {std::string("dump a\0b.json", 13), "the file name \"a\\x00b.json\" holds a NUL byte"},
        {std::string("shot \0", 6), "the file name \"\\x00\" holds a NUL byte"},
    };
    for (const Case& c : cases) {
        ScriptCommand cmd;
        std::string error;
        EXPECT_FALSE(parseScriptLine(c.line, &cmd, &error)) << c.message;
        // The whole message is compared here, since the exact escaping is what matters.
        EXPECT_EQ(error, c.message);
    }
}

// A line holds at most 64 KiB; the message of a longer one quotes only its start.
TEST(ScriptCommand, ALineIsAtMost64KiB) {
    // This line and the next are exactly 65536 bytes long, 1 + 65535 and 8 + 65528, the longest
    // still accepted.
    EXPECT_EQ(parsed("#" + std::string(65535, 'x')).type, Type::None);
    EXPECT_EQ(parsed("frames 3" + std::string(65528, ' ')).frames, 3);
    // The quoted start is 40 bytes of the line, counted before escaping: 40 NUL bytes become 160
    // characters in the message.
    std::string escapedNuls;
    for (int i = 0; i < 40; ++i) escapedNuls += "\\x00";
    struct Case {
        std::string line;
        std::string message;
    };
    // One byte over the limit is refused even in a comment, so the length is checked before the
    // content matters. The quote holds the '#' and 39 of the x's, 40 bytes again, and the dots
    // that mark the cut stand outside the quotation marks.
    const Case cases[] = {
        {"#" + std::string(65536, 'x'),
         "the line is longer than 65536 bytes: \"#" + std::string(39, 'x') + "\"..."},
        {std::string(1 << 20, '\0'),
         "the line is longer than 65536 bytes: \"" + escapedNuls + "\"..."},
    };
    for (const Case& c : cases) {
        ScriptCommand cmd;
        std::string error;
        EXPECT_FALSE(parseScriptLine(c.line, &cmd, &error));
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
