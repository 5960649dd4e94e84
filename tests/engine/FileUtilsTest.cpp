/*
 * Checks how FileUtils turns names into paths and chooses the data and package folders, and what
 * the texture cache gives for pictures the package lacks. The default data folder depends on the
 * environment and the user, so most of its cases are asked in a forked child, which returns the
 * folder through a pipe and its messages through a file. The path tests use a FileUtils of their
 * own, while the picture tests go through the shared Director that EngineTest resets. Run as root,
 * the program covers more: other users' folders, and a read-only mount where an ordinary user
 * relies on permissions.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "EngineTest.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "tests/support/FullFolder.h"

using eng::FileUtils;
using enginetest::EngineTest;

TEST(FileUtilsTest, NamesThatLeaveThePackageAreRefused) {
    FileUtils f;
    f.setResourcesDir("/pkg");
    struct Case {
        const char* name;
        // "" stands for a refused name. Two dots count only as a whole path component: "a..b.png"
        // is an ordinary name, while "sub/../../x" goes down one folder and up two, ending outside
        // /pkg.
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
    // Neither a nor b exists yet, so one call has to make both.
    ASSERT_TRUE(f.setWritableDir(base + "/a/b"));
    EXPECT_EQ(f.writablePath(), base + "/a/b/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/a/b"));
    // The same folder named with its slash must not come back with two.
    ASSERT_TRUE(f.setWritableDir(base + "/a/b/"));
    EXPECT_EQ(f.writablePath(), base + "/a/b/");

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
    // Copied before the variable is changed, since the pointer getenv returned may not outlive
    // setenv or unsetenv.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(FileUtils::defaultWritableDir(), "/tmp/xdg-test/fangcoif");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(FileUtils::defaultWritableDir(), std::string(home) + "/.local/share/fangcoif");
    }
    // When the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

// What the data folder is for a child process of the given user and environment (a variable
// left out is unset), and what it said on standard error.
struct ChildAnswer {
    // True only if the child ended by itself with status 0. The other codes tell where it stopped:
    // 2 for standard error, 3 for the change of user, 4 for the pipe.
    bool ran = false;
    std::string dir;
    std::string said;
};
// A child is needed because root that has become another user with setuid cannot go back, and
// because changes to the environment would reach the tests that follow.
ChildAnswer defaultWritableDirOf(uid_t uid, std::optional<std::string> home,
                                 std::optional<std::string> xdg, const std::string& tmpdir,
                                 const std::string& errPath) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Opened while the child is still the user running the tests, as the other user may have
        // no right to create a file there.
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || dup2(err, STDERR_FILENO) < 0) _exit(2);
        // An unset variable and an empty one are different cases: nullopt removes it, "" sets it
        // to nothing.
        home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
        xdg ? setenv("XDG_DATA_HOME", xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        setenv("TMPDIR", tmpdir.c_str(), 1);
        // Comes after the set-up and before the question, so any folder made for the answer
        // belongs to uid. Changing to another user needs root; for the same user the call is
        // skipped.
        if (uid != getuid() && setuid(uid) != 0) _exit(3);
        const std::string dir = FileUtils::defaultWritableDir();
        const bool written = write(fds[1], dir.data(), dir.size()) == ssize_t(dir.size());
        // _exit leaves without the exit handlers and buffered output the child inherited from the
        // test program, which would otherwise run or appear twice.
        _exit(written ? 0 : 4);
    }
    // As long as the parent holds a write end itself, the read below would never reach the end of
    // the pipe.
    close(fds[1]);
    ChildAnswer answer;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) answer.dir.append(buffer, n);
    close(fds[0]);
    int status = 0;
    // The test of pid comes first: after a failed fork it is -1, and waitpid(-1) would wait for
    // any child at all.
    answer.ran =
        pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Read once the child is gone, so everything it said is in the file.
    std::ifstream in(errPath);
    answer.said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return answer;
}

// Gives "" for a user without an entry. The result is a copy, because getpwuid may reuse its
// storage at the next call.
std::string passwdHome(uid_t uid) {
    const passwd* entry = getpwuid(uid);
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Without HOME the data folder is in the home the password database gives the user running
// the game, not in a folder shared by every user; a user with no entry gets a folder of their
// own under the temporary folder, and is told.
TEST(FileUtilsTest, WithoutHomeTheDataFolderIsInThePasswordDatabasesHome) {
    const std::string base = enginetest::scratchDir("no-home");
    const std::string tmp = base + "/tmp";
    std::filesystem::create_directories(tmp);
    // As the system's temporary folder is: every user may make a folder in it.
    ASSERT_EQ(chmod(tmp.c_str(), 01777), 0);
    const uid_t me = getuid();
    const bool root = me == 0;
    // A user the password database does not know (as in a container run with --user).
    uid_t stranger = 4000000;
    while (getpwuid(stranger)) ++stranger;
    // The folder carries the user's number, for example "fangcoif-4000000" when that number is
    // free.
    const std::string strangerOwn = tmp + "/fangcoif-" + std::to_string(stranger);

    struct Case {
        const char* what;
        uid_t uid;
        std::optional<std::string> home;
        std::optional<std::string> xdg;
        std::string expected;  // "" for a folder of the user's own under tmp
    };
    // These need no change of user and run for everybody. In the second case neither "" nor
    // "share" is an absolute path, so both variables are passed over and the password database
    // decides.
    std::vector<Case> cases = {
        {"HOME unset", me, std::nullopt, std::nullopt, passwdHome(me) + "/.local/share/fangcoif"},
        {"HOME empty, XDG_DATA_HOME relative", me, "", "share",
         passwdHome(me) + "/.local/share/fangcoif"},
        {"XDG_DATA_HOME absolute", me, std::nullopt, "/xdg/data", "/xdg/data/fangcoif"},
    };
    if (root) {
        ASSERT_FALSE(passwdHome(65534).empty()) << "the test needs the user nobody";
        cases.push_back({"another user, HOME unset", 65534, std::nullopt, std::nullopt,
                         passwdHome(65534) + "/.local/share/fangcoif"});
        cases.push_back({"another user, HOME relative", 65534, "home", std::nullopt,
                         passwdHome(65534) + "/.local/share/fangcoif"});
        cases.push_back(
            {"a user with no entry", stranger, std::nullopt, std::nullopt, strangerOwn});
        // Has to follow the case before it: the folder already exists now, and its owner must get
        // the same one again, not a fresh one.
        cases.push_back({"the same user again", stranger, std::nullopt, std::nullopt, strangerOwn});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildAnswer answer = defaultWritableDirOf(c.uid, c.home, c.xdg, tmp, base + "/err");
        ASSERT_TRUE(answer.ran) << answer.said;
        EXPECT_EQ(answer.dir, c.expected) << answer.said;
        // True when the expected folder lies under tmp. The "no home folder" message must appear
        // then and must be absent otherwise.
        const bool temporary = c.expected.rfind(tmp, 0) == 0;
        EXPECT_EQ(answer.said.find("no home folder") != std::string::npos, temporary)
            << answer.said;
        if (temporary) {
            struct stat st {};
            // lstat, so that a link would be seen as a link and not as the folder behind it.
            ASSERT_EQ(lstat(answer.dir.c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_uid, c.uid);
            EXPECT_EQ(st.st_mode & 07777, 0700u) << "no other user may look into it";
        }
    }
    // What follows gives folders to another user and runs as that user, which only root can do.
    if (!root) return;

    // A folder of that name another user made, or a link, is not used: the user gets a fresh
    // one of their own.
    std::filesystem::remove_all(strangerOwn);
    struct Taken {
        const char* what;
        bool link;
    } taken[] = {{"a folder of another user", false}, {"a link", true}};
    for (const Taken& t : taken) {
        SCOPED_TRACE(t.what);
        // Clears the name for this round. A link is removed itself, without touching what it
        // points to.
        std::filesystem::remove_all(strangerOwn);
        const std::string elsewhere = base + "/elsewhere";
        std::filesystem::create_directories(elsewhere);
        ASSERT_EQ(chmod(elsewhere.c_str(), 0777), 0);
        if (t.link) {
            // Followed, the link leads to a folder the stranger does own, so looking only at the
            // owner behind it would accept it.
            ASSERT_EQ(chown(elsewhere.c_str(), stranger, stranger), 0);
            std::filesystem::create_symlink(elsewhere, strangerOwn);
        } else {
            std::filesystem::create_directories(strangerOwn);
            // Open to everyone, so the stranger could write here: the folder must be turned down
            // although nothing would fail in it.
            ASSERT_EQ(chmod(strangerOwn.c_str(), 0777), 0);
        }
        const ChildAnswer answer =
            defaultWritableDirOf(stranger, std::nullopt, std::nullopt, tmp, base + "/err");
        ASSERT_TRUE(answer.ran) << answer.said;
        EXPECT_NE(answer.dir, strangerOwn);
        // The replacement has the usual name followed by "-" and something more, as in
        // "fangcoif-4000000-...".
        EXPECT_EQ(answer.dir.rfind(strangerOwn + "-", 0), 0u) << answer.dir;
        struct stat st {};
        ASSERT_EQ(lstat(answer.dir.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, stranger);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        // The name is not the usual one, so the message has to tell the user where the data went.
        EXPECT_NE(answer.said.find(answer.dir), std::string::npos) << answer.said;
        std::filesystem::remove_all(answer.dir);
        // remove takes away a link or an empty folder and throws on a filled one, so this also
        // shows that nothing was put into the refused folder.
        std::filesystem::remove(strangerOwn);
        std::filesystem::remove_all(elsewhere);
    }
}

TEST(FileUtilsTest, DefaultResourcesAreTheBuildsPackage) {
    EXPECT_EQ(FileUtils::defaultResourcesDir(), FANGCOIF_RESOURCES_DIR);
}

// The same program finds its package under any install prefix and in the build tree.
TEST(FileUtilsTest, ThePackageIsLookedForBesideTheProgram) {
    // Both places are worked out from the folder above the program's. The slash at the end of
    // "/usr/local/bin/" must not count as a level, or that folder would be /usr/local/bin itself.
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
        const std::vector<std::string> dirs = FileUtils::resourcesDirsBeside(c.programDir);
        // More places may follow; only the first two and their order are fixed. The assertion also
        // guards the indexing below.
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
    if (geteuid() == 0) {
        // Root writes into any folder; a read-only file system stops it.
        readOnlyMount = ::mount("tmpfs", parent.c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0;
        if (!readOnlyMount) GTEST_SKIP() << "cannot mount a read-only file system here";
        cause = "Read-only file system";
    } else {
        // Leaves the owner mode 0500: the folder can be listed and entered, but nothing can be
        // created in it.
        std::filesystem::permissions(
            parent, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        cause = "Permission denied";
    }
    FileUtils f;
    testing::internal::CaptureStderr();
    const bool usable = f.setWritableDir(parent + "/fangcoif");
    const std::string said = testing::internal::GetCapturedStderr();
    // The mount goes first, since changing permissions on a read-only file system fails. Both
    // steps come before the checks, so the scratch folder can be deleted whatever they find.
    if (readOnlyMount) ::umount2(parent.c_str(), MNT_DETACH);
    std::filesystem::permissions(parent, std::filesystem::perms::owner_all);
    EXPECT_FALSE(usable);
    EXPECT_NE(said.find(cause), std::string::npos) << said;
    // A later look at the folder that was never made would give this cause and hide the real one.
    EXPECT_EQ(said.find("No such file or directory"), std::string::npos) << said;
    EXPECT_EQ(f.writablePath(), parent + "/fangcoif/");
}

// A picture the package lacks keeps the size the package's manifest gives it, so its touch
// area stays; an unlisted one is a small square.
TEST_F(EngineTest, AMissingPictureHasTheSizeTheManifestGivesIt) {
    // SetUp named this folder when it held no manifest, so it is named again once the manifest is
    // written. The sound entry has no width or height and must not disturb the pictures beside it.
    std::ofstream(pictureDir() + "/manifest.json") << R"({"files": [
        {"name": "lost.png", "kind": "picture", "width": 230, "height": 110},
        {"name": "huge.png", "kind": "picture", "width": 100000, "height": 100000},
        {"name": "tap.wav", "kind": "sound", "seconds": 0.2}]})";
    eng::Director& d = eng::Director::instance();
    d.fileUtils().setResourcesDir(pictureDir());
    // The complaints about missing pictures are expected here; they are caught and dropped to keep
    // the test output readable.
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
        auto texture = d.textureCache().addImage(c.name);
        ASSERT_TRUE(texture) << c.name;
        EXPECT_EQ(texture->size(), c.size) << c.name;
    }
    testing::internal::GetCapturedStderr();
}

// A missing or empty package is said once, not once for every picture.
TEST_F(EngineTest, AMissingPackageIsSaidOnce) {
    const std::string empty = enginetest::scratchDir("empty-package");
    // The first folder exists but is empty, the second does not exist.
    for (const std::string& dir : {empty, empty + "/missing"}) {
        SCOPED_TRACE(dir);
        eng::Director& d = eng::Director::instance();
        // Both rounds ask for the same names. With the textures of the first still cached, the
        // second might not look for a file at all.
        d.textureCache().removeAllTextures();
        // Started before the folder is set, so the message is caught whether it comes then or with
        // the first picture.
        testing::internal::CaptureStderr();
        d.fileUtils().setResourcesDir(dir);
        for (const char* name : {"a.png", "b.png", "c.png"}) d.textureCache().addImage(name);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("missing or empty"), std::string::npos) << said;
        EXPECT_EQ(said.find("cannot load picture"), std::string::npos) << said;
    }
}
