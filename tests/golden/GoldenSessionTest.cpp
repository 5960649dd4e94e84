// A scripted session of each scene family (bath, salon, dress-up, album) ends in the state kept
// beside its script, key by key, so a rule changed anywhere in a make-over shows here.
//
// A deliberate change updates the kept states in the same commit, its reason in the message:
//   FANGCOIF_UPDATE_GOLDEN=1 ctest --test-dir <build> -R GoldenSession
// writes every session's state anew into tests/golden/ (and fails none), for review with git diff.
//
// Nothing is left out of the comparison: the headless driver's clock is its frame count (the
// photos' names come from it too) and its writable folder is made for the run, so two runs of a
// script end alike, byte for byte, and no path of the machine enters the state.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const char* const kSessions[] = {"bath", "salon", "dressup", "album"};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct SessionRun {
    int status = -1;
    std::string out, err;
};

// Plays the script headless on a writable folder of its own; its standard output holds the
// state of the script's `dump -`.
SessionRun play(const fs::path& script, const fs::path& folder) {
    const fs::path writable = folder / "writable";
    fs::create_directories(writable);
    const std::string outPath = (folder / "out.json").string();
    const std::string errPath = (folder / "err.txt").string();
    std::vector<std::string> args = {
        FANGCOIF_BINARY, "--headless",      "--resources", FANGCOIF_RESOURCES_DIR,
        "--writable",    writable.string(), "--script",    script.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    SessionRun run;
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, FANGCOIF_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

// Floating numbers agree to a millionth: an optimiser may round a float expression a little
// differently from one build to another, while a changed rule moves a value much further.
bool sameNumber(const json& a, const json& b) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::fabs(x - y) <= 1e-6 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
}

// Where two states differ, as JSON paths with the node's name beside its index.
void differences(const json& expected, const json& actual, const std::string& path,
                 std::vector<std::string>* out) {
    if (expected.is_number() && actual.is_number() &&
        (expected.is_number_float() || actual.is_number_float())) {
        if (!sameNumber(expected, actual))
            out->push_back(path + ": expected " + expected.dump() + ", actual " + actual.dump());
        return;
    }
    if (expected.type() != actual.type() || (!expected.is_structured() && expected != actual)) {
        out->push_back(path + ": expected " + expected.dump() + ", actual " + actual.dump());
        return;
    }
    if (expected.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key))
                out->push_back(path + "/" + key + ": expected " + value.dump() + ", missing");
            else
                differences(value, actual[key], path + "/" + key, out);
        }
        for (const auto& [key, value] : actual.items())
            if (!expected.contains(key))
                out->push_back(path + "/" + key + ": not expected, actual " + value.dump());
    } else if (expected.is_array()) {
        const size_t common = std::min(expected.size(), actual.size());
        for (size_t i = 0; i < common; ++i) {
            std::string at = path + "/" + std::to_string(i);
            if (expected[i].is_object() && expected[i].contains("name"))
                at += "(" + expected[i]["name"].dump() + ")";
            differences(expected[i], actual[i], at, out);
        }
        if (expected.size() != actual.size())
            out->push_back(path + ": expected " + std::to_string(expected.size()) +
                           " entries, actual " + std::to_string(actual.size()));
    }
}

// The kept form: a top-level entry a line, and a line for each member of its arrays and
// objects (a node, a scene member), so a change reads as a short diff.
std::string keptForm(const json& state) {
    std::string text = "{\n";
    bool firstKey = true;
    for (const auto& [key, value] : state.items()) {
        text += std::string(firstKey ? "" : ",\n") + json(key).dump() + ": ";
        firstKey = false;
        if (value.is_array() && !value.empty()) {
            text += "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                text += std::string(i ? ",\n" : "") + "  " + value[i].dump();
            text += "\n]";
        } else if (value.is_object() && !value.empty()) {
            text += "{\n";
            bool firstMember = true;
            for (const auto& [member, v] : value.items()) {
                text += std::string(firstMember ? "" : ",\n") + "  " + json(member).dump() + ": " +
                        v.dump();
                firstMember = false;
            }
            text += "\n}";
        } else {
            text += value.dump();
        }
    }
    return text + "\n}\n";
}

bool writeKept(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

class GoldenSession : public testing::TestWithParam<const char*> {};

TEST_P(GoldenSession, EndsInTheStateKeptBesideItsScript) {
    const std::string name = GetParam();
    const fs::path source = fs::path(FANGCOIF_SOURCE_DIR) / "tests" / "golden";
    const fs::path folder = fs::path(FANGCOIF_TEST_TMP) / "golden" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);

    const SessionRun run = play(source / (name + ".script"), folder);
    ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);
    const json actual = json::parse(run.out, nullptr, false);
    ASSERT_FALSE(actual.is_discarded())
        << "no state on standard output: " << run.out.substr(0, 200);

    const fs::path kept = source / (name + ".json");
    const char* update = std::getenv("FANGCOIF_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(writeKept(kept, keptForm(actual))) << "cannot write " << kept;
        std::printf("wrote %s\n", kept.string().c_str());
        return;
    }
    const json expected = json::parse(readFile(kept), nullptr, false);
    ASSERT_FALSE(expected.is_discarded())
        << kept << " is missing or no JSON; FANGCOIF_UPDATE_GOLDEN=1 writes it";
    std::vector<std::string> found;
    differences(expected, actual, "", &found);
    std::string shown;
    for (size_t i = 0; i < found.size() && i < 12; ++i) shown += "  " + found[i] + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " differences from " << kept << ", first:\n"
                               << shown << "(the whole state is in " << folder / "out.json"
                               << "; FANGCOIF_UPDATE_GOLDEN=1 keeps it after a deliberate change)";
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenSession, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
