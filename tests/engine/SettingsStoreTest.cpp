// The settings store on disk: typed round trip, atomic writes, broken files.
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "EngineTest.h"
#include "engine/SettingsStore.h"

using eng::SettingsStore;
using enginetest::EngineTest;
namespace fs = std::filesystem;

// Checks a typed key-value store against real files: what is set and flushed must come back equal,
// and a file the store cannot use must neither supply values nor hold it up. A typical test points
// a store at path_ inside a scratch folder, sets values in memory and calls flush to put them on
// disk. It then opens a second store on the same path, so the comparison goes through the file and
// not through the first store's memory. Standard error is captured where a warning, or its
// absence, is part of the result.
class SettingsStoreTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = enginetest::scratchDir("store");
        path_ = dir_ + "/settings.json";
    }
    // Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened
    // gives an empty string, the same as an empty file.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces any earlier content; the temporary stream closes at the end of the statement, so
    // the bytes are in the file before a store opens it.
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string dir_, path_;
};

TEST_F(SettingsStoreTest, ValuesComeBackWithTheirTypes) {
    SettingsStore store;
    store.open(path_);
    // Neither 0.9f nor the 0.1 below is exact in binary, so the text in the file needs enough
    // digits to give back the same bits.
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
    // Parsed without SettingsStore, so a mistake shared by its writer and its reader would still
    // show.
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
    // Types must match exactly: the stored float 0.5 is not widened, so the fallback 2.0 comes
    // back.
    EXPECT_EQ(store.getDouble("ratio", 2.0), 2.0);
    EXPECT_FALSE(store.getBool("missing"));
    EXPECT_EQ(store.getString("missing", "x"), "x");
    EXPECT_EQ(store.getFloat("ratio"), 0.5f);
}

TEST_F(SettingsStoreTest, WritesCountSetCalls) {
    SettingsStore store;
    store.open(path_);
    store.setFloat("Scale_Ratio", 1.0f);
    // Setting an equal value again counts too: two floats and one bool make 3. The flush leaves
    // the count, the next open resets it.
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

// The game flushes at every launch what the file already holds: that leaves the file (and the
// disk) alone, but never trusts a memory of the file that is no longer true.
TEST_F(SettingsStoreTest, AFlushWithNothingNewLeavesTheFileAlone) {
    // A write puts a new file in the old one's place, so a changed inode number tells of a write
    // even when the bytes are equal. 0 stands for no file.
    auto inode = [&] {
        struct stat st {};
        return stat(path_.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    {
        SettingsStore store;
        store.open(path_);
        store.setBool("Ad_Gravity_Bottom", true);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store;
    store.open(path_);
    const ino_t first = inode();
    store.setBool("Ad_Gravity_Bottom", true);  // the value it had
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(inode(), first) << "an unchanged store was written again";

    store.setBool("Ad_Gravity_Bottom", false);
    ASSERT_TRUE(store.flush());
    EXPECT_NE(inode(), first) << "a changed value was not written";
    EXPECT_NE(read(path_).find("false"), std::string::npos);

    // Each case alters the file without the store's knowledge while its values stay the same. A
    // flush that asked just whether a value had changed would skip the write, so it has to check
    // the file itself.
    struct Case {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"file removed", [&] { fs::remove(path_); }},
        {"file changed by hand", [&] { write(path_, "{}"); }},
        {"file cut short", [&] { fs::resize_file(path_, 10); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store.flush());
        c.spoil();
        ASSERT_TRUE(store.flush()) << c.name;
        SettingsStore again;
        again.open(path_);
        EXPECT_TRUE(again.has("Ad_Gravity_Bottom")) << c.name << ": the flush did not restore it";
        // The stored value is false and the fallback true, so a lost entry cannot pass for a
        // restored one.
        EXPECT_FALSE(again.getBool("Ad_Gravity_Bottom", true)) << c.name;
    }
}

TEST_F(SettingsStoreTest, FailedFlushKeepsValuesAndTheOldFile) {
    SettingsStore store;
    // Neither open nor flush makes the missing folders, so there is nowhere to write; the value
    // set stays in memory.
    store.open(dir_ + "/missing/folder/settings.json");
    store.setInt("i", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("i"), 5);
    SettingsStore none;
    none.setInt("i", 1);
    EXPECT_FALSE(none.flush()) << "a store that was never opened has no file";
}

// A page saves its storage after a flush: only a flush that wrote the file asks for that, and
// the request sees the new file already in place.
TEST_F(SettingsStoreTest, AfterFlushRunsOnlyForWrittenFiles) {
    SettingsStore store;
    std::vector<std::string> seen;
    // Reads the file at the moment the hook runs, so a call made too early would record an empty
    // text. It is set before open, which keeps it.
    store.setAfterFlush([&] { seen.push_back(read(path_)); });
    store.open(path_);
    store.setInt("i", 3);
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"i\""), std::string::npos) << "the hook ran after the write";

    store.open(dir_ + "/missing/folder/settings.json");
    store.setInt("i", 4);
    EXPECT_FALSE(store.flush());
    store.openInMemory();
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(seen.size(), 1u) << "failed and in-memory flushes save nothing";
}

TEST_F(SettingsStoreTest, BrokenOrForeignFilesAreIgnoredUntilTheNextFlush) {
    // Serves three ways: cut in half, padded past the size limit, and written whole at the end to
    // show that the format itself is accepted.
    const std::string good =
        R"({"format":"fangcoif-settings","version":1,"values":{"Scale_Ratio":{"type":"float","value":0.5}}})";
    // Some texts are refused whole, others lose their single bad entry; both end with no values,
    // so the checks are the same. The numbers lie outside their types: 3000000000 is above the int
    // limit 2147483647, 1e300 above the float limit of about 3.4e38, 1e400 above the double limit
    // of about 1.8e308. The padding of the last case is whitespace, which JSON allows, so its size
    // is what gets it refused.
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
        {"format of the wrong type", R"({"format":5,"version":1,"values":{}})"},
        {"version of the wrong type",
         R"({"format":"fangcoif-settings","version":"1","values":{}})"},
        {"entry not an object", R"({"format":"fangcoif-settings","version":1,"values":{"a":7}})"},
        {"type of the wrong type",
         R"({"format":"fangcoif-settings","version":1,"values":{"a":{"type":3,"value":1}}})"},
        {"int past 32 bits",
         R"({"format":"fangcoif-settings","version":1,"values":{"a":{"type":"int","value":3000000000}}})"},
        {"int past 64 bits",
         R"({"format":"fangcoif-settings","version":1,"values":{"a":{"type":"int","value":123456789012345678901234}}})"},
        {"negative int past 32 bits",
         R"({"format":"fangcoif-settings","version":1,"values":{"a":{"type":"int","value":-3000000000}}})"},
        {"float past the float range",
         R"({"format":"fangcoif-settings","version":1,"values":{"a":{"type":"float","value":1e300}}})"},
        {"double past the double range",
         R"({"format":"fangcoif-settings","version":1,"values":{"a":{"type":"double","value":1e400}}})"},
        {"larger than a store can be", std::string(SettingsStore::kMaxFileBytes + 1, ' ') + good},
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

// Files that are no regular file are never read: opening one must not wait for a writer or
// read a device for ever.
TEST_F(SettingsStoreTest, NonRegularFilesAreIgnoredWithoutWaiting) {
    // A mistake here would show as a test that hangs rather than a failed check, since a plain
    // open of a FIFO for reading blocks. The said field is the part of the warning that gives the
    // reason.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* said;
    } cases[] = {
        {"FIFO without a writer",
         [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"folder", [](const std::string& p) { fs::create_directories(p + "/inside"); },
         "not a regular file"},
        // A link out of the store's folder is not even opened.
        {"link to an endless device",
         [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "link out of the writable folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, be it a FIFO or a folder with content; for a link this
        // would remove the link itself, not what it leads to.
        fs::remove_all(path_);
        c.make(path_);
        SettingsStore store;
        testing::internal::CaptureStderr();
        store.open(path_);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.values().empty());
        EXPECT_NE(warning.find(c.said), std::string::npos) << warning;
    }
}

// Whatever is set comes back from the file as it was, or is refused when it is set.
TEST_F(SettingsStoreTest, ValuesTheFileCannotHoldAreRefusedWhenSet) {
    const float overflow = static_cast<float>(std::stod("1e300"));  // inf, as a game would get
    struct Case {
        const char* what;
        std::function<bool(SettingsStore&)> set;
    } cases[] = {
        {"float overflow", [&](SettingsStore& st) { return st.setFloat("Scale_Ratio", overflow); }},
        {"float NaN", [](SettingsStore& st) { return st.setFloat("Scale_Ratio", std::nanf("")); }},
        {"double infinity",
         [](SettingsStore& st) {
             return st.setDouble("d", -std::numeric_limits<double>::infinity());
         }},
        {"double NaN", [](SettingsStore& st) { return st.setDouble("d", std::nan("")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore store;
        store.open(path_);
        // Gives the float cases an old value to keep and makes the one write counted below.
        ASSERT_TRUE(store.setFloat("Scale_Ratio", 0.9f));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.set(store));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be stored"),
                  std::string::npos);
        EXPECT_EQ(store.getFloat("Scale_Ratio"), 0.9f) << "the old value stays";
        EXPECT_EQ(store.writes(), 1) << "a refused value is no write";
        ASSERT_TRUE(store.flush());
        SettingsStore again;
        again.open(path_);
        // NaN is unequal to itself, so a NaN let into the store would fail this comparison.
        EXPECT_EQ(again.values(), store.values()) << "the store round-trips";
    }
    SettingsStore store;
    store.open(path_);
    EXPECT_TRUE(store.setInt("big", std::numeric_limits<int>::max()));
    EXPECT_TRUE(store.setInt("small", std::numeric_limits<int>::min()));
    EXPECT_TRUE(store.setFloat("largest", std::numeric_limits<float>::max()));
    // The smallest positive double, about 4.9e-324, which text with a fixed number of decimals
    // would turn into 0.
    EXPECT_TRUE(store.setDouble("tiny", std::numeric_limits<double>::denorm_min()));
    ASSERT_TRUE(store.flush());
    SettingsStore again;
    again.open(path_);
    EXPECT_EQ(again.values(), store.values()) << "the extremes JSON holds round-trip";
}

// Text that is not UTF-8 cannot go into JSON: it is mended when set, so a flush never throws.
TEST_F(SettingsStoreTest, TextThatIsNotUtf8IsMendedWhenSet) {
    SettingsStore store;
    store.open(path_);
    // The byte FF cannot occur in UTF-8, and C3 opens a two-byte sequence that 28, an opening
    // bracket, does not continue. Each bad byte becomes U+FFFD, the bytes EF BF BD, while the
    // bracket stays. Keys are mended like values, so the entry is found under the mended key.
    EXPECT_TRUE(store.setString("name\xff", std::string("cat\xc3\x28", 5)));
    ASSERT_TRUE(store.flush());
    SettingsStore again;
    again.open(path_);
    EXPECT_EQ(again.getString("name\xEF\xBF\xBD"), "cat\xEF\xBF\xBD(");
}

TEST_F(SettingsStoreTest, AStoreInMemoryWritesNothing) {
    SettingsStore store;
    store.openInMemory();
    store.setBool("Ad_Gravity_Bottom", true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush()) << "nothing was written, so the flush is no success";
    EXPECT_TRUE(testing::internal::GetCapturedStderr().empty()) << "and it does not say so again";
    EXPECT_TRUE(store.getBool("Ad_Gravity_Bottom"));
    // A file under any name would fail this, a leftover temporary one included.
    EXPECT_TRUE(fs::is_empty(dir_));
}
