// Where the game puts the character's parts, in design points. The pictures that must line
// up (faces, bodies, hair, masks, dresses, glasses) are all drawn in design space around
// these points, so they meet wherever the game places them.
#pragma once

#include <array>

#include "Draw.h"
#include "makeover/HairRoots.h"

namespace layout {

// Head centres. The salon and dress-up heads carry the 95 strand roots on their crown.
constexpr Pt kCatHeadSalon{514, 392};
constexpr Pt kDogHeadSalon{514, 346};
constexpr Pt kCatHeadBath{605, 545};
constexpr Pt kDogHeadBath{605, 480};

// Head shapes: half-width, upper and lower half-heights.
constexpr double kCatHeadRx = 178, kCatHeadTop = 165, kCatHeadBottom = 150;
constexpr double kDogHeadRx = 182, kDogHeadTop = 195, kDogHeadBottom = 150;

// Eyes relative to the head centre (the sunglasses sit on them).
constexpr double kCatEyeDx = 58, kCatEyeDy = -32;
constexpr double kDogEyeDx = 60, kDogEyeDy = -20;

// The strand roots, in the game's strand order (the game's own table).
extern const std::array<Pt, kHairRootCount> kRoots;

}  // namespace layout
