// The kept make-over's writer on the desktop: the bytes are made and written on a worker
// thread, so the frame that hands them over never waits for them, and a request not yet
// started gives way to a newer one.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/LatestFileWriter.h"

namespace fs = std::filesystem;

namespace {

std::string scratchFile() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::path(FANGCOIF_TEST_TMP) / "makeover" / info->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return (dir / "kept.json").string();
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds the worker inside its first request until released.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, open = false;
    void enterAndWait() {
        std::unique_lock<std::mutex> lock(m);
        entered = true;
        cv.notify_all();
        cv.wait(lock, [this] { return open; });
    }
    void waitEntered() {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [this] { return entered; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(m);
        open = true;
        cv.notify_all();
    }
};

}  // namespace

TEST(KeptMakeoverWriterTest, TheBytesAreMadeOffTheCallingThreadAndTheLatestWins) {
    const std::string path = scratchFile();
    eng::LatestFileWriter writer(path, true);
    ASSERT_TRUE(writer.threaded());
    Gate gate;
    std::thread::id madeOn;
    std::vector<std::string> made;
    std::mutex madeMutex;
    auto make = [&](const std::string& text, bool hold) {
        return [&, text, hold](std::string* bytes) {
            {
                std::lock_guard<std::mutex> lock(madeMutex);
                madeOn = std::this_thread::get_id();
                made.push_back(text);
            }
            if (hold) gate.enterAndWait();
            *bytes = text;
            return true;
        };
    };
    // The first request holds the worker; request() returns all the same.
    writer.request(make("first", true));
    gate.waitEntered();
    writer.request(make("second", false));
    writer.request(make("third", false));
    EXPECT_FALSE(fs::exists(path)) << "nothing is written while the worker is held";
    gate.release();
    writer.finish();

    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_EQ(made, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(readBytes(path), "third");
    const auto outcomes = writer.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    for (const auto& o : outcomes) {
        EXPECT_EQ(o.error, 0);
        EXPECT_TRUE(o.wrote);
    }
    // The same bytes again are not written again.
    writer.request(make("third", false));
    writer.finish();
    const auto again = writer.takeOutcomes();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_FALSE(again[0].wrote);
}

// The request handed over last, even just before the writer goes (the window closing), is
// written before it has gone.
TEST(KeptMakeoverWriterTest, TheLastRequestIsWrittenBeforeTheWriterGoes) {
    const std::string path = scratchFile();
    {
        eng::LatestFileWriter writer(path, true);
        writer.request([](std::string* bytes) {
            *bytes = "closing";
            return true;
        });
    }
    EXPECT_EQ(readBytes(path), "closing");
}

// Without a thread the request is written within the call.
TEST(KeptMakeoverWriterTest, InlineWritesWithinTheCall) {
    const std::string path = scratchFile();
    eng::LatestFileWriter writer(path, false);
    EXPECT_FALSE(writer.threaded());
    std::thread::id madeOn;
    writer.request([&](std::string* bytes) {
        madeOn = std::this_thread::get_id();
        *bytes = "now";
        return true;
    });
    EXPECT_EQ(madeOn, std::this_thread::get_id());
    EXPECT_EQ(readBytes(path), "now");
}
