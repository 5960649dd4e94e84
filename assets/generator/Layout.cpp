/*
 * Converts the shared kHairRoots table to Pt values, index for index, without adjusting any
 * coordinates.
 */
#include "Layout.h"

#include <array>

namespace layout {

const std::array<Pt, kHairRootCount> kRoots = [] {
    std::array<Pt, kHairRootCount> roots{};
    for (int i = 0; i < kHairRootCount; ++i) roots[i] = Pt{kHairRoots[i].x, kHairRoots[i].y};
    return roots;
}();

}  // namespace layout
