/*
 * Reads a file whole or just its start. Both readers open the path first and check the type on the
 * open descriptor, so what was checked is what is read even if the path is replaced meanwhile. For
 * any result but Ok the output is left empty. With Failed the cause stays in errno, where
 * describe() looks for it, so call that before anything else can change errno.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string* out) {
    out->clear();
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    if (::fstat(fd, &st) != 0) {
        result = ReadResult::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::NotRegular;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result = ReadResult::TooLarge;
    } else {
        // Only a hint: the loop reads to the end of the file, as some files, such as those in
        // /proc, report size 0.
        out->reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = ReadResult::Failed;
                break;
            }
            if (n == 0) break;
            // The file may grow while it is read.
            if (out->size() + static_cast<size_t>(n) > maxBytes) {
                // A file of exactly maxBytes still passes; one byte more ends here.
                result = ReadResult::TooLarge;
                break;
            }
            out->append(buf, static_cast<size_t>(n));
        }
    }
    // Closing may overwrite the errno of a failed read.
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    if (result != ReadResult::Ok) out->clear();
    return result;
}

ReadResult readFileHead(const std::string& path, size_t count, std::string* out) {
    out->assign(count, '\0');
    // Unlike readRegularFile, this refuses a symbolic link as the last part of the path; open then
    // fails with ELOOP.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out->clear();
        if (errno == ELOOP) return ReadResult::NotRegular;
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    size_t done = 0;
    if (::fstat(fd, &st) != 0) {
        result = ReadResult::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::NotRegular;
    } else {
        while (done < count) {
            // A read may return fewer bytes than asked, so each continues where the last stopped.
            const ssize_t n = ::read(fd, out->data() + done, count - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) result = ReadResult::Failed;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
    }
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    // A shorter file is still Ok: 10 bytes with a count of 33 give a string of 10, so callers must
    // check the size.
    out->resize(result == ReadResult::Ok ? done : 0);
    return result;
}

std::string describe(ReadResult result) {
    switch (result) {
        case ReadResult::Ok:
            return "read";
        case ReadResult::Missing:
            return "missing";
        case ReadResult::NotRegular:
            return "not a regular file";
        case ReadResult::TooLarge:
            return "too large";
        case ReadResult::Failed:
            return std::strerror(errno);
    }
    return "unreadable";
}

}  // namespace eng
