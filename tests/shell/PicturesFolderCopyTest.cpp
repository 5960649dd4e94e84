// A share in a window also leaves a copy of the picture in the user's pictures folder, under a
// name that never replaces a file, and pops a confirmation over the scene; a copy that fails is
// said in a line and shows nothing. Headless runs never copy.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>

#include "ShellTest.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "photos/PhotoAlbum.h"
#include "platform/DesktopPlatform.h"
#include "platform/PictureCopy.h"
#include "platform/PicturesFolder.h"
#include "platform/PicturesShareSheet.h"
#include "platform/ShareConfirmation.h"
#include "tests/support/FullFolder.h"
#include "tests/support/ReadOnlyFolder.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so an equal comparison means something
// only beside a check that the file is there, such as namesIn or copy.copied.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes can be read back
// as soon as this returns. The folder must already exist.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every name in the folder, hidden files and links included, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    // With an error code, a path that is missing or is no folder gives an empty list instead of an
    // exception. The failure tests list such paths before and after a share.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An environment variable set for a test and put back after it.
class ScopedVariable {
  public:
    // A null value unsets the variable, which is not the same as setting it to "". The name is
    // kept as a pointer, so it must outlive the object; the callers pass literals.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before setenv or unsetenv runs, as either may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was unset becomes unset again rather than empty. Nested objects for one name
    // must end in reverse order, which block scope gives, so that each puts back what it found.
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    // Empty when the variable was not set at all.
    std::optional<std::string> old_;
};

// The parser gets the home folder and the file's text as arguments, so neither the environment nor
// the disk takes part. A refused line leaves the result as it was: home plus "/Pictures", or the
// folder an earlier line gave. "$HOME/Photos and more/" becomes "/home/ana/Photos and more", with
// the closing slash dropped, while "$HOMEWORK" is refused because no slash follows $HOME.
TEST(PicturesFolder, TakesOnlyThePlainFormsOfUserDirs) {
    const std::string home = "/home/ana";
    struct Case {
        const char* userDirs;
        const char* folder;
    };
    const Case cases[] = {
        {"", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_PICTURES_DIR=\"$HOME/Photos and more/\"  \n",
         "/home/ana/Photos and more"},
        {"XDG_PICTURES_DIR=\"/srv/family/pictures\"\r\n", "/srv/family/pictures"},
        // The last line taken wins, as the shell that reads the file would have it.
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/ana/New"},
        {"XDG_PICTURES_DIR=\"$HOME/Kept\"\nXDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", "/home/ana/Kept"},
        // The file's way of saying "no such folder", and everything that is not a plain path.
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"/\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/../bob/Pictures\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"/tmp/../etc\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOMEWORK\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/$USER\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"${HOME}/Pictures2\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"Pictures2\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=$HOME/Unquoted\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/a\\\"b\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/`id`\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/half\n", "/home/ana/Pictures"},
        {"export XDG_PICTURES_DIR=\"$HOME/Exported\"\n", "/home/ana/Pictures"},
        {"#XDG_PICTURES_DIR=\"$HOME/Commented\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIRS=\"$HOME/Other\"\n", "/home/ana/Pictures"},
    };
    // Many cases expect the same fallback folder, so the text of the file is printed to tell which
    // one failed.
    for (const Case& c : cases)
        EXPECT_EQ(picturesFolderFrom(home, c.userDirs), c.folder) << c.userDirs;
}

// Points HOME at a fresh folder, so that the pictures folder found through the environment lies
// inside the test's own files.
class PicturesFolderCopyTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        home_ = freshFolder("_home");
        config_ = home_ + "/.config";
        fs::create_directories(config_);
        home_Variable_ = std::make_unique<ScopedVariable>("HOME", home_.c_str());
        // Unset, so that the lookup falls back to .config under the test's home; a value from the
        // machine running the tests would lead elsewhere.
        configVariable_ = std::make_unique<ScopedVariable>("XDG_CONFIG_HOME", nullptr);
        pictures_ = home_ + "/Pictures";
        goHome();
    }
    // The shell is torn down while the test's variables still hold, and then they are put back in
    // the reverse order of SetUp.
    void TearDown() override {
        ShellTest::TearDown();
        configVariable_.reset();
        home_Variable_.reset();
    }
    // The share sheet of play in a window.
    void shareAsInAWindow() {
        // The lambda captures nothing, so it does not depend on how long the fixture lives.
        driver_->platform().setShareSheet(
            [](const std::string& path) { sharePictureToPicturesFolder(path); });
    }
    // Keeps pictures_, where the tests look, in step with the file the share reads. It does not
    // make the folder, and it may come before or after shareAsInAWindow, as long as it precedes
    // the share. The folder must be an absolute path, since it is written without $HOME.
    void namePicturesFolder(const std::string& folder) {
        pictures_ = folder;
        writeBytes(config_ + "/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + folder + "\"\n");
    }
    void shareFromHome() { run(tapOn("Share_Icon")); }
    bool confirmationShows() const { return findNode(state(), kShareConfirmationName); }
    std::string home_, config_, pictures_;
    std::unique_ptr<ScopedVariable> home_Variable_, configVariable_;
};

TEST_F(PicturesFolderCopyTest, TheUserDirsFileIsFoundThroughTheEnvironment) {
    const std::string elsewhere = freshFolder("_elsewhere");
    writeBytes(elsewhere + "/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/From XDG\"\n");
    writeBytes(config_ + "/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/From dot config\"\n");
    {
        // Hides the fixture's unset variable for this block only; at its end the variable is unset
        // again.
        ScopedVariable config("XDG_CONFIG_HOME", elsewhere.c_str());
        EXPECT_EQ(userPicturesFolder(), home_ + "/From XDG");
    }
    {
        // A relative XDG_CONFIG_HOME is no folder by the desktop's rules.
        ScopedVariable config("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(userPicturesFolder(), home_ + "/From dot config");
    }
    // A FIFO where the file should be is not waited on.
    fs::remove(config_ + "/user-dirs.dirs");
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
    // the test here instead of failing it. The regular file had to be removed first, as mkfifo
    // does not replace one.
    ASSERT_EQ(mkfifo((config_ + "/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(userPicturesFolder(), home_ + "/Pictures");
    {
        // Without HOME the password database names the home folder.
        ScopedVariable noHome("HOME", nullptr);
        // The lookup is sent to a folder whose user-dirs.dirs is removed on the next line, so the
        // real user's own file cannot decide the result.
        ScopedVariable config("XDG_CONFIG_HOME", elsewhere.c_str());
        fs::remove(elsewhere + "/user-dirs.dirs");
        const std::string folder = userPicturesFolder();
        // "/Pictures" has 9 characters, so "/root/Pictures" is cut from position 5. A shorter
        // result is compared whole, because size() - 9 would wrap around and make substr throw.
        EXPECT_EQ(folder.size() > 9 ? folder.substr(folder.size() - 9) : folder, "/Pictures");
        // Searching backwards from position 0 can match only the first character, so this asks for
        // an absolute path.
        EXPECT_NE(folder.rfind('/', 0), std::string::npos) << folder;
        // The test's own home must not come through once HOME is unset.
        EXPECT_EQ(folder.find(home_), std::string::npos) << folder;
    }
}

TEST_F(PicturesFolderCopyTest, AShareInAWindowLeavesACopyAndAConfirmationThatGoesBeforeTheNext) {
    shareAsInAWindow();
    namePicturesFolder(home_ + "/Family pictures");  // made by the first share
    shareFromHome();
    const json s = state();
    const std::string saved = folder_ + "/Image_Save.png";
    ASSERT_EQ(countLog(s, "Image Captured Successfully"), 1);
    EXPECT_EQ(countCalls(s, "SaveImageAndroidJNI"), 1) << "the design's share call stays";

    const std::vector<std::string> names = namesIn(pictures_);
    // An assertion that stops the test, since names[0] is read below.
    ASSERT_EQ(names.size(), 1u) << "one copy and nothing else";
    // The whole name must match, so a numbered name such as "... (2).png" would fail too; the
    // folder is new and nothing has taken the plain name.
    EXPECT_TRUE(std::regex_match(
        names[0],
        std::regex("Fangcoif [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}\\.png")))
        << names[0];
    // Compared as a bool, so that a failure does not print two whole pictures.
    EXPECT_TRUE(readBytes(pictures_ + "/" + names[0]) == readBytes(saved));
    EXPECT_EQ(countLog(s, "share sheet: a copy is in " + pictures_ + "/" + names[0], "platform"),
              1);
    EXPECT_TRUE(confirmationShows());
    EXPECT_EQ(node(kShareConfirmationName)["texture"], "share_copied.png");

    // Gone before the home screen takes its next share, whose capture would show it.
    run("wait " + std::to_string(kShareConfirmationSeconds + 0.05f) + "\n");
    EXPECT_FALSE(confirmationShows());
    // The confirmation ends while the home screen still refuses input. That gap keeps it out of
    // the next capture, and the half second below outlasts the rest of the wait.
    EXPECT_EQ(node("Start_Button")["enabled"], false) << "the wait after a share is not over yet";
    run("wait 0.5\n");
    shareFromHome();
    EXPECT_EQ(countLog(state(), "Image Captured Successfully"), 2);
    // Holds whether the two shares fall in the same second or not: the second copy gets either a
    // later time or a number in its name.
    EXPECT_EQ(namesIn(pictures_).size(), 2u) << "the second share keeps the first copy";
}

TEST_F(PicturesFolderCopyTest, AShareFromTheAlbumIsCopiedToo) {
    eng::Image photo(1024, 768);
    // Four bytes a pixel: the fourth, alpha, is 255 and the others are 90, which gives an opaque
    // grey picture.
    for (size_t p = 0; p < photo.pixels().size(); ++p) photo.pixels()[p] = p % 4 == 3 ? 255 : 90;
    std::string name;
    ASSERT_TRUE(PhotoAlbum(folder_ + "/").add(photo, &name));
    shareAsInAWindow();
    goToScene(SceneKind::Album);
    run("frames 1\ntap 190 500\ntap 945 470\n");
    // Stops here if the taps did not reach the share call, so that a tap that misses is not
    // mistaken for a failed copy.
    ASSERT_EQ(countCalls(state(), "SaveImageAndroidJNI"), 1);
    const std::vector<std::string> names = namesIn(pictures_);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(readBytes(pictures_ + "/" + names[0]) ==
                readBytes(folder_ + "/" + PhotoAlbum::writableName(name)));
    EXPECT_TRUE(confirmationShows());
}

TEST_F(PicturesFolderCopyTest, HeadlessSharesMakeNoCopyAndNoConfirmation) {
    shareFromHome();
    const json s = state();
    ASSERT_EQ(countLog(s, "Image Captured Successfully"), 1);
    EXPECT_EQ(countCalls(s, "SaveImageAndroidJNI"), 1);
    // Not even the empty folder is made.
    EXPECT_FALSE(fs::exists(pictures_));
    EXPECT_FALSE(confirmationShows());
    // Both the success line and the failure line begin with this prefix, so neither was written.
    EXPECT_EQ(findLog(s, "share sheet:"), -1);
}

// What a folder holds before a copy, and the name the copy must take.
struct PresentCase {
    const char* label;
    // Gets the stem as an argument because it is worked out when the test runs.
    std::function<void(const std::string& folder, const std::string& stem)> put;
    const char* expected;  // after the stem
};

TEST_F(PicturesFolderCopyTest, ACopyNeverReplacesAFileAndLeavesNothingElse) {
    const std::string source = freshFolder("_source") + "/shared.png";
    // The PNG signature followed by plain text. It is no picture that could be decoded, yet the
    // copy takes it, so the copy does not depend on decoding the source.
    writeBytes(source, "\x89PNG\r\n\x1a\n the new picture");
    // One fixed time goes to both pictureCopyStem and copyPictureInto, so the names put in the way
    // are exactly those the copy tries first.
    const std::time_t when = 1830000000;
    const std::string stem = pictureCopyStem(when);
    const PresentCase cases[] = {
        {"an empty folder", [](const std::string&, const std::string&) {}, ".png"},
        {"a picture of the same second",
         [](const std::string& f, const std::string& s) { writeBytes(f + "/" + s + ".png", "A"); },
         " (2).png"},
        {"a link that points nowhere",
         [](const std::string& f, const std::string& s) {
             // The plain name is taken as well, so the copy meets the link at its second try and
             // must go on to " (3).png". A check that follows links would report the dangling name
             // as free.
             writeBytes(f + "/" + s + ".png", "A");
             fs::create_symlink(f + "/nowhere", f + "/" + s + " (2).png");
         },
         " (3).png"},
        {"a folder of that name",
         [](const std::string& f, const std::string& s) {
             fs::create_directory(f + "/" + s + ".png");
         },
         " (2).png"},
    };
    for (const PresentCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = freshFolder("_" + std::string(c.label));
        c.put(folder, stem);
        // What was there, by name: a regular file's bytes, "" for a link or a folder.
        std::map<std::string, std::string> before;
        // symlink_status looks at the entry itself, so a link is recorded as a link and not as its
        // target.
        for (const std::string& n : namesIn(folder))
            before[n] = fs::is_regular_file(fs::symlink_status(folder + "/" + n))
                            ? readBytes(folder + "/" + n)
                            : "";
        const PictureCopy copy = copyPictureInto(source, folder, when);
        ASSERT_TRUE(copy.copied) << copy.error;
        const std::string expected = stem + c.expected;
        EXPECT_EQ(copy.path, folder + "/" + expected);
        EXPECT_TRUE(readBytes(copy.path) == readBytes(source));
        std::vector<std::string> names;
        for (const auto& [n, bytes] : before) {
            names.push_back(n);
            // The files put in place hold "A", never nothing, so an empty value always stands for
            // a link or a folder.
            if (!bytes.empty()) {
                EXPECT_TRUE(readBytes(folder + "/" + n) == bytes) << n << " was changed";
            } else {
                EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(folder + "/" + n))) << n;
            }
        }
        names.push_back(expected);
        // The new name need not sort last: a space comes before a dot, so "stem (2).png" goes
        // ahead of "stem.png".
        std::sort(names.begin(), names.end());
        EXPECT_EQ(namesIn(folder), names) << "the copy and nothing else is new";
    }
}

// A pictures folder that cannot take the copy, made so by setUp (which may keep it so while
// what it returns lives), and the words the line gives for it.
struct FailureCase {
    const char* label;
    // When the failure cannot be arranged on this machine, setUp leaves pictures empty and puts
    // the reason in said, and the test is skipped with it. Otherwise said is a part of the
    // expected log line.
    std::function<std::shared_ptr<void>(const std::string& home, std::string* pictures,
                                        std::string* said)>
        setUp;
};

// Found by GoogleTest through the type's namespace; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.label;
}

class PicturesFolderFailureTest : public PicturesFolderCopyTest,
                                  public testing::WithParamInterface<FailureCase> {};

TEST_P(PicturesFolderFailureTest, IsSaidAndShowsNoConfirmation) {
    std::string pictures, said;
    // Must live to the end of the test: releasing it earlier could lift the condition before the
    // share or before the last listing.
    const std::shared_ptr<void> keep = GetParam().setUp(home_, &pictures, &said);
    if (pictures.empty()) GTEST_SKIP() << said;
    namePicturesFolder(pictures);
    // Taken after setUp, so whatever it put into the folder counts as already there. For a missing
    // folder or a file the list is empty.
    const std::vector<std::string> before = namesIn(pictures);
    shareAsInAWindow();
    shareFromHome();
    const json s = state();
    ASSERT_EQ(countLog(s, "Image Captured Successfully"), 1) << "the home picture is saved";
    EXPECT_EQ(countCalls(s, "SaveImageAndroidJNI"), 1);
    // findLog gives the line's index in the log, or -1, which must be ruled out before it is used
    // as an index below.
    const int line = findLog(s, "share sheet: no copy in the pictures folder: ");
    ASSERT_NE(line, -1);
    EXPECT_EQ(s["log"][line]["tag"], "platform");
    const std::string text = s["log"][line]["text"];
    EXPECT_NE(text.find(said), std::string::npos) << text;
    EXPECT_EQ(findLog(s, "share sheet: a copy is in"), -1) << "a failure is never a success";
    EXPECT_FALSE(confirmationShows());
    EXPECT_EQ(namesIn(pictures), before) << "nothing of the attempt stays";
}

const FailureCase kFailures[] = {
    {"link",
     [](const std::string& home, std::string* pictures, std::string* said) {
         // The target is a real, usable folder, so the link alone is the reason for the refusal.
         fs::create_directory(home + "/real");
         fs::create_symlink(home + "/real", home + "/Pictures");
         *pictures = home + "/Pictures";
         *said = home + "/Pictures is a link";
         return std::shared_ptr<void>();
     }},
    {"missing_parent",
     [](const std::string& home, std::string* pictures, std::string* said) {
         *pictures = home + "/unplugged disk/Pictures";
         *said = "cannot make " + *pictures + ": No such file or directory";
         return std::shared_ptr<void>();
     }},
    {"file_in_the_way",
     [](const std::string& home, std::string* pictures, std::string* said) {
         *pictures = home + "/Pictures";
         writeBytes(*pictures, "not a folder");
         *said = *pictures + ": Not a directory";
         return std::shared_ptr<void>();
     }},
    {"read_only",
     [](const std::string& home, std::string* pictures, std::string* said) {
         auto folder = std::make_shared<testsupport::ReadOnlyFolder>(home + "/Pictures");
         // Returning with pictures still empty is what turns this into a skip.
         if (!folder->lock()) {
             *said = "cannot make the folder read-only";
             return std::shared_ptr<void>();
         }
         *pictures = home + "/Pictures";
         *said = folder->error();
         // Shares ownership with the typed pointer, so the ReadOnlyFolder is destroyed properly
         // when the test lets go of the void pointer.
         return std::shared_ptr<void>(folder, folder.get());
     }},
    {"full",
     [](const std::string& home, std::string* pictures, std::string* said) {
         auto folder = std::make_shared<testsupport::FullFolder>(home + "/Pictures", 64);
         if (!folder->mounted()) {
             *said = "cannot mount a small file system here (needs root)";
             return std::shared_ptr<void>();
         }
         // Filled before the test takes its first listing, so the filling is not mistaken for
         // something the copy left.
         folder->fill();
         *pictures = home + "/Pictures";
         *said = "No space left on device";
         return std::shared_ptr<void>(folder, folder.get());
     }},
};

INSTANTIATE_TEST_SUITE_P(Folders, PicturesFolderFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             // The label becomes part of the test's name, so it must be unique and
                             // use only letters, digits and underscores, unlike the labels of
                             // PresentCase.
                             return std::string(info.param.label);
                         });

TEST_F(PicturesFolderCopyTest, ASourceThatIsNoPictureIsNotCopied) {
    const std::string source = freshFolder("_source");
    const std::string folder = freshFolder("_target");
    struct Case {
        const char* label;
        // Run just before the copy, so each source is made only when its case comes up. It
        // captures by reference and must not outlive the test body.
        std::function<std::string()> make;
        const char* said;
    };
    const Case cases[] = {
        {"missing", [&] { return source + "/gone.png"; }, "cannot read"},
        {"not a PNG",
         [&] {
             writeBytes(source + "/text.png", "hello");
             return source + "/text.png";
         },
         "is not a PNG picture"},
        {"a FIFO",
         [&] {
             // Nothing ever writes to this FIFO, so a copy that waited for data would hang here.
             mkfifo((source + "/fifo.png").c_str(), 0600);
             return source + "/fifo.png";
         },
         "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PictureCopy copy = copyPictureInto(c.make(), folder, 1830000000);
        EXPECT_FALSE(copy.copied);
        EXPECT_NE(copy.error.find(c.said), std::string::npos) << copy.error;
        // The cases share one target folder, so each must leave it empty, with no partly written
        // file, for the next check to mean anything.
        EXPECT_EQ(namesIn(folder), std::vector<std::string>());
    }
}

}  // namespace
}  // namespace shell_test
