#pragma once
// Floats written as text that reads back as the same float, with as few digits as that takes
// ("0.9", not "0.899999976"), in the C locale. The same on every standard library.
#include <string>

namespace eng {

// The shortest decimal, exponent form allowed ("1e-07").
std::string shortestDecimal(float v);
// The shortest plain decimal, no exponent ("0.0000001").
std::string shortestFixedDecimal(float v);

}  // namespace eng
