#pragma once
// Work too long for one task of the page, cut into steps that each get a browser frame of their
// own: between two steps the page draws (its loading screen keeps moving) and takes input.
#include <functional>
#include <vector>

namespace eng {
namespace browser {

// Runs the steps in order, each in its own animation frame, the first in the next one. A step
// that returns false ends the run and failed is called. Returns at once in a browser; outside
// one the steps run in turn before it returns.
void runSteps(std::vector<std::function<bool()>> steps, std::function<void()> failed);

}  // namespace browser
}  // namespace eng
