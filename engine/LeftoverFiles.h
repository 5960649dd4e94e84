#pragma once
// The temporary files a write cut off by a kill or a power cut leaves in a folder
// (writeFileAtomically's ".NAME.tmp-XXXXXX"): they hold nothing anyone will read again.
#include <ctime>
#include <string>

namespace eng {

// A running write holds its temporary file for well under this long.
constexpr std::time_t kLeftoverAgeSeconds = 60;

// Removes from folder, and from the folders of this user directly in it (the album's, say; not
// deeper, never through a link), the regular files of this user named as the atomic writer
// names its temporary files and last changed at least kLeftoverAgeSeconds before now. Links,
// folders, other users' files and every other name are left alone. The number removed; a
// failure to read a folder or to remove a file is said on standard error.
int removeLeftoverTemporaries(const std::string& folder, std::time_t now);

}  // namespace eng
