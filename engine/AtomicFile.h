#pragma once
// Writing a whole file so that neither a reader nor a crash ever sees half of it: the bytes go
// to a new temporary file beside the target (created exclusively under an unpredictable name,
// so a planted link cannot redirect it), reach the disk, and are renamed over the target.
#include <functional>
#include <string>

namespace eng {

// Where the bytes are when a write returns. Disk: the game's own state, which a power cut must
// neither lose nor break. Cache: a picture handed to others, whole for every reader all the
// same; a power cut may lose it, and the write does not wait for the disk.
enum class Durability { Disk, Cache };

// False when any step failed (errno tells why); an earlier file at path is then left as it
// was and no temporary file stays behind. A link at path is replaced, never followed: the
// engine's own files never send bytes anywhere else.
bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         Durability durability = Durability::Disk);

// Writes bytes, whole and as durably as writeFileAtomically, as a new file of folder that never
// replaces an existing one, whoever made that file and however late: under nameFor(0), else
// nameFor(1), and so on, the first name no file holds; *written is that name. nameFor gives ""
// when it has no more names: false with errno EEXIST then. False (errno tells) when any other
// step failed; no temporary file stays behind either way.
bool writeNewFileAtomically(const std::string& folder, const std::string& bytes,
                            const std::function<std::string(int attempt)>& nameFor,
                            std::string* written, Durability durability = Durability::Disk);

// For files that a user names (a driver's dump or shot): a regular file or a new name is
// replaced atomically as above; a FIFO, a device or a link is opened and written as a stream,
// so "/dev/stdout" and pipes keep working and a link keeps pointing where it did. False (errno
// tells) when anything was not written, a folder included.
bool writeOutputFile(const std::string& path, const std::string& bytes);

// Writes every byte to the open file fd, going on after an interrupted or short write; false
// (errno tells, ENOSPC for a write that took nothing) when it could not.
bool writeAllTo(int fd, const std::string& bytes);

}  // namespace eng
