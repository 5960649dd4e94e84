#pragma once
// A folder whose writes fail, for the tests of every area. As root (CI) it is a small tmpfs
// mounted on the folder and remounted read-only (EROFS: root may write anywhere else); for any
// other user the folder's own write permission is taken away (EACCES). Either way the test
// runs: files made before lock() stay readable, unlock() makes the folder writable again.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

class ReadOnlyFolder {
  public:
    // dir is created if needed; as root it is a fresh, empty mount.
    explicit ReadOnlyFolder(const std::string& dir) : dir_(dir) {
        std::filesystem::create_directories(dir);
        mounted_ = geteuid() == 0 &&
                   ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1024k,mode=0755") == 0;
    }
    ~ReadOnlyFolder() {
        if (mounted_) {
            ::umount2(dir_.c_str(), MNT_DETACH);
        } else {
            ::chmod(dir_.c_str(), 0755);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether it is the read-only file system (root) rather than a folder without permission.
    bool mounted() const { return mounted_; }
    // The text of the error a write into the folder now gets.
    const char* error() const { return mounted_ ? "Read-only file system" : "Permission denied"; }
    bool lock() const { return change(true); }
    bool unlock() const { return change(false); }

  private:
    bool change(bool readOnly) const {
        if (!mounted_) return ::chmod(dir_.c_str(), readOnly ? 0555 : 0755) == 0;
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", flags, "size=1024k,mode=0755") == 0;
    }
    std::string dir_;
    bool mounted_ = false;
};

}  // namespace testsupport
