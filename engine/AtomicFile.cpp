#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace eng {

namespace {

// Closes fd and removes the temporary file, keeping the errno of the step that failed.
bool abandon(int fd, const std::string& temp) {
    const int saved = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return false;
}

void splitPath(const std::string& path, std::string* folder, std::string* name) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        *folder = ".";
        *name = path;
    } else {
        *folder = slash == 0 ? "/" : path.substr(0, slash);
        *name = path.substr(slash + 1);
    }
}

// Writes bytes to a new temporary file in folder for the target name and closes it; its path,
// or "" (errno tells) when any step failed and nothing stays behind.
std::string writeTemporary(const std::string& folder, const std::string& name,
                           const std::string& bytes, bool toDisk) {
    // Hidden, beside the target (a rename never crosses file systems), six random letters.
    std::string temp = folder + "/." + name + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return std::string();
    // mkstemp makes the file private; the game's files are ordinary ones.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAllTo(fd, bytes);
    // The data must be on the disk before the rename makes it the file, or a power cut could
    // leave an empty file where the old one was.
    ok = ok && (!toDisk || ::fsync(fd) == 0);
    if (!ok) {
        abandon(fd, temp);
        return std::string();
    }
    if (::close(fd) != 0) {
        abandon(-1, temp);
        return std::string();
    }
    return temp;
}

// Makes a rename in folder durable; best effort.
void syncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Renames from to to unless something holds to already (errno EEXIST then).
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
    // The page's file system lives in its own memory and this one thread: nothing else can
    // make the name between the look and the rename.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (errno != ENOENT) return -1;
    return std::rename(from.c_str(), to.c_str());
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: a hard link, too, is refused where a name exists.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());
    return 0;
#endif
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, Durability durability) {
    std::string folder, name;
    splitPath(path, &folder, &name);
    if (name.empty()) {
        errno = EISDIR;
        return false;
    }
    const bool toDisk = durability == Durability::Disk;
    const std::string temp = writeTemporary(folder, name, bytes, toDisk);
    if (temp.empty()) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) return abandon(-1, temp);
    if (toDisk) syncFolder(folder);
    return true;
}

bool writeNewFileAtomically(const std::string& folder, const std::string& bytes,
                            const std::function<std::string(int attempt)>& nameFor,
                            std::string* written, Durability durability) {
    written->clear();
    std::string name = nameFor(0);
    if (name.empty() || name.find('/') != std::string::npos) {
        errno = name.empty() ? EEXIST : EINVAL;
        return false;
    }
    const bool toDisk = durability == Durability::Disk;
    const std::string temp = writeTemporary(folder, name, bytes, toDisk);
    if (temp.empty()) return false;
    for (int attempt = 1;; ++attempt) {
        if (renameNoReplace(temp, folder + "/" + name) == 0) break;
        if (errno != EEXIST) return abandon(-1, temp);
        name = nameFor(attempt);
        if (name.empty() || name.find('/') != std::string::npos) {
            errno = name.empty() ? EEXIST : EINVAL;
            return abandon(-1, temp);
        }
    }
    if (toDisk) syncFolder(folder);
    *written = name;
    return true;
}

bool writeOutputFile(const std::string& path, const std::string& bytes) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return false;
        return writeFileAtomically(path, bytes);
    }
    if (S_ISREG(st.st_mode)) return writeFileAtomically(path, bytes);
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // A FIFO waits for its reader, as a shell's redirection does.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    if (!writeAllTo(fd, bytes)) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

bool writeAllTo(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace eng
