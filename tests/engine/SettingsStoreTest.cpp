// The settings store on disk: typed round trip, atomic writes, broken files.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineTest.h"
#include "engine/SettingsStore.h"

using eng::SettingsStore;
using enginetest::EngineTest;
namespace fs = std::filesystem;

class SettingsStoreTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = enginetest::scratchDir("store");
        path_ = dir_ + "/settings.json";
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string dir_, path_;
};

TEST_F(SettingsStoreTest, ValuesComeBackWithTheirTypes) {
    SettingsStore store;
    store.open(path_);
    store.setFloat("Scale_Ratio", 0.9f);
    store.setBool("Ad_Gravity_Bottom", true);
    store.setInt("count", -42);
    store.setDouble("precise", 0.1);
    store.setString("name", "cat \"1\"");
    ASSERT_TRUE(store.flush());

    SettingsStore again;
    again.open(path_);
    EXPECT_EQ(again.values().size(), 5u);
    EXPECT_EQ(again.getFloat("Scale_Ratio"), 0.9f) << "float precision survives";
    EXPECT_TRUE(std::holds_alternative<float>(again.values().at("Scale_Ratio")));
    EXPECT_TRUE(again.getBool("Ad_Gravity_Bottom"));
    EXPECT_EQ(again.getInt("count"), -42);
    EXPECT_EQ(again.getDouble("precise"), 0.1);
    EXPECT_EQ(again.getString("name"), "cat \"1\"");
    EXPECT_EQ(again.writes(), 0);
}

TEST_F(SettingsStoreTest, FileIsTheTypedFormat) {
    SettingsStore store;
    store.open(path_);
    store.setFloat("Scale_Ratio", 1.0f);
    ASSERT_TRUE(store.flush());
    const auto doc = nlohmann::json::parse(read(path_));
    EXPECT_EQ(doc["format"], "fangcoif-settings");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["values"]["Scale_Ratio"]["type"], "float");
    EXPECT_EQ(doc["values"]["Scale_Ratio"]["value"], 1.0);
}

TEST_F(SettingsStoreTest, WrongTypeOrMissingKeyGivesTheFallback) {
    SettingsStore store;
    store.setFloat("ratio", 0.5f);
    EXPECT_EQ(store.getInt("ratio", 7), 7);
    EXPECT_EQ(store.getDouble("ratio", 2.0), 2.0);
    EXPECT_FALSE(store.getBool("missing"));
    EXPECT_EQ(store.getString("missing", "x"), "x");
    EXPECT_EQ(store.getFloat("ratio"), 0.5f);
}

TEST_F(SettingsStoreTest, WritesCountSetCalls) {
    SettingsStore store;
    store.open(path_);
    store.setFloat("Scale_Ratio", 1.0f);
    store.setFloat("Scale_Ratio", 1.0f);
    store.setBool("b", true);
    store.flush();
    EXPECT_EQ(store.writes(), 3);
    store.open(path_);
    EXPECT_EQ(store.writes(), 0);
}

TEST_F(SettingsStoreTest, FlushReplacesTheFileAndLeavesNoTemporary) {
    SettingsStore store;
    store.open(path_);
    for (int i = 0; i < 3; ++i) {
        store.setInt("i", i);
        ASSERT_TRUE(store.flush());
    }
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir_)) files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"settings.json"});
    SettingsStore again;
    again.open(path_);
    EXPECT_EQ(again.getInt("i"), 2);
}

TEST_F(SettingsStoreTest, FailedFlushKeepsValuesAndTheOldFile) {
    SettingsStore store;
    store.open(dir_ + "/missing/folder/settings.json");
    store.setInt("i", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("i"), 5);
    SettingsStore none;
    none.setInt("i", 1);
    EXPECT_FALSE(none.flush()) << "a store that was never opened has no file";
}

TEST_F(SettingsStoreTest, BrokenOrForeignFilesAreIgnoredUntilTheNextFlush) {
    const std::string good =
        R"({"format":"fangcoif-settings","version":1,"values":{"Scale_Ratio":{"type":"float","value":0.5}}})";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"garbage", "\x01\x02 not json at all"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"foreign json", R"({"Scale_Ratio": 0.5})"},
        {"other format", R"({"format":"other","version":1,"values":{}})"},
        {"newer version", R"({"format":"fangcoif-settings","version":2,"values":{}})"},
        {"values not an object", R"({"format":"fangcoif-settings","version":1,"values":[]})"},
        {"unknown type",
         R"({"format":"fangcoif-settings","version":1,"values":{"a":{"type":"blob","value":1}}})"},
        {"value of the wrong type",
         R"({"format":"fangcoif-settings","version":1,"values":{"a":{"type":"bool","value":"yes"}}})"},
        {"an array", "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        write(path_, c.text);
        SettingsStore store;
        testing::internal::CaptureStderr();
        store.open(path_);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.values().empty()) << c.what;
        EXPECT_FALSE(warning.empty()) << c.what << ": no warning";
        EXPECT_EQ(read(path_), c.text) << c.what << ": overwritten before a flush";
        store.setBool("Ad_Gravity_Bottom", true);
        ASSERT_TRUE(store.flush()) << c.what;
        SettingsStore again;
        again.open(path_);
        EXPECT_EQ(again.values().size(), 1u) << c.what << ": the flush wrote a good store";
        EXPECT_TRUE(again.getBool("Ad_Gravity_Bottom")) << c.what;
    }
    write(path_, good);
    SettingsStore store;
    store.open(path_);
    EXPECT_EQ(store.getFloat("Scale_Ratio"), 0.5f) << "the good file of the table is accepted";
}
