#include "tools/ScriptInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ios>

#include "engine/StopSignal.h"
#include "tools/ScriptCommand.h"

ScriptInput::~ScriptInput() {
    if (owned_ && fd_ >= 0) ::close(fd_);
}

bool ScriptInput::open(const std::string& path, std::string* error) {
    if (path == "-") {
        fd_ = STDIN_FILENO;
        owned_ = false;
    } else {
        // A blocking open of a FIFO waits for its writer, and a stop signal that comes between
        // the check below and the open would leave it waiting for ever. With the stop pipe in
        // place the open does not wait: the first read does, beside the stop pipe.
        const bool waitInRead = eng::stopSignalFd() >= 0;
        const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (waitInRead ? O_NONBLOCK : 0);
        do {
            if (eng::stopSignal() != 0) {
                *error = "stopped by a signal";
                return false;
            }
            fd_ = ::open(path.c_str(), flags);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            *error = std::strerror(errno);
            return false;
        }
        owned_ = true;
        // Reads block again once the poll has found bytes (or the writer's end) to read.
        const int status = waitInRead ? ::fcntl(fd_, F_GETFL) : 0;
        if (status < 0 || (waitInRead && ::fcntl(fd_, F_SETFL, status & ~O_NONBLOCK) != 0)) {
            *error = std::strerror(errno);
            return false;
        }
    }
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        *error = "it is a folder";
        return false;
    }
    return true;
}

bool ScriptInput::waitForInput() {
    const int stopFd = eng::stopSignalFd();
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        if (eng::stopSignal() != 0) return false;
        // Without the handlers there is nothing to wait for beside the input: read blocks.
        if (stopFd < 0) return true;
        const int ready = ::poll(fds, 2, -1);
        if (ready > 0) return eng::stopSignal() == 0;
        // A poll that fails leaves the read to tell what is wrong.
        if (ready < 0 && errno != EINTR) return true;
    }
}

ScriptInput::int_type ScriptInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (fd_ < 0 || readError_ != 0) return traits_type::eof();
    for (;;) {
        if (!waitForInput()) return traits_type::eof();  // a stop signal: the script ends here
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            setg(buffer_, buffer_, buffer_ + n);
            return traits_type::to_int_type(*gptr());
        }
        if (n == 0) return traits_type::eof();
        if (errno == EINTR || errno == EAGAIN) continue;
        // The stream turns this into its bad state, which the driver reports.
        readError_ = errno;
        throw std::ios_base::failure("the script cannot be read");
    }
}

ScriptLineRead readScriptLine(std::istream& in, std::string* line) {
    line->clear();
    const std::istream::sentry ready(in, true);
    if (!ready) return ScriptLineRead::End;
    std::ios_base::iostate state = std::ios_base::goodbit;
    ScriptLineRead result = ScriptLineRead::Line;
    // What std::getline does, with a bound: a line of any length takes no more memory than it.
    try {
        std::streambuf& buffer = *in.rdbuf();
        for (;;) {
            const std::streambuf::int_type c = buffer.sbumpc();
            if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) {
                state |= std::ios_base::eofbit;
                if (line->empty()) {
                    state |= std::ios_base::failbit;
                    result = ScriptLineRead::End;
                }
                break;
            }
            if (c == '\n') break;
            line->push_back(std::streambuf::traits_type::to_char_type(c));
            if (line->size() > kMaxScriptLineBytes) {
                result = ScriptLineRead::TooLong;
                break;
            }
        }
    } catch (...) {
        state |= std::ios_base::badbit;
        result = ScriptLineRead::End;
    }
    in.setstate(state);
    return result;
}
