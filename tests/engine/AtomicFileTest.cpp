// Writing files: the engine's own files are replaced atomically and never through a link; a
// file a user names may also be a FIFO, a device or a link, which is written as a stream.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "EngineTest.h"
#include "engine/AtomicFile.h"
#include "tests/support/FullFolder.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives "", the same as an empty one, so a missing file shows up as a
// failed comparison. On a FIFO the read waits for a writer and ends when that writer closes.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sorted because a folder is listed in no fixed order. Comparing the whole list also shows that no
// temporary file stayed behind.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ALinkAtTheTargetIsReplacedNotFollowed) {
    const std::string dir = enginetest::scratchDir("own-link");
    // The link's target holds known bytes, so a write that went through the link would turn
    // "outside" into "{}".
    std::ofstream(dir + "/elsewhere.txt") << "outside";
    fs::create_symlink(dir + "/elsewhere.txt", dir + "/settings.json");
    ASSERT_TRUE(eng::writeFileAtomically(dir + "/settings.json", "{}"));
    EXPECT_EQ(readBytes(dir + "/elsewhere.txt"), "outside");
    EXPECT_FALSE(fs::is_symlink(dir + "/settings.json"));
    EXPECT_EQ(readBytes(dir + "/settings.json"), "{}");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"elsewhere.txt", "settings.json"}));
}

// What a user names: each kind of file gets the bytes the way a shell's ">" would give them.
TEST(AtomicFile, OutputFilesOfEveryKind) {
    // The label doubles as the name of the case's scratch folder, so two cases must not share one.
    struct Case {
        const char* what;
        // Makes the file at path; returns where the bytes must arrive.
        std::function<std::string(const std::string& dir, const std::string& path)> make;
        // Whether path must still be a link afterwards. Here a link is kept and its target
        // written, the opposite of what writeFileAtomically does with one.
        bool stayslink;
    } cases[] = {
        {"new name", [](const std::string&, const std::string& p) { return p; }, false},
        {"regular file",
         [](const std::string&, const std::string& p) {
             // These 25 bytes are longer than the 13 written later, so a write that did not cut
             // the old content off would leave 12 bytes of it at the end.
             std::ofstream(p) << "an older and longer state";
             return p;
         },
         false},
        {"link to a regular file",
         [](const std::string& dir, const std::string& p) {
             std::ofstream(dir + "/target.json") << "older";
             fs::create_symlink(dir + "/target.json", p);
             return dir + "/target.json";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = enginetest::scratchDir(std::string("kind-") + c.what);
        const std::string path = dir + "/state.json";
        const std::string arrives = c.make(dir, path);
        ASSERT_TRUE(eng::writeOutputFile(path, "{\"frame\": 1}\n"));
        EXPECT_EQ(readBytes(arrives), "{\"frame\": 1}\n");
        EXPECT_EQ(fs::is_symlink(path), c.stayslink);
        // The cases leave different names behind, one file or a link with its target, so the check
        // looks for the temporary mark instead of comparing a fixed list.
        for (const std::string& name : namesIn(dir))
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

TEST(AtomicFile, AFifoIsWrittenAsAStream) {
    const std::string fifo = enginetest::scratchDir("fifo") + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string got;
    // Opening a FIFO for reading blocks until someone opens it for writing, and the other way
    // round, so the two ends need two threads.
    std::thread reader([&] { got = readBytes(fifo); });
    const bool written = eng::writeOutputFile(fifo, "line one\nline two\n");
    // The reader sees the end of the stream once the writer has closed it. Only after the join may
    // this thread look at got.
    reader.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(got, "line one\nline two\n");
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO was not replaced";
}

TEST(AtomicFile, FailuresAreReportedWithTheirCause) {
    const std::string dir = enginetest::scratchDir("failures");
    fs::create_directories(dir + "/folder");
    // Each write must fail and leave the errno of its real cause. /dev/full is the Linux device
    // that accepts an open but answers every write with ENOSPC.
    struct Case {
        const char* what;
        std::function<bool()> write;
        int error;
    } cases[] = {
        {"device that is full", [] { return eng::writeOutputFile("/dev/full", "x"); }, ENOSPC},
        {"folder as output", [&] { return eng::writeOutputFile(dir + "/folder", "x"); }, EISDIR},
        {"folder as own file", [&] { return eng::writeFileAtomically(dir + "/folder", "x"); },
         EISDIR},
        {"missing folder", [&] { return eng::writeFileAtomically(dir + "/no/x", "x"); }, ENOENT},
        {"folder as a capture",
         [&] { return eng::writeFileAtomically(dir + "/folder", "x", eng::Durability::Cache); },
         EISDIR},
        {"capture in a missing folder",
         [&] { return eng::writeFileAtomically(dir + "/no/x", "x", eng::Durability::Cache); },
         ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the errno of the case before cannot pass for this one's.
        errno = 0;
        EXPECT_FALSE(c.write());
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
    }
    // The list also shows that the missing folder "no" was not made on the way.
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"folder"}) << "no temporary file is left";
}

// Whether the write waits for the disk or not, a write that fails says so and changes nothing.
TEST(AtomicFile, AWriteCutShortKeepsTheOldFile) {
    for (const eng::Durability durability : {eng::Durability::Disk, eng::Durability::Cache}) {
        SCOPED_TRACE(durability == eng::Durability::Disk ? "to the disk" : "to the cache");
        const std::string dir = enginetest::scratchDir("cut-short");
        const std::string path = dir + "/settings.json";
        std::ofstream(path) << "old";
        {
            // 1000 bytes do not fit under a limit of 16, so the write breaks off with EFBIG. The
            // block ends the limit before the write that has to succeed.
            testsupport::FileSizeLimit limit(16);
            errno = 0;
            EXPECT_FALSE(eng::writeFileAtomically(path, std::string(1000, 'n'), durability));
            EXPECT_EQ(errno, EFBIG);
        }
        EXPECT_EQ(readBytes(path), "old");
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"});
        // The failed attempt must not stand in the way of the next write to the same path.
        ASSERT_TRUE(eng::writeFileAtomically(path, "new", durability));
        EXPECT_EQ(readBytes(path), "new");
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"});
    }
}

// A new file never replaces one: not one there before, not one another program makes after the
// name was chosen, not a link or a folder holding the name.
TEST(AtomicFile, ANewFileTakesTheFirstNameNothingHolds) {
    struct Case {
        const char* what;
        // Puts something under name 0 of dir.
        std::function<void(const std::string& dir)> occupy;
    } cases[] = {
        {"a file", [](const std::string& d) { std::ofstream(d + "/n0") << "theirs"; }},
        {"a link", [](const std::string& d) { fs::create_symlink(d + "/elsewhere", d + "/n0"); }},
        {"a folder", [](const std::string& d) { fs::create_directory(d + "/n0"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = enginetest::scratchDir(std::string("new-") + c.what);
        std::ofstream(dir + "/elsewhere") << "outside";
        // Made while the bytes are being written, after the first name was asked for.
        std::string written;
        // The callback is asked for a name per attempt, counted from 0, and written receives the
        // bare name that was taken in the end, without the folder.
        ASSERT_TRUE(eng::writeNewFileAtomically(
            dir, "mine",
            [&](int attempt) {
                // Name 0 is free when it is asked for and held by the time the file is to take it.
                // The writer has to notice that, ask again with attempt 1 and end up with "n1".
                if (attempt == 0) c.occupy(dir);
                return "n" + std::to_string(attempt);
            },
            &written));
        EXPECT_EQ(written, "n1");
        EXPECT_EQ(readBytes(dir + "/n1"), "mine");
        // In the link case n0 points here, so a write through the link would change these bytes.
        EXPECT_EQ(readBytes(dir + "/elsewhere"), "outside");
        // is_regular_file follows links, and in the link case n0 leads to a regular file holding
        // "outside". Without the second test that case would be compared with "theirs".
        if (fs::is_regular_file(dir + "/n0") && !fs::is_symlink(dir + "/n0")) {
            EXPECT_EQ(readBytes(dir + "/n0"), "theirs");
        }
        for (const std::string& name : namesIn(dir)) {
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        }
    }
}

TEST(AtomicFile, ANewFileWithNoNameLeftIsNotWritten) {
    const std::string dir = enginetest::scratchDir("new-none-left");
    std::ofstream(dir + "/n0") << "theirs";
    std::ofstream(dir + "/n1") << "theirs too";
    // A value from before the call must not survive a failure, or a caller could take it for the
    // name of a written file.
    std::string written = "stale";
    errno = 0;
    // An empty name from the callback means there are no more to try: attempts 0 and 1 give the
    // held names n0 and n1, attempt 2 gives "", and the write ends with EEXIST.
    EXPECT_FALSE(eng::writeNewFileAtomically(
        dir, "mine", [](int attempt) { return attempt < 2 ? "n" + std::to_string(attempt) : ""; },
        &written));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"n0", "n1"}));
    EXPECT_EQ(readBytes(dir + "/n0"), "theirs");
}

}  // namespace
