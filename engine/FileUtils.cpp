#include "FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Log.h"
#include "ManifestReader.h"
#include "RegularFile.h"

#ifndef FANGCOIF_RESOURCES_DIR
#define FANGCOIF_RESOURCES_DIR "resources"
#endif

namespace fs = std::filesystem;

namespace eng {

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// Package names are relative, '/'-separated and stay inside the package folder.
bool isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

namespace {

constexpr size_t kMaxManifestBytes = 4u << 20;

// name -> size of every picture the manifest lists, and the names in the manifest's order;
// empty when there is no usable manifest.
std::map<std::string, Size> readManifestFile(const std::string& path,
                                             std::vector<std::string>* order) {
    std::map<std::string, Size> sizes;
    std::string text;
    order->clear();
    if (readRegularFile(path, kMaxManifestBytes, &text) == ReadResult::Ok)
        readManifestSizes(text, &sizes, order);
    return sizes;
}

}  // namespace

void FileUtils::setResourcesDir(const std::string& dir) {
    resources_ = withSlash(dir);
    reportedMissing_.clear();
    manifestSizes_ = readManifestFile(resources_ + "manifest.json", &manifestPictures_);
    std::error_code ec;
    resourcesMissing_ = !fs::is_directory(dir, ec) || fs::is_empty(dir, ec);
    if (resourcesMissing_)
        warn("the resources folder %s is missing or empty: every picture is a placeholder",
             dir.c_str());
}

bool FileUtils::firstReportOfMissing(const std::string& kind, const std::string& name) {
    if (resourcesMissing_) return false;
    return reportedMissing_.insert(kind + '\n' + name).second;
}

Size FileUtils::manifestSize(const std::string& name) const {
    auto it = manifestSizes_.find(name);
    return it == manifestSizes_.end() ? Size() : it->second;
}

bool FileUtils::setWritableDir(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    const fs::path absolute = fs::absolute(dir, ec);
    writable_ = withSlash(ec ? dir : absolute.string());
    std::error_code createError;
    fs::create_directories(dir, createError);
    std::error_code statError;
    if (fs::is_directory(dir, statError)) return true;
    // The error of the creation names the cause (a read-only parent, say); a folder that exists
    // as something else names none.
    warn("writable folder %s cannot be created: %s", dir.c_str(),
         createError ? createError.message().c_str() : "it is not a folder");
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isSafeName(name)) return std::string();
    return resources_ + name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    // Only a regular file (or a link to one) can be read: a FIFO or a device would block the
    // sound library that opens it.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {

std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

bool isOwnFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

// A folder of this user alone under the temporary folder, for a user without a home: the
// temporary folder is shared by every user, so a name another user took is not used.
std::string temporaryDataDir() {
    std::string root = absoluteVariable("TMPDIR");
    if (root.empty()) root = "/tmp";
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    const std::string own = root + "/fangcoif-" + std::to_string(getuid());
    if (mkdir(own.c_str(), 0700) == 0 || (errno == EEXIST && isOwnFolder(own))) return own;
    std::string pattern = own + "-XXXXXX";
    if (mkdtemp(pattern.data())) return pattern;
    warn("no folder of this user can be made in %s: %s", root.c_str(), std::strerror(errno));
    return own;
}

}  // namespace

std::string FileUtils::homeDir() {
    const std::string home = absoluteVariable("HOME");
    if (!home.empty()) return home;
    // getpwuid_r's buffer: the size sysconf suggests, or one that fits any real entry.
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return std::string();
    return found->pw_dir;
}

std::string FileUtils::defaultWritableDir() {
    const std::string xdg = absoluteVariable("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg + "/fangcoif";
    const std::string home = homeDir();
    if (!home.empty()) return home + "/.local/share/fangcoif";
    const std::string dir = temporaryDataDir();
    warn(
        "this user has no home folder: the settings and the photo album are kept in %s, "
        "which the system may empty",
        dir.c_str());
    return dir;
}

std::vector<std::string> FileUtils::resourcesDirsBeside(const std::string& programDir) {
    const fs::path dir(programDir);
    // An install keeps the program in bin/ and the package in share/fangcoif/ under the same
    // prefix, wherever that prefix is; the build tree keeps it in resources/ beside tools/.
    return {(dir / ".." / "share" / "fangcoif").lexically_normal().string(),
            (dir / ".." / "resources").lexically_normal().string(),
            (dir / "resources").lexically_normal().string()};
}

std::string FileUtils::defaultResourcesDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without the program's own path (a web page's file system) the build's folder is used.
    if (ec) return FANGCOIF_RESOURCES_DIR;
    const std::vector<std::string> candidates = resourcesDirsBeside(exe.parent_path().string());
    std::string looked;
    for (const std::string& dir : candidates) {
        if (fs::is_regular_file(fs::path(dir) / "manifest.json", ec)) return dir;
        looked += (looked.empty() ? "" : ", ") + dir;
    }
    warn(
        "no picture and sound package found beside the program: looked in %s "
        "(--resources DIR names another)",
        looked.c_str());
    return candidates.front();
}

}  // namespace eng
