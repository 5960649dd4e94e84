// A process killed at any moment of a flush never leaves a broken store: the next launch reads
// either the store before that flush or the one after it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "EngineTest.h"
#include "engine/SettingsStore.h"

namespace {

// A value that tells at once whether it was written whole: generation n repeated.
std::string payload(int generation) {
    return std::string(64 * 1024, static_cast<char>('a' + generation % 26));
}

// The child: flushes generation after generation, from the one after what it found, until it
// is killed.
[[noreturn]] void flushForever(const std::string& path) {
    eng::SettingsStore store;
    store.open(path);
    for (int generation = store.getInt("generation", 0) + 1;; ++generation) {
        store.setInt("generation", generation);
        store.setString("payload", payload(generation));
        store.setFloat("Scale_Ratio", 0.5f + static_cast<float>(generation % 50) / 100.0f);
        store.flush();
    }
}

}  // namespace

TEST(SettingsKillTest, AKilledFlushLeavesTheOldStoreOrTheNewOne) {
    const std::string path = enginetest::scratchDir("kill") + "/settings.json";
    std::mt19937 rng(20261224);
    int last = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) flushForever(path);
        // Kill only once the writer is at work (it has flushed since the last round), at a
        // random moment of the flushes that follow.
        int seen = last;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (seen <= last && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            eng::SettingsStore peek;
            peek.open(path);
            seen = peek.getInt("generation", 0);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;
        ASSERT_GT(seen, last) << "the writer flushed nothing in round " << round;

        eng::SettingsStore next;
        next.open(path);
        const int generation = next.getInt("generation", 0);
        SCOPED_TRACE(testing::Message() << "round " << round << ", generation " << generation);
        // The launch after the kill finds a whole store, and none older than one already seen.
        EXPECT_GE(generation, seen);
        EXPECT_EQ(next.getString("payload"), payload(generation));
        EXPECT_EQ(next.getFloat("Scale_Ratio"),
                  0.5f + static_cast<float>(generation % 50) / 100.0f);
        last = generation;
    }
}
