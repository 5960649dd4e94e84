#include "DriverTestSupport.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace driver_test {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ProgramRun runProgram(const std::string& folder, const std::string& script,
                      const std::string& extraArgs) {
    const std::string scriptPath = folder + "/script.txt";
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

}  // namespace driver_test
