#include "Decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// The first precision whose correctly rounded text reads back as v has the fewest digits, and
// of those texts it is the nearest to v.
std::string shortest(float v, const char* format, int maxPrecision) {
    // The largest float in plain form with 60 decimals takes 101 characters.
    char buf[128];
    if (!std::isfinite(v)) {
        std::snprintf(buf, sizeof buf, "%g", double(v));
        return buf;
    }
    for (int precision = 0; precision <= maxPrecision; ++precision) {
        std::snprintf(buf, sizeof buf, format, precision, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

}  // namespace

std::string shortestDecimal(float v) {
    // Nine significant digits always read back as the same float.
    return shortest(v, "%.*g", 9);
}

std::string shortestFixedDecimal(float v) {
    // The smallest float needs 45 decimals before its digits end.
    return shortest(v, "%.*f", 60);
}

}  // namespace eng
