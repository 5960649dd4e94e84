#pragma once
// Two ways to make writes fail as they do on a full disk, for the tests of every area:
// - FileSizeLimit: while it lives, no file of this process may grow past a few bytes (EFBIG).
//   It needs no privilege, so those tests always run.
// - FullFolder: a tiny file system mounted on a folder and filled to its last byte (ENOSPC).
//   Mounting needs root; a test skips when it cannot mount.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Without this the kernel ends the process at the first write past the limit.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

class FullFolder {
  public:
    // Mounts a tmpfs of kib KiB on dir (created if needed); mounted() tells whether that
    // worked. It is full only once fill() ran.
    explicit FullFolder(const std::string& dir, int kib = 64) : dir_(dir) {
        std::filesystem::create_directories(dir);
        const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
        mounted_ =
            geteuid() == 0 && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~FullFolder() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool mounted() const { return mounted_; }
    // Writes a filler file until the file system has no byte left.
    void fill() const {
        std::FILE* f = std::fopen((dir_ + "/filler").c_str(), "wb");
        if (!f) return;
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(512, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        for (int i = 0; i < 512 && std::fputc('x', f) != EOF; ++i) {
        }
        std::fclose(f);
    }

  private:
    std::string dir_;
    bool mounted_ = false;
};

}  // namespace testsupport
