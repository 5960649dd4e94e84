#include "LeftoverFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "Log.h"

namespace eng {

namespace {

bool isAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "." + a non-empty name + ".tmp-" + the six letters or digits mkstemp puts in.
bool isAtomicWriterTemporary(const std::string& name) {
    static const std::string kMark = ".tmp-";
    constexpr size_t kRandom = 6;
    if (name.size() < 1 + 1 + kMark.size() + kRandom || name[0] != '.') return false;
    const size_t mark = name.size() - kRandom - kMark.size();
    if (name.compare(mark, kMark.size(), kMark) != 0) return false;
    for (size_t i = name.size() - kRandom; i < name.size(); ++i)
        if (!isAlphanumeric(name[i])) return false;
    return true;
}

// Removes the leftovers directly in the folder dirFd holds (and gives up), then, when
// intoFolders, those of each folder of this user directly in it. Said as "folder/NAME".
int removeIn(int dirFd, const std::string& folder, std::time_t now, bool intoFolders) {
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        warn("cannot look for unfinished writes in %s: %s", folder.c_str(), std::strerror(errno));
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    const uid_t self = ::geteuid();
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (st.st_uid != self) continue;
        if (S_ISDIR(st.st_mode)) {
            if (intoFolders) folders.push_back(name);
            continue;
        }
        if (!S_ISREG(st.st_mode) || !isAtomicWriterTemporary(name)) continue;
        // A clock set back makes a file look new: it stays until a later launch.
        if (now - st.st_mtime < kLeftoverAgeSeconds) continue;
        if (::unlinkat(dirFd, name.c_str(), 0) == 0) {
            ++removed;
        } else if (errno != ENOENT) {  // gone already: nothing to do
            warn("cannot remove %s%s left by an unfinished write: %s", prefix.c_str(), name.c_str(),
                 std::strerror(errno));
        }
    }
    for (const std::string& name : folders) {
        // Opened from the folder's own handle without following a link: a folder swapped for
        // a link meanwhile is not entered.
        const int inner =
            ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) {
            if (errno != ENOENT && errno != ELOOP && errno != ENOTDIR)
                warn("cannot look for unfinished writes in %s%s: %s", prefix.c_str(), name.c_str(),
                     std::strerror(errno));
            continue;
        }
        removed += removeIn(inner, prefix + name, now, false);
    }
    ::closedir(dir);
    return removed;
}

}  // namespace

int removeLeftoverTemporaries(const std::string& folder, std::time_t now) {
    // Every look and removal goes through the folder opened once, so a folder swapped for a
    // link while this runs is never followed.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) {
        warn("cannot look for unfinished writes in %s: %s", folder.c_str(), std::strerror(errno));
        return 0;
    }
    return removeIn(dirFd, folder, now, true);
}

}  // namespace eng
