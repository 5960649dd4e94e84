#pragma once
// The package manifest's picture sizes, read on the folder thread while the video starts.
#include <map>
#include <string>
#include <vector>

#include "Geometry.h"

namespace eng {

// The size of every picture of the manifest's "files" with a string "name" and integer "width"
// and "height" from 1 to kMaxListedSide, and those names in the manifest's order (the first of
// a name counts). False, with nothing kept and a line saying why, for text that is cut short,
// is not JSON or not such an object.
bool readManifestSizes(const std::string& text, std::map<std::string, Size>* sizes,
                       std::vector<std::string>* order);
// A placeholder of the listed size is made in memory: a lying manifest must not exhaust it.
inline constexpr long long kMaxListedSide = 8192;

}  // namespace eng
