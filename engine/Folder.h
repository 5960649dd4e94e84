#pragma once
// The few folder operations the game's own files need beyond whole-file writes: making a
// folder, listing its regular files and removing one of them. None of them follows a link.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Makes the folder at path (mode 0700) unless a real folder is there already. False (errno
// tells) when it cannot be made or something else, a link included, holds the name.
bool makeFolder(const std::string& path);

// The names of the regular files directly in folder, in no order: links, folders, FIFOs and
// devices are left out. False (errno tells) when the folder cannot be read.
bool listRegularFiles(const std::string& folder, std::vector<std::string>* names);

// Whether name in folder is a regular file itself, not a link to one.
bool isRegularFileIn(const std::string& folder, const std::string& name);

// Whether name in folder is a regular file itself and, when it is, its last change in
// nanoseconds since 1970.
bool regularFileTimeIn(const std::string& folder, const std::string& name, int64_t* modifiedNs);

// Removes the file name of folder; false (errno tells) when it could not.
bool removeFileIn(const std::string& folder, const std::string& name);

}  // namespace eng
