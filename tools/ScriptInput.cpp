#include "tools/ScriptInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ios>

#include "engine/StopSignal.h"

ScriptInput::~ScriptInput() {
    if (owned_ && fd_ >= 0) ::close(fd_);
}

bool ScriptInput::open(const std::string& path, std::string* error) {
    if (path == "-") {
        fd_ = STDIN_FILENO;
        owned_ = false;
    } else {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            *error = std::strerror(errno);
            return false;
        }
        owned_ = true;
    }
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        *error = "it is a folder";
        return false;
    }
    return true;
}

ScriptInput::int_type ScriptInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (fd_ < 0 || readError_ != 0) return traits_type::eof();
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            setg(buffer_, buffer_, buffer_ + n);
            return traits_type::to_int_type(*gptr());
        }
        if (n == 0) return traits_type::eof();
        if (errno == EINTR && eng::stopSignal() == 0) continue;
        if (errno == EINTR) return traits_type::eof();  // a stop signal: the script ends here
        // The stream turns this into its bad state, which the driver reports.
        readError_ = errno;
        throw std::ios_base::failure("the script cannot be read");
    }
}
