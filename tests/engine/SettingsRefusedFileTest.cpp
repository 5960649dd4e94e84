// What the settings store does with a file it cannot use as it is: nothing the player had is
// lost. A file that is no store of ours is kept under another name before a new store is
// written; a bad entry costs only itself; a file the game may not read, a link out of the
// folder and a folder that cannot be written are left alone and reported once.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <vector>

#include "EngineTest.h"
#include "engine/SetAside.h"
#include "engine/SettingsStore.h"
#include "tests/support/ReadOnlyFolder.h"

using eng::SettingsStore;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

int linesOf(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A store of ours holding the given entries (JSON text of the "values" object's members).
std::string storeText(const std::string& members) {
    return R"({"format":"fangcoif-settings","version":1,"values":{)" + members + "}}";
}

// Runs f and gives what it wrote on standard error (where the store's lines go).
std::string stderrOf(const std::function<void()>& f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

class SettingsRefusedFileTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = enginetest::scratchDir("store");
    }
    std::string dir_;
};

// Each shape of file the store refuses as a whole. The file is left as it is until the store is
// saved; then it moves to a name of its own beside it and a fresh store takes its place.
TEST_F(SettingsRefusedFileTest, ARefusedFileIsKeptAsideBeforeANewStoreIsWritten) {
    const std::string good = storeText(R"("Scale_Ratio":{"type":"float","value":0.5})");
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        // Whether the file kept aside is the one made (given its path).
        std::function<bool(const std::string& aside)> isTheOriginal;
    };
    auto bytes = [](const std::string& text) {
        return Case{"", [text](const std::string& p) { writeBytes(p, text); },
                    [text](const std::string& a) { return readBytes(a) == text; }};
    };
    auto named = [](const char* what, Case c) {
        c.what = what;
        return c;
    };
    const std::string oversized(SettingsStore::kMaxFileBytes + 1, ' ');
    const Case cases[] = {
        named("bad JSON", bytes("{\"volume\":")),
        named("foreign JSON", bytes("{\"volume\":3}\n")),
        named("another format", bytes(R"({"format":"other","version":1,"values":{}})")),
        named("a newer version",
              bytes(R"({"format":"fangcoif-settings","version":2,"values":{}})")),
        named("over the size limit", bytes(oversized + good)),
        {"100 MB",
         [](const std::string& p) {
             writeBytes(p, "x");
             fs::resize_file(p, 100u << 20);
         },
         [](const std::string& a) { return fs::file_size(a) == (100u << 20); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         [](const std::string& a) { return fs::is_fifo(fs::symlink_status(a)); }},
        {"a folder",
         [](const std::string& p) {
             fs::create_directories(p);
             writeBytes(p + "/inside.txt", "kept");
         },
         [](const std::string& a) { return readBytes(a + "/inside.txt") == "kept"; }},
    };
    const std::regex asideName(R"(settings\.json\.unreadable-[0-9]{8}-[0-9]{6})");
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = dir_ + "/" + std::to_string(index++);
        fs::create_directories(dir);
        const std::string path = dir + "/settings.json";
        c.make(path);

        SettingsStore store;
        const std::string opened = stderrOf([&] { store.open(path); });
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(linesOf(opened), 1) << opened;
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"})
            << "opening moves nothing";
        EXPECT_TRUE(c.isTheOriginal(path)) << "opening changes nothing";

        store.setBool("Ad_Gravity_Bottom", true);
        bool flushed = false;
        const std::string saved = stderrOf([&] { flushed = store.flush(); });
        ASSERT_TRUE(flushed) << saved;
        const std::vector<std::string> names = namesIn(dir);
        ASSERT_EQ(names.size(), 2u) << testing::PrintToString(names);
        EXPECT_EQ(names[0], "settings.json");
        EXPECT_TRUE(std::regex_match(names[1], asideName)) << names[1];
        const std::string aside = dir + "/" + names[1];
        EXPECT_TRUE(c.isTheOriginal(aside)) << "the file kept aside is the whole original";
        EXPECT_NE(saved.find("moved aside to " + aside), std::string::npos) << saved;
        EXPECT_EQ(linesOf(saved), 1) << saved;

        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        SettingsStore again;
        EXPECT_TRUE(stderrOf([&] { again.open(path); }).empty()) << "the new store is good";
        EXPECT_EQ(again.values(), store.values());
    }
}

// Two refused files in a row, and names already taken: an earlier file kept aside is never
// replaced.
TEST_F(SettingsRefusedFileTest, AFileKeptAsideNeverReplacesAnEarlierOne) {
    const std::string path = dir_ + "/settings.json";
    const std::string taken = path + ".unreadable-20261225-014500";
    writeBytes(taken, "first");
    writeBytes(taken + "-2", "second");
    writeBytes(path, "third");
    std::string movedTo;
    ASSERT_TRUE(eng::setAside(path, ".unreadable-20261225-014500", &movedTo));
    EXPECT_EQ(movedTo, taken + "-3");
    EXPECT_EQ(readBytes(taken), "first");
    EXPECT_EQ(readBytes(taken + "-2"), "second");
    EXPECT_EQ(readBytes(taken + "-3"), "third");
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));

    // Through the store, twice within a second or two: both originals stay.
    const std::string dir = dir_ + "/twice";
    fs::create_directories(dir);
    for (const char* text : {"not a store, 1", "not a store, 2"}) {
        writeBytes(dir + "/settings.json", text);
        SettingsStore store;
        stderrOf([&] {
            store.open(dir + "/settings.json");
            store.setInt("i", 1);
            EXPECT_TRUE(store.flush());
        });
    }
    std::vector<std::string> kept;
    for (const std::string& name : namesIn(dir))
        if (name != "settings.json") kept.push_back(readBytes(dir + "/" + name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"not a store, 1", "not a store, 2"}));
}

// A store of ours with one entry it cannot read keeps every other entry; the line names the
// entry dropped, and the file is not set aside.
TEST_F(SettingsRefusedFileTest, OneBadEntryDropsOnlyItself) {
    const std::string goodEntries =
        R"("isAdColonyAdAvailable":{"type":"bool","value":true},)"
        R"("Scale_Ratio":{"type":"float","value":0.5},"name":{"type":"string","value":"Kitty"})";
    struct Case {
        const char* what;
        std::string key;  // as JSON text
        std::string entry;
        std::string named;  // how the line names the key
    } cases[] = {
        {"an int that is not whole", R"("Other")", R"({"type":"int","value":1.5})", R"("Other")"},
        {"an unknown type", R"("Other")", R"({"type":"blob","value":1})", R"("Other")"},
        {"a bool given as text", R"("Other")", R"({"type":"bool","value":"yes"})", R"("Other")"},
        {"no value", R"("Other")", R"({"type":"int"})", R"("Other")"},
        {"not an object", R"("Other")", "7", R"("Other")"},
        {"an int past 32 bits", R"("Other")", R"({"type":"int","value":3000000000})", R"("Other")"},
        {"a float past the float range", R"("Other")", R"({"type":"float","value":1e300})",
         R"("Other")"},
        {"a key with a line break", R"("Oth\ner")", R"({"type":"int","value":1.5})",
         R"("Oth\ner")"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = dir_ + "/" + std::to_string(index++);
        fs::create_directories(dir);
        const std::string path = dir + "/settings.json";
        writeBytes(path, storeText(goodEntries + "," + c.key + ":" + c.entry));

        SettingsStore store;
        const std::string opened = stderrOf([&] { store.open(path); });
        EXPECT_EQ(store.values().size(), 3u);
        EXPECT_TRUE(store.getBool("isAdColonyAdAvailable"));
        EXPECT_EQ(store.getFloat("Scale_Ratio"), 0.5f);
        EXPECT_EQ(store.getString("name"), "Kitty");
        EXPECT_EQ(linesOf(opened), 1) << opened;
        EXPECT_NE(opened.find("entry " + c.named), std::string::npos) << opened;

        ASSERT_TRUE(store.flush());
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"});
        SettingsStore again;
        EXPECT_TRUE(stderrOf([&] { again.open(path); }).empty());
        EXPECT_EQ(again.values(), store.values());
    }
}

// A link is written through (its target replaced, the link kept) only when it leads to a file
// inside the store's folder; any other link is left as it is and the store stays in memory.
TEST_F(SettingsRefusedFileTest, ALinkIsWrittenThroughOnlyInsideTheFolder) {
    const std::string stored = storeText(R"("isAdColonyAdAvailable":{"type":"bool","value":true})");
    struct Case {
        const char* what;
        // Makes what the link leads to (dir: the store's folder, out: a folder beside it) and
        // gives the link's text.
        std::function<std::string(const std::string& dir, const std::string& out)> make;
        bool inside;
    };
    auto storeAt = [stored](const std::string& file) {
        fs::create_directories(fs::path(file).parent_path());
        writeBytes(file, stored);
    };
    const Case cases[] = {
        {"absolute, into a subfolder",
         [&](const std::string& dir, const std::string&) {
             storeAt(dir + "/profiles/alice.json");
             return dir + "/profiles/alice.json";
         },
         true},
        {"relative",
         [&](const std::string& dir, const std::string&) {
             storeAt(dir + "/alice.json");
             return std::string("alice.json");
         },
         true},
        {"through a link inside",
         [&](const std::string& dir, const std::string&) {
             storeAt(dir + "/real/alice.json");
             fs::create_directory_symlink(dir + "/real", dir + "/profiles");
             return std::string("profiles/alice.json");
         },
         true},
        {"to a file outside",
         [&](const std::string&, const std::string& out) {
             storeAt(out + "/settings.json");
             return out + "/settings.json";
         },
         false},
        {"out by ..",
         [&](const std::string&, const std::string& out) {
             storeAt(out + "/settings.json");
             return "../" + fs::path(out).filename().string() + "/settings.json";
         },
         false},
        {"to a link inside that leads outside",
         [&](const std::string& dir, const std::string& out) {
             storeAt(out + "/settings.json");
             fs::create_symlink(out + "/settings.json", dir + "/hop.json");
             return std::string("hop.json");
         },
         false},
        {"to an endless device",
         [&](const std::string&, const std::string&) { return std::string("/dev/zero"); }, false},
        {"to nothing",
         [&](const std::string& dir, const std::string&) { return dir + "/missing.json"; }, false},
        {"to itself", [&](const std::string&, const std::string&) { return "settings.json"; },
         false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string base = dir_ + "/" + std::to_string(index++);
        const std::string dir = base + "/writable", out = base + "/elsewhere";
        fs::create_directories(dir);
        fs::create_directories(out);
        const std::string path = dir + "/settings.json";
        const std::string linkText = c.make(dir, out);
        fs::create_symlink(linkText, path);
        // What the link leads to before the store touches it (a file or a device, or nothing).
        std::error_code ec;
        const fs::path target = fs::canonical(path, ec);
        const bool leadsToAFile = !ec && fs::is_regular_file(target);
        const std::string before = leadsToAFile ? readBytes(target) : std::string();

        SettingsStore store;
        bool flushed = false;
        const std::string said = stderrOf([&] {
            store.open(path);
            store.setBool("Ad_Gravity_Bottom", true);
            flushed = store.flush();
            store.setInt("more", 1);
            store.flush();
        });
        ASSERT_TRUE(fs::is_symlink(path)) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(path), linkText) << "and leads where it did";
        if (c.inside) {
            EXPECT_TRUE(flushed) << said;
            EXPECT_TRUE(said.empty()) << said;
            EXPECT_TRUE(store.getBool("isAdColonyAdAvailable")) << "read through the link";
            SettingsStore again;
            again.open(target);
            EXPECT_EQ(again.values(), store.values()) << "written through the link";
        } else {
            EXPECT_FALSE(flushed);
            EXPECT_EQ(linesOf(said), 1) << said;
            EXPECT_NE(said.find("settings are kept in memory"), std::string::npos) << said;
            EXPECT_FALSE(store.has("isAdColonyAdAvailable")) << "nothing is taken from outside";
            EXPECT_TRUE(store.getBool("Ad_Gravity_Bottom")) << "the values live in memory";
            if (leadsToAFile) {
                EXPECT_EQ(readBytes(target), before) << "what the link leads to is untouched";
            }
        }
        for (const std::string& name : namesIn(dir))
            EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
    }
}

// A link inside the folder to a file that is no store: what is set aside is that file, beside
// itself, and the link then leads to the new store.
TEST_F(SettingsRefusedFileTest, ALinkToARefusedFileSetsTheTargetAside) {
    fs::create_directories(dir_ + "/profiles");
    writeBytes(dir_ + "/profiles/alice.json", "{\"volume\":3}");
    fs::create_symlink("profiles/alice.json", dir_ + "/settings.json");
    SettingsStore store;
    stderrOf([&] {
        store.open(dir_ + "/settings.json");
        store.setInt("i", 7);
        EXPECT_TRUE(store.flush());
    });
    EXPECT_TRUE(fs::is_symlink(dir_ + "/settings.json"));
    const std::vector<std::string> names = namesIn(dir_ + "/profiles");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "alice.json");
    EXPECT_EQ(readBytes(dir_ + "/profiles/" + names[1]), "{\"volume\":3}");
    SettingsStore again;
    again.open(dir_ + "/settings.json");
    EXPECT_EQ(again.getInt("i"), 7);
}

// A folder that cannot be written fails every flush, but says so once, until a flush works.
TEST_F(SettingsRefusedFileTest, AFolderThatCannotBeWrittenIsReportedOnce) {
    testsupport::ReadOnlyFolder folder(dir_ + "/ro");
    const std::string path = dir_ + "/ro/settings.json";
    SettingsStore store;
    store.open(path);
    ASSERT_TRUE(folder.lock());
    store.setBool("Ad_Gravity_Bottom", true);
    bool flushed = true;
    std::string said = stderrOf([&] { flushed = store.flush(); });
    EXPECT_FALSE(flushed);
    EXPECT_EQ(linesOf(said), 1) << said;
    EXPECT_NE(said.find("cannot be written: " + std::string(folder.error())), std::string::npos)
        << said;
    for (int i = 0; i < 3; ++i) {
        store.setInt("i", i);
        said = stderrOf([&] { flushed = store.flush(); });
        EXPECT_FALSE(flushed) << "every failing flush says it failed";
        EXPECT_TRUE(said.empty()) << said;
    }
    EXPECT_EQ(store.getInt("i"), 2);

    ASSERT_TRUE(folder.unlock());
    EXPECT_TRUE(stderrOf([&] { EXPECT_TRUE(store.flush()); }).empty());
    ASSERT_TRUE(folder.lock());
    store.setInt("i", 9);
    said = stderrOf([&] { EXPECT_FALSE(store.flush()); });
    EXPECT_EQ(linesOf(said), 1) << "a new failure after a good flush is said again: " << said;
    ASSERT_TRUE(folder.unlock());
}

// A refused file that cannot be moved aside is not written over: the store stays in memory.
TEST_F(SettingsRefusedFileTest, ARefusedFileThatCannotBeMovedAsideIsLeftAlone) {
    testsupport::ReadOnlyFolder folder(dir_ + "/ro");
    const std::string path = dir_ + "/ro/settings.json";
    writeBytes(path, "{\"volume\":3}");
    ASSERT_TRUE(folder.lock());
    SettingsStore store;
    stderrOf([&] { store.open(path); });
    store.setBool("Ad_Gravity_Bottom", true);
    bool flushed = true;
    std::string said = stderrOf([&] { flushed = store.flush(); });
    EXPECT_FALSE(flushed);
    EXPECT_EQ(linesOf(said), 1) << said;
    EXPECT_NE(said.find("cannot be moved aside"), std::string::npos) << said;
    EXPECT_NE(said.find(folder.error()), std::string::npos) << said;
    EXPECT_NE(said.find("settings are kept in memory"), std::string::npos) << said;
    ASSERT_TRUE(folder.unlock());
    said = stderrOf([&] { flushed = store.flush(); });
    EXPECT_FALSE(flushed) << "the store stays in memory even once the folder can be written";
    EXPECT_TRUE(said.empty()) << said;
    EXPECT_EQ(readBytes(path), "{\"volume\":3}");
    EXPECT_EQ(namesIn(dir_ + "/ro"), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(store.getBool("Ad_Gravity_Bottom"));
}

}  // namespace
