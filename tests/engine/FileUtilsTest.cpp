/*
 * Checks how package names become paths, how the writable folder is chosen, made and reported,
 * where the package is looked for, and what happens when pictures or the whole package are
 * missing. The path tests use a FileUtils of their own or its static functions. The last two need
 * the EngineTest fixture, since they load pictures through the texture cache of the shared
 * director. What is said to the user is read by capturing stderr around the calls under test.
 * Tests that change the environment, a folder's permissions or mounts put them back themselves,
 * because that state outlives the test body.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "EngineTest.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "tests/support/FullFolder.h"

using eng::FileUtils;
using enginetest::EngineTest;

// An empty path is the refusal. Nothing here creates /pkg, so the results are compared purely as
// text. Two dots count only as a whole path part: "a..b.png" passes, while "sub/../../x" is
// refused because it climbs above the package.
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
    // Neither a nor b exists yet, so one call has to make both levels.
    ASSERT_TRUE(f.setWritableDir(base + "/a/b"));
    EXPECT_EQ(f.writablePath(), base + "/a/b/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/a/b"));
    // The second call names an existing folder and already ends in a slash, which must not be
    // doubled.
    ASSERT_TRUE(f.setWritableDir(base + "/a/b/"));
    EXPECT_EQ(f.writablePath(), base + "/a/b/");

    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the next line uses its name.
    std::ofstream(base + "/file") << "x";
    EXPECT_FALSE(f.setWritableDir(base + "/file")) << "a file is not a folder";
    EXPECT_EQ(f.writablePath(), base + "/file/")
        << "writes go into the folder named, and fail there, never into another one";
    EXPECT_TRUE(f.isFileExist(base + "/file"));
    EXPECT_FALSE(f.isFileExist(base + "/a")) << "a folder is not a file";
    ASSERT_EQ(mkfifo((base + "/pipe").c_str(), 0644), 0);
    EXPECT_FALSE(f.isFileExist(base + "/pipe")) << "a FIFO would block whoever opens it";
    std::filesystem::create_symlink(base + "/file", base + "/link");
    EXPECT_TRUE(f.isFileExist(base + "/link")) << "a link to a file names that file";
}

TEST(FileUtilsTest, DefaultWritableFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv and unsetenv may invalidate the pointer from getenv.
    // Afterwards old only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(FileUtils::defaultWritableDir(), "/tmp/xdg-test/fangcoif");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(FileUtils::defaultWritableDir(), std::string(home) + "/.local/share/fangcoif");
    }
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(FileUtilsTest, DefaultResourcesAreTheBuildsPackage) {
    EXPECT_EQ(FileUtils::defaultResourcesDir(), FANGCOIF_RESOURCES_DIR);
}

// The same program finds its package under any install prefix and in the build tree.
TEST(FileUtilsTest, ThePackageIsLookedForBesideTheProgram) {
    struct Case {
        const char* programDir;
        const char* installed;
        const char* buildTree;
    } cases[] = {
        {"/usr/bin", "/usr/share/fangcoif", "/usr/resources"},
        {"/usr/local/bin/", "/usr/local/share/fangcoif", "/usr/local/resources"},
        {"/tmp/unpacked/usr/bin", "/tmp/unpacked/usr/share/fangcoif",
         "/tmp/unpacked/usr/resources"},
        {"/src/build/tools", "/src/build/share/fangcoif", "/src/build/resources"},
    };
    for (const Case& c : cases) {
        // Both folders are found from the parent of the program's folder: /usr/local/bin/ gives
        // /usr/local, then share/fangcoif or resources below it. The closing slash must not count
        // as a further level. The order matters too, with the installed package first and the
        // build tree second.
        const std::vector<std::string> dirs = FileUtils::resourcesDirsBeside(c.programDir);
        ASSERT_GE(dirs.size(), 2u);
        EXPECT_EQ(dirs[0], c.installed) << c.programDir;
        EXPECT_EQ(dirs[1], c.buildTree) << c.programDir;
    }
}

// A folder that cannot be made names the real cause, not the one of a later check.
TEST(FileUtilsTest, AWritableFolderThatCannotBeMadeNamesTheRealCause) {
    const std::string base = enginetest::scratchDir("read-only");
    const std::string parent = base + "/parent";
    std::filesystem::create_directories(parent);
    std::string cause;
    bool readOnlyMount = false;
    // Permission bits do not stop root, so each kind of user needs another way to make the folder
    // creation fail, and each way has its own error text.
    if (geteuid() == 0) {
        // Root writes into any folder; a read-only file system stops it.
        readOnlyMount = ::mount("tmpfs", parent.c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0;
        if (!readOnlyMount) GTEST_SKIP() << "cannot mount a read-only file system here";
        cause = "Read-only file system";
    } else {
        // Without the owner's write bit no entry can be made in parent, while it can still be
        // listed and entered.
        std::filesystem::permissions(
            parent, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cause = "Permission denied";
    }
    FileUtils f;
    testing::internal::CaptureStderr();
    const bool usable = f.setWritableDir(parent + "/fangcoif");
    const std::string said = testing::internal::GetCapturedStderr();
    // The mount goes first: while it covers parent, the permission change below would reach the
    // read-only file system and throw. Both are undone before the checks, so a failed check leaves
    // nothing behind.
    if (readOnlyMount) ::umount2(parent.c_str(), MNT_DETACH);
    std::filesystem::permissions(parent, std::filesystem::perms::owner_all);
    EXPECT_FALSE(usable);
    EXPECT_NE(said.find(cause), std::string::npos) << said;
    // This is the error a later look at the never created folder would give, and it would hide the
    // real cause.
    EXPECT_EQ(said.find("No such file or directory"), std::string::npos) << said;
    EXPECT_EQ(f.writablePath(), parent + "/fangcoif/");
}

// A picture the package lacks keeps the size the package's manifest gives it, so its touch
// area stays; an unlisted one is a small square.
TEST_F(EngineTest, AMissingPictureHasTheSizeTheManifestGivesIt) {
    std::ofstream(pictureDir() + "/manifest.json") << R"({"files": [
        {"name": "lost.png", "kind": "picture", "width": 230, "height": 110},
        {"name": "huge.png", "kind": "picture", "width": 100000, "height": 100000},
        {"name": "tap.wav", "kind": "sound", "seconds": 0.2}]})";
    eng::Director& d = eng::Director::instance();
    // SetUp named this folder before it held a manifest, so it is named again now that the file is
    // written.
    d.fileUtils().setResourcesDir(pictureDir());
    testing::internal::CaptureStderr();
    struct Case {
        const char* name;
        eng::Size size;
    } cases[] = {
        {"lost.png", {230, 110}},
        {"huge.png", {2, 2}},  // a lying manifest does not make a giant placeholder
        {"unlisted.png", {2, 2}},
        {"button.png", {100, 60}},
    };
    for (const Case& c : cases) {
        // Even a picture that cannot be loaded gives a texture, never null. button.png is absent
        // from the manifest, but its file exists and gives the size.
        auto texture = d.textureCache().addImage(c.name);
        ASSERT_TRUE(texture) << c.name;
        EXPECT_EQ(texture->size(), c.size) << c.name;
    }
    testing::internal::GetCapturedStderr();
}

// A missing or empty package is said once, not once for every picture.
TEST_F(EngineTest, AMissingPackageIsSaidOnce) {
    const std::string empty = enginetest::scratchDir("empty-package");
    // The first folder exists without any files, the second does not exist at all; both must lead
    // to the same message.
    for (const std::string& dir : {empty, empty + "/missing"}) {
        SCOPED_TRACE(dir);
        eng::Director& d = eng::Director::instance();
        // Without this the second round could be answered from the cache, with no new look at the
        // package.
        d.textureCache().removeAllTextures();
        testing::internal::CaptureStderr();
        d.fileUtils().setResourcesDir(dir);
        for (const char* name : {"a.png", "b.png", "c.png"}) d.textureCache().addImage(name);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("missing or empty"), std::string::npos) << said;
        EXPECT_EQ(said.find("cannot load picture"), std::string::npos) << said;
    }
}
