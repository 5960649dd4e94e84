#include "platform/PicturesFolder.h"

#include <cstdlib>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/RegularFile.h"

namespace {

// A user-dirs.dirs is a few hundred bytes: anything much larger is not one.
constexpr size_t kMaxUserDirsBytes = 64u << 10;
const std::string kKey = "XDG_PICTURES_DIR=";
const std::string kHomeVariable = "$HOME";

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Whether the absolute path goes up by a ".." component somewhere.
bool climbs(const std::string& path) {
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..") return true;
    return false;
}

// The folder one line names, or "" when the line is not a plain XDG_PICTURES_DIR form.
std::string folderOfLine(const std::string& home, std::string line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    line.erase(0, start);
    const size_t end = line.find_last_not_of(" \t\r");
    line.erase(end + 1);
    if (line.compare(0, kKey.size(), kKey) != 0) return "";
    std::string value = line.substr(kKey.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return "";
    value = value.substr(1, value.size() - 2);
    // Quotes, escapes, other variables and control bytes are shell the game does not run.
    for (unsigned char c : value)
        if (c == '"' || c == '\\' || c == '`' || c < 0x20 || c == 0x7f) return "";
    const bool underHome = value.compare(0, kHomeVariable.size(), kHomeVariable) == 0;
    const std::string path = underHome ? value.substr(kHomeVariable.size()) : value;
    if (underHome && !path.empty() && path.front() != '/') return "";
    if (!underHome && (path.empty() || path.front() != '/')) return "";
    if (path.find('$') != std::string::npos || climbs(path)) return "";
    const std::string folder = withoutTrailingSlashes(underHome ? home + path : path);
    if (folder == "/" || folder == withoutTrailingSlashes(home)) return "";
    return folder;
}

std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string picturesFolderFrom(const std::string& home, const std::string& userDirs) {
    std::string chosen;
    std::istringstream lines(userDirs);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string folder = folderOfLine(home, line);
        if (!folder.empty()) chosen = folder;
    }
    return chosen.empty() ? withoutTrailingSlashes(home) + "/Pictures" : chosen;
}

std::string userPicturesFolder() {
    const std::string home = eng::FileUtils::homeDir();
    if (home.empty()) return "";
    std::string config = absoluteVariable("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::string userDirs;
    // A missing, foreign or huge file names no folder: the default one serves.
    if (eng::readRegularFile(config + "/user-dirs.dirs", kMaxUserDirsBytes, &userDirs) !=
        eng::ReadResult::Ok)
        userDirs.clear();
    return picturesFolderFrom(home, userDirs);
}
