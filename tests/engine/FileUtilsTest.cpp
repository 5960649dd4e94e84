#include <cstdlib>
#include <fstream>

#include "EngineTest.h"
#include "engine/FileUtils.h"

using eng::FileUtils;
using enginetest::EngineTest;

TEST(FileUtilsTest, NamesThatLeaveThePackageAreRefused) {
    FileUtils f;
    f.setResourcesDir("/pkg");
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"Play.png", "/pkg/Play.png"},
        {"sub/Play.png", "/pkg/sub/Play.png"},
        {"a..b.png", "/pkg/a..b.png"},
        {"", ""},
        {"../x", ""},
        {"sub/../../x", ""},
        {"..", ""},
        {"/etc/passwd", ""},
        {"sub\\x.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(f.fullPathForFilename(c.name), c.path) << c.name;
}

TEST(FileUtilsTest, WritableFolderIsCreatedAndEndsWithASlash) {
    const std::string base = enginetest::scratchDir("writable");
    FileUtils f;
    ASSERT_TRUE(f.setWritableDir(base + "/a/b"));
    EXPECT_EQ(f.writablePath(), base + "/a/b/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/a/b"));
    ASSERT_TRUE(f.setWritableDir(base + "/a/b/"));
    EXPECT_EQ(f.writablePath(), base + "/a/b/");

    std::ofstream(base + "/file") << "x";
    EXPECT_FALSE(f.setWritableDir(base + "/file")) << "a file is not a folder";
    EXPECT_EQ(f.writablePath(), base + "/file/")
        << "writes go into the folder named, and fail there, never into another one";
    EXPECT_TRUE(f.isFileExist(base + "/file"));
    EXPECT_FALSE(f.isFileExist(base + "/a")) << "a folder is not a file";
}

TEST(FileUtilsTest, DefaultWritableFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(FileUtils::defaultWritableDir(), "/tmp/xdg-test/fangcoif");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(FileUtils::defaultWritableDir(), std::string(home) + "/.local/share/fangcoif");
    }
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(FileUtilsTest, DefaultResourcesAreTheBuildsPackage) {
    EXPECT_EQ(FileUtils::defaultResourcesDir(), FANGCOIF_RESOURCES_DIR);
}
