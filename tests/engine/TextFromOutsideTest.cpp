// Text from outside may hold any bytes; what reaches a log line, a message box or the store
// comes out as valid UTF-8, so every state dump can be written as JSON.
#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "engine/Utf8.h"

using enginetest::EngineTest;

namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD, the replacement character

TEST(ValidUtf8, BadBytesAreReplacedAndGoodTextIsKept) {
    struct Case {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"plain text", "90 View Scale", "90 View Scale"},
        {"two, three and four byte letters", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB1",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB1"},
        {"a stray byte",
         "a\xFF"
         "b",
         "a" + kBad + "b"},
        {"a lone continuation byte", "\x80", kBad},
        {"a cut-off sequence at the end", "x\xE2\x82", "x" + kBad + kBad},
        {"a lead byte before a letter", "\xC3(", kBad + "("},
        {"an overlong slash", "\xC0\xAF", kBad + kBad},
        {"an overlong three-byte form", "\xE0\x80\xAF", kBad + kBad + kBad},
        {"a surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
        {"a NUL byte is valid", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::validUtf8(c.in), c.out) << c.what;
}

TEST_F(EngineTest, LogLinesAndMessageBoxesAreValidText) {
    eng::Director& d = eng::Director::instance();
    eng::log("ScaleMyView refused: \"%s\"", "9\xFF\xFE");
    d.debugLog().write("tag\x80", "text");
    testing::internal::CaptureStderr();
    d.showMessageBox("title\xC3", "text\xE2\x82");
    testing::internal::GetCapturedStderr();

    nlohmann::json dump = nlohmann::json::array();
    for (const eng::LogLine& l : d.debugLog().lines()) dump.push_back({l.tag, l.text});
    for (const auto& b : d.messageBoxes()) dump.push_back({b.title, b.text});
    EXPECT_NO_THROW(dump.dump()) << "a dump of them is valid JSON";
    EXPECT_EQ(dump[0][1], "ScaleMyView refused: \"9" + kBad + kBad + "\"");
    EXPECT_EQ(dump[1][0], "tag" + kBad);
    EXPECT_EQ(dump[2][0], "title" + kBad);
}

// Windowed play keeps no records, so its memory stays flat however long it lasts; a new run
// (reset) keeps them again.
TEST_F(EngineTest, RecordsAreKeptOnlyWhileAsked) {
    eng::Director& d = eng::Director::instance();
    d.setKeepRecords(false);
    for (int i = 0; i < 1000; ++i) {
        eng::log("Moved ---> %d", i);
        d.soundPlayer().playEffect("dot.wav");
        d.showMessageBox("AdColony", "shown");
    }
    EXPECT_TRUE(d.debugLog().lines().empty());
    EXPECT_TRUE(d.soundPlayer().events().empty());
    EXPECT_TRUE(d.messageBoxes().empty());
    EXPECT_EQ(d.messageBoxCount(), 1000u) << "a window still knows a box waits to be dismissed";
    d.reset();
    d.debugLog().setEcho(false);
    eng::log("kept");
    d.soundPlayer().stopAllEffects();
    EXPECT_EQ(d.debugLog().lines().size(), 1u);
    EXPECT_EQ(d.soundPlayer().events().size(), 1u);
    d.showMessageBox("AdColony", "kept");
    EXPECT_EQ(d.messageBoxes().size(), 1u);
}

}  // namespace
