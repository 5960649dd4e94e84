#pragma once
// The program's command line.
#include <string>

struct ProgramOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    std::string script = "-";  // "-" = standard input
    std::string resourcesDir;
    std::string writableDir;
    std::string recordFile;
    bool monkey = false;
    std::string monkeySeed;
    std::string monkeyEvents;
    std::string monkeyDump;  // the monkey's state JSON at its end, "" for none
};

// False with the reason for an unknown option or one that lacks its value.
bool parseCommandLine(int argc, const char* const* argv, ProgramOptions* out, std::string* error);
const char* usageText();
// "fangcoif VERSION" and a line break, the version being the project's.
const char* versionText();
