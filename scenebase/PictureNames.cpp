/*
 * Fills the "%d" places of a name by plain text search, from left to right, one number per place.
 */
#include "scenebase/PictureNames.h"

namespace {

void replaceNext(std::string& name, size_t& from, int n) {
    const size_t at = name.find("%d", from);
    if (at == std::string::npos) return;
    const std::string number = std::to_string(n);
    name.replace(at, 2, number);
    // The next search starts behind the digits just written: "a%d_b%d" with 12 continues at index
    // 3.
    from = at + number.size();
}

}  // namespace

std::string numberedName(const std::string& pattern, int n) {
    std::string name = pattern;
    size_t from = 0;
    replaceNext(name, from, n);
    return name;
}

std::string numberedName(const std::string& pattern, int n, int m) {
    std::string name = pattern;
    size_t from = 0;
    replaceNext(name, from, n);
    replaceNext(name, from, m);
    return name;
}
