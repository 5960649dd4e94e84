#pragma once
// Reading a file from outside (settings, pictures, sounds) that may be anything: only a regular
// file is read, opened without blocking (a FIFO or a device never hangs the game), and only up
// to a size cap (a huge file is refused before it fills the memory).
#include <string>

namespace eng {

enum class ReadResult {
    Ok,
    Missing,     // no such file
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // more than the cap
    Failed,      // open or read error (errno tells)
};

// Reads the whole file at path into out. A link is followed to what it names.
ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string* out);
// Reads at most count bytes from the start of the regular file at path (fewer when it is
// shorter), for a look at a header without reading a whole file. A link is not followed
// (NotRegular), so a folder's own files are read, never what a link names.
ReadResult readFileHead(const std::string& path, size_t count, std::string* out);
// A short English reason for a result other than Ok, for log lines.
std::string describe(ReadResult result);

}  // namespace eng
