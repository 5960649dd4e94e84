#include "tools/RunFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

std::string temporaryRoot() {
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir && tmpdir[0] == '/') return tmpdir;
    return "/tmp";
}

}  // namespace

RunFolder::RunFolder() {
    std::string root = temporaryRoot();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    std::string pattern = (root == "/" ? "" : root) + "/fangcoif-run-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes a folder no other user can write into, under a name nobody had.
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder for the run in " + root + ": " +
                                 std::strerror(errno));
    path_ = name.data();
}

RunFolder::~RunFolder() {
    // remove_all removes a link as a link: nothing outside the folder is touched.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec)
        std::fprintf(stderr, "fangcoif: cannot remove the run's folder %s: %s\n", path_.c_str(),
                     ec.message().c_str());
}
