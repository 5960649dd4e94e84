#include "platform/PictureCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/RegularFile.h"

namespace {

// The largest picture the game shares is a 1024 x 768 RGBA PNG, well under this.
constexpr size_t kMaxPictureBytes = 32u << 20;
// Past this many pictures in one second something is wrong with the folder, not the clock.
constexpr int kMaxNumber = 999;
const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

std::string reason(int error) {
    return std::strerror(error);
}

// Owns a file descriptor.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now, telling whether the last writes reached the file.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Opens the folder itself, never what a link there points to; makes it when missing.
int openFolder(const std::string& folder, std::string* error) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = "cannot make " + folder + ": " + reason(errno);
        return -1;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        struct stat link {};
        const bool isLink = ::lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        *error = folder + (isLink ? " is a link" : ": " + reason(errno));
    }
    return fd;
}

// A hidden file of the folder under an unpredictable name, made by this call alone.
int createTemporary(int folder, std::string* name) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char text[40];
        std::snprintf(text, sizeof text, ".Fangcoif-%08x%08x.part", random(), random());
        const int fd =
            ::openat(folder, text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            *name = text;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Gives the temporary file the name, unless a file (of any kind) has it: false with EEXIST
// then, and with errno set by the failing step otherwise.
bool placeWithoutReplacing(int folder, const std::string& temporary, const std::string& name) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(RENAME_NOREPLACE)
    if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // File systems without the flag take a link instead, which never replaces either.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
    if (::linkat(folder, temporary.c_str(), folder, name.c_str(), 0) != 0) return false;
    if (::unlinkat(folder, temporary.c_str(), 0) != 0)
        eng::warn("the temporary copy %s stays beside %s: %s", temporary.c_str(), name.c_str(),
                  reason(errno).c_str());
    return true;
}

std::string numberedName(const std::string& stem, int number) {
    const std::string extension = ".png";
    if (number == 1) return stem + extension;
    return stem + " (" + std::to_string(number) + ")" + extension;
}

}  // namespace

std::string pictureCopyStem(std::time_t when) {
    std::tm local{};
    char text[64] = "Fangcoif";
    if (::localtime_r(&when, &local))
        std::strftime(text, sizeof text, "Fangcoif %Y-%m-%d %H-%M-%S", &local);
    return text;
}

PictureCopy copyPictureInto(const std::string& source, const std::string& folder,
                            std::time_t when) {
    PictureCopy result;
    std::string bytes;
    const eng::ReadResult read = eng::readRegularFile(source, kMaxPictureBytes, &bytes);
    if (read != eng::ReadResult::Ok) {
        result.error = "cannot read " + source + ": " + eng::describe(read);
        return result;
    }
    if (bytes.compare(0, sizeof kPngSignature - 1, kPngSignature) != 0) {
        result.error = source + " is not a PNG picture";
        return result;
    }
    const Descriptor dir(openFolder(folder, &result.error));
    if (dir.get() < 0) return result;

    std::string temporary;
    Descriptor file(createTemporary(dir.get(), &temporary));
    if (file.get() < 0) {
        result.error = "cannot write in " + folder + ": " + reason(errno);
        return result;
    }
    const bool written = eng::writeAllTo(file.get(), bytes);
    const int writeError = errno;
    // A full disk may only say so when the file is closed.
    const bool closed = file.close();
    if (!written || !closed) {
        result.error = "cannot write in " + folder + ": " + reason(written ? errno : writeError);
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return result;
    }
    const std::string stem = pictureCopyStem(when);
    for (int number = 1; number <= kMaxNumber; ++number) {
        const std::string name = numberedName(stem, number);
        if (placeWithoutReplacing(dir.get(), temporary, name)) {
            result.copied = true;
            result.path = folder + "/" + name;
            return result;
        }
        if (errno != EEXIST) {
            result.error = "cannot name the copy " + folder + "/" + name + ": " + reason(errno);
            break;
        }
    }
    if (result.error.empty()) result.error = "every name for " + stem + " is taken in " + folder;
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    return result;
}
