#pragma once
// Writing a whole file so that neither a reader nor a crash ever sees half of it: the bytes go
// to a temporary file beside the target, reach the disk, and are renamed over the target.
#include <string>

namespace eng {

// False when any step failed; an earlier file at path is then left as it was.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

// For writers that make the temporary file themselves (a PNG encoder): the name to write to,
// then commitTemporaryFile, which flushes it to the disk and renames it over path (and removes
// it when that fails).
std::string temporaryPathFor(const std::string& path);
bool commitTemporaryFile(const std::string& temp, const std::string& path);

}  // namespace eng
