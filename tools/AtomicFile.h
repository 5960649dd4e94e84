#pragma once
// Writing a whole file so that a reader never sees half of it.
#include <string>

// Writes text to a temporary file beside path and renames it over path. False when any step
// failed; an earlier file at path is then left as it was.
bool writeFileAtomically(const std::string& path, const std::string& text);
