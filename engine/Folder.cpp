/*
 * Thin wrappers over POSIX calls that judge the last part of a path itself, never a link's target.
 * They share no state, so an answer may be outdated once the caller acts on it. Where errno
 * carries the cause of a failure, it is set or restored last.
 */
#include "Folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

bool makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) return true;
    // The lstat succeeded, so errno would otherwise still say EEXIST.
    errno = ENOTDIR;
    return false;
}

bool listRegularFiles(const std::string& folder, std::vector<std::string>* names) {
    names->clear();
    // Opened once without following a link; every look goes through that handle.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) return false;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        // close may overwrite the cause fdopendir left.
        const int saved = errno;
        ::close(dirFd);
        errno = saved;
        return false;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            names->push_back(entry->d_name);
        // readdir returns null both at the end and on failure, so a leftover error from fstatat
        // would pass for a failed read.
        errno = 0;
    }
    const int readError = errno;
    ::closedir(dir);
    errno = readError;
    // After a failed read, names keeps what was found so far.
    return readError == 0;
}

bool isRegularFileIn(const std::string& folder, const std::string& name) {
    struct stat st {};
    return ::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool regularFileTimeIn(const std::string& folder, const std::string& name, int64_t* modifiedNs) {
    struct stat st {};
    if (::lstat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    *modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool removeFileIn(const std::string& folder, const std::string& name) {
    // A name such as "a/b" would reach outside the folder's own entries.
    if (name.empty() || name.find('/') != std::string::npos) {
        errno = EINVAL;
        return false;
    }
    return ::unlink((folder + "/" + name).c_str()) == 0;
}

}  // namespace eng
