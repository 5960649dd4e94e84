#include "FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Log.h"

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

void FileUtils::setResourcesDir(const std::string& dir) {
    resources_ = withSlash(dir);
}

bool FileUtils::setWritableDir(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        warn("writable folder %s cannot be created%s%s", dir.c_str(), ec ? ": " : " (not a folder)",
             ec ? ec.message().c_str() : "");
        return false;
    }
    writable_ = withSlash(dir);
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isSafeName(name)) return std::string();
    return resources_ + name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

std::string FileUtils::defaultWritableDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/fangcoif";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/fangcoif";
    return (fs::temp_directory_path() / "fangcoif").string();
}

std::string FileUtils::defaultResourcesDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "resources";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return FANGCOIF_RESOURCES_DIR;
}

}  // namespace eng
