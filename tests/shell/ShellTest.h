#pragma once
// Shared set-up of the shell scenes' tests: a fresh launch of the game in this process with its
// own writable folder, and small readers of the state dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "makeover/CharacterTable.h"
#include "tools/Driver.h"

namespace shell_test {

using nlohmann::json;

// A folder of its own for the running test (emptied first); suffix tells relaunches apart.
inline std::string freshFolder(const std::string& suffix = "") {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix;
    for (char& c : name)
        if (c == '/') c = '_';
    std::filesystem::path dir = std::filesystem::path(FANGCOIF_TEST_TMP) / "shell" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline std::unique_ptr<Driver> launch(const std::string& writable) {
    DriverOptions options;
    options.resourcesDir = FANGCOIF_RESOURCES_DIR;
    options.writableDir = writable;
    return std::make_unique<Driver>(options);
}

// The number of every row of the character table, for the tests that run once per character.
inline std::vector<int> characterNumbers() {
    std::vector<int> numbers;
    for (const CharacterDef& character : characterTable()) numbers.push_back(character.number);
    return numbers;
}
inline std::string characterTestName(const testing::TestParamInfo<int>& info) {
    return "character" + std::to_string(info.param);
}

// The node of that name in a dump, or null.
inline const json* findNode(const json& state, const std::string& name) {
    for (const json& n : state["nodes"])
        if (n["name"] == name) return &n;
    return nullptr;
}

// How often the exact debug line was written (tag "" unless given).
inline int countLog(const json& state, const std::string& text, const std::string& tag = "") {
    int count = 0;
    for (const json& line : state["log"])
        if (line["text"] == text && line["tag"] == tag) ++count;
    return count;
}

// Index of the first debug line starting with prefix, -1 when there is none.
inline int findLog(const json& state, const std::string& prefix, size_t from = 0) {
    const json& log = state["log"];
    for (size_t i = from; i < log.size(); ++i)
        if (log[i]["text"].get<std::string>().rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
}

// The platform methods called so far, in order.
inline std::vector<std::string> platformMethods(const json& state) {
    std::vector<std::string> methods;
    for (const json& call : state["platform"]) methods.push_back(call["method"]);
    return methods;
}

inline int countCalls(const json& state, const std::string& method) {
    int count = 0;
    for (const json& call : state["platform"])
        if (call["method"] == method) ++count;
    return count;
}

inline bool resourcesPresent(const std::vector<std::string>& pictures) {
    for (const std::string& p : pictures)
        if (!std::filesystem::exists(std::filesystem::path(FANGCOIF_RESOURCES_DIR) / p))
            return false;
    return true;
}

class ShellTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = freshFolder();
        driver_ = launch(folder_);
    }
    void TearDown() override { driver_.reset(); }

    // Runs script lines; a line the driver refuses fails the test.
    void run(const std::string& script) {
        std::istringstream in(script);
        std::string error;
        ASSERT_TRUE(driver_->runScript(in, &error)) << error << "\nin:\n" << script;
    }
    // A new launch on the folder; the old run ends first, as a process would.
    void relaunch(const std::string& folder) {
        driver_.reset();
        driver_ = launch(folder);
    }
    json state() const { return driver_->state(); }
    // What the running make-over carries from scene to scene.
    MakeoverSession& session() { return driver_->app().session(); }
    // Opens a scene the way another scene's button would.
    void goToScene(SceneKind kind, int character = 1) {
        driver_->app().router().goToScene(kind, character);
    }
    std::string scene() const { return state()["scene"]; }

    // A node of the running scene; fails the test when it is missing.
    json node(const std::string& name) const {
        json s = state();
        const json* n = findNode(s, name);
        EXPECT_NE(n, nullptr) << "no node " << name << " in scene " << s["scene"];
        return n ? *n : json::object();
    }
    // The "tap X Y" line on the anchor point of a node (layer space is the window space while
    // the view is not shrunk).
    std::string tapOn(const std::string& name) const {
        json n = node(name);
        std::ostringstream line;
        line << "tap " << n["world"][0].get<double>() << " " << n["world"][1].get<double>() << "\n";
        return line.str();
    }
    void goHome() {
        run(tapOn("Play_Sprite") + "frames 1\n");
        ASSERT_EQ(scene(), "HelloWorld");
    }
    void goSelection() {
        goHome();
        run(tapOn("Start_Button") + "frames 1\n");
        ASSERT_EQ(scene(), "LevelScreen");
    }

    std::string folder_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace shell_test
