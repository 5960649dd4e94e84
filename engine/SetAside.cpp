#include "SetAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace eng {

namespace {

// A rename that fails (EEXIST) rather than replace a file at to.
bool renameNoReplace(const std::string& from, const std::string& to) {
#if defined(__EMSCRIPTEN__)
    // The page's file system has neither hard links nor the flag, and no other process that
    // could make the name between the look and the rename.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    if (errno != ENOENT) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a second name made exclusively, then the first removed.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    if (::unlink(from.c_str()) != 0) {
        const int saved = errno;
        ::unlink(to.c_str());
        errno = saved;
        return false;
    }
    return true;
#endif
}

}  // namespace

bool setAside(const std::string& path, const std::string& suffix, std::string* movedTo) {
    // Enough for a file refused at every launch of a day without ever looping for ever.
    constexpr int kMaxTries = 1000;
    for (int n = 1; n <= kMaxTries; ++n) {
        const std::string name = path + suffix + (n == 1 ? "" : "-" + std::to_string(n));
        if (renameNoReplace(path, name)) {
            *movedTo = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

std::string fileStamp(std::time_t when) {
    std::tm local{};
    char text[32] = "";
    if (!::localtime_r(&when, &local) ||
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0)
        return "unknown-time";
    return text;
}

}  // namespace eng
