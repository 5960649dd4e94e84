// The platform side's answer to the back key of the splash and home screens (a web page goes
// back to the page before the game): given only where the game leaves it to the platform.
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "platform/DesktopPlatform.h"

namespace shell_test {
namespace {

TEST(BackKeyAnswerTest, OnlyTheSplashAndHomeBackKeysAreAnswered) {
    auto driver = launch(freshFolder());
    int answers = 0;
    driver->platform().setBackKeyAnswer([&answers] { ++answers; });
    // Each line, then how many answers the platform side has given.
    const struct {
        const char* lines;
        int answers;
    } steps[] = {
        {"frames 30\nkey back\nframes 1", 1},               // the splash
        {"tap 538 203\nwait 2.5\nkey back\nframes 1", 2},   // home
        {"tap 822 224\nframes 30\nkey back\nframes 1", 2},  // character selection: home again
        {"wait 2.5\nkey back\nframes 1", 3},                // home
    };
    for (const auto& step : steps) {
        std::string text = step.lines, error;
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            ASSERT_TRUE(driver->runLine(text.substr(start, end - start), &error)) << error;
            start = end + 1;
        }
        EXPECT_EQ(answers, step.answers) << step.lines;
    }
}

}  // namespace
}  // namespace shell_test
