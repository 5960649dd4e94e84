#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

bool writeAll(int fd, const std::string& bytes) {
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

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, Durability durability) {
    std::string folder, name;
    splitPath(path, &folder, &name);
    if (name.empty()) {
        errno = EISDIR;
        return false;
    }
    // Hidden, beside the target (a rename never crosses file systems), six random letters.
    std::string temp = folder + "/." + name + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkstemp makes the file private; the game's files are ordinary ones.
    if (::fchmod(fd, 0644) != 0 || !writeAll(fd, bytes)) return abandon(fd, temp);
    const bool toDisk = durability == Durability::Disk;
    // The data must be on the disk before the rename makes it the file, or a power cut could
    // leave an empty file where the old one was.
    if (toDisk && ::fsync(fd) != 0) return abandon(fd, temp);
    if (::close(fd) != 0) return abandon(-1, temp);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return abandon(-1, temp);
    if (!toDisk) return true;
    // Makes the rename itself durable; best effort.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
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
    if (!writeAll(fd, bytes)) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

}  // namespace eng
