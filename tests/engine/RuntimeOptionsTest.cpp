// The engine fixes no design space nor settings file: a runtime the game told neither refuses to
// start, before it touches SDL, the folders or the director.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Runtime.h"
#include "tests/support/TestRuntimeOptions.h"

// Each table row spoils one option, the design size or the settings name, and starts a fresh
// headless runtime with it. A refusal has three signs: start() returns false, the message reaches
// stderr, and the director keeps the size it had before.
TEST(RuntimeOptions, AStartWithoutWhatTheGameGivesIsRefused) {
    struct Case {
        const char* name;
        eng::Size design;
        const char* settings;
    } cases[] = {
        {"no design size", eng::Size(), "settings.json"},
        {"a design size of one side", eng::Size(1024, 0), "settings.json"},
        {"a negative design size", eng::Size(-1024, 768), "settings.json"},
        {"a design size beyond any window", eng::Size(1e9f, 768), "settings.json"},
        {"no settings file name", eng::Size(1024, 768), ""},
        {"a settings path instead of a name", eng::Size(1024, 768), "../settings.json"},
    };
    // A size no row uses. Had a refused start handed its own size on, even 1024x768 from the
    // settings rows, winSize() below would differ from 640x480.
    eng::Director::instance().setDesignSize({640, 480});
    for (const Case& c : cases) {
        eng::RuntimeOptions options = testRuntimeOptions();
        options.headless = true;
        options.designSize = c.design;
        options.settingsFileName = c.settings;
        eng::Runtime runtime(options);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(runtime.start()) << c.name;
        // Reading the text also ends the capture, which must happen in each pass because gtest
        // allows one stderr capture at a time.
        EXPECT_NE(testing::internal::GetCapturedStderr().find("no design size or settings file"),
                  std::string::npos)
            << c.name;
        EXPECT_EQ(eng::Director::instance().winSize(), eng::Size(640, 480)) << c.name;
    }
}
