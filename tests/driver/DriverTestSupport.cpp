/*
 * Runs the program under test for the driver suite, in one of two ways. The first goes through the
 * shell, blocks until the program ends and collects its exit code and both output files. The
 * second spawns it directly and returns a process id, so a test can poll for a file or for
 * installed signal handlers, send a signal and then wait for the exit. The polling waits measure
 * their limits on the steady clock.
 */
#include "DriverTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace driver_test {

// A file that is missing or cannot be opened reads as an empty string, just like an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ProgramRun runProgram(const std::string& folder, const std::string& script,
                      const std::string& extraArgs) {
    const std::string scriptPath = folder + "/script.txt";
    // The temporary stream is closed at the end of this statement, so the script is written out
    // before the shell starts.
    std::ofstream(scriptPath) << script;
    // A run that hangs is ended (status 124) instead of holding up the suite.
    const std::string command =
        "cd '" + folder + "' && SDL_VIDEODRIVER=offscreen timeout -k 5 120 '" +
        std::string(FANGCOIF_BINARY) + "' --headless --script '" + scriptPath + "' --resources '" +
        FANGCOIF_RESOURCES_DIR + "' --writable '" + folder + "/writable' " + extraArgs + " >'" +
        folder + "/out.txt' 2>'" + folder + "/err.txt'";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(folder + "/out.txt");
    run.err = readFile(folder + "/err.txt");
    return run;
}

pid_t startProgram(const Child& child) {
    std::vector<std::string> args = {FANGCOIF_BINARY, "--headless"};
    args.insert(args.end(), child.args.begin(), child.args.end());
    std::vector<std::string> env;
    std::string sanitizer = child.sanitizerOptions;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0) continue;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
            const std::string own = entry.substr(std::strlen("ASAN_OPTIONS="));
            // With ASAN_OPTIONS=a=1 inherited and b=2 asked for, this gives a=1:b=2; an empty side
            // adds no colon.
            sanitizer = own + (own.empty() || sanitizer.empty() ? "" : ":") + sanitizer;
            continue;
        }
        env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=offscreen");
    if (!sanitizer.empty()) env.push_back("ASAN_OPTIONS=" + sanitizer);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (child.stdinFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, child.stdinFd, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                     child.errPath.empty() ? "/dev/null" : child.errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // These pointers lead into args and env, so neither may change until the spawn returns.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, FANGCOIF_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int waitForExit(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // pid must be a child that really started: kill with the -1 of a failed start would signal
    // every process it may reach. The blocking wait then reaps the child.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

bool waitForFile(const std::string& path, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool waitForStopHandlers(pid_t pid, std::chrono::seconds limit) {
    // Signal n is bit n - 1 of the mask: SIGINT (2) gives 0x2 and SIGTERM (15) gives 0x4000, so
    // wanted is 0x4002.
    const unsigned long long wanted = (1ULL << (SIGINT - 1)) | (1ULL << (SIGTERM - 1));
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        // Reopened on each pass to read the current mask. Once the process is gone nothing can be
        // read, and the loop runs on to its limit.
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("SigCgt:", 0) != 0) continue;
            if ((std::stoull(line.substr(7), nullptr, 16) & wanted) == wanted) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace driver_test
