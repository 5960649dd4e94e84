#pragma once
// Touches as the platform delivers them: view coordinates, y down, in the view's own units.
#include <vector>

#include "Geometry.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 locationInView;  // y down
};

using TouchSet = std::vector<Touch>;

}  // namespace eng
