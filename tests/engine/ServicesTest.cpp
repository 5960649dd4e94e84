// The debug log and the platform-method registry.
#include "EngineTest.h"

using enginetest::EngineTest;

// Checks two services reached through the Director: a log that formats printf-style text, keeps
// each line with its tag and can echo it to standard error, and a registry that looks up callbacks
// by class, name and signature. The exact line counts rely on each test starting with an empty
// log.
class ServicesTest : public EngineTest {};

TEST_F(ServicesTest, LogLinesAreFormattedKeptAndEchoed) {
    eng::Log& log = eng::Director::instance().debugLog();
    log.setEcho(true);
    testing::internal::CaptureStderr();
    eng::log("Began --->  X : %f  Y : %f", 512.0, 400.0);
    eng::logTag("GoogleAnalyticsJni", "screen %s", "Fangcoif_HelloWorld");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
              "Began --->  X : 512.000000  Y : 400.000000\n"
              "[GoogleAnalyticsJni] screen Fangcoif_HelloWorld\n");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].tag, "");
    EXPECT_EQ(log.lines()[1].tag, "GoogleAnalyticsJni");
    EXPECT_EQ(log.lines()[1].text, "screen Fangcoif_HelloWorld");

    log.setEcho(false);
    testing::internal::CaptureStderr();
    // With "|7" the line is 5002 characters, so a fixed formatting buffer smaller than that would
    // show as a cut.
    const std::string longText(5000, 'x');
    eng::log("%s|%d", longText.c_str(), 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log.lines().back().text, longText + "|7") << "long lines are not cut";
}

TEST_F(ServicesTest, WarningsGoToStandardErrorOnly) {
    testing::internal::CaptureStderr();
    eng::warn("texture %d missing", 3);
    // Searched for rather than compared whole, so warn may put text of its own around the message.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("texture 3 missing"), std::string::npos);
    EXPECT_TRUE(eng::Director::instance().debugLog().lines().empty());
}

TEST_F(ServicesTest, NativeMethodsAreFoundByClassNameAndSignature) {
    eng::NativeRegistry& r = eng::Director::instance().nativeRegistry();
    std::vector<std::string> got;
    r.registerMethod("org/game/Bridge", "share", "(Ljava/lang/String;)V",
                     [&](const std::vector<std::string>& a) { got = a; });
    r.registerMethod("org/game/Other", "share", "()V", [](const std::vector<std::string>&) {});

    // The result points to the callback, or is null when the class or the signature differs.
    const auto* m = r.find("org/game/Bridge", "share", "(Ljava/lang/String;)V");
    ASSERT_NE(m, nullptr);
    (*m)({"Image_Save.png"});
    EXPECT_EQ(got, std::vector<std::string>{"Image_Save.png"});
    EXPECT_EQ(r.find("org/game/Bridge", "share", "()V"), nullptr) << "signature must match";
    EXPECT_EQ(r.find("org/game/Missing", "share", "(Ljava/lang/String;)V"), nullptr);

    // Takes the name alone, so share goes from both classes though their signatures differ.
    r.removeMethod("share");
    EXPECT_EQ(r.find("org/game/Bridge", "share", "(Ljava/lang/String;)V"), nullptr);
    EXPECT_EQ(r.find("org/game/Other", "share", "()V"), nullptr);
}
