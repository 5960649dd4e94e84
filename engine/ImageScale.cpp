/*
 * Shrinks a picture in two steps. spansFor works out for one side which source indexes each target
 * index covers and how much of each; boxScaled calls it for columns and for rows, then multiplies
 * the two weights for every source pixel under a target pixel. Colours are summed already
 * multiplied by alpha and divided by the alpha sum at the end.
 */
#include "ImageScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// How much of each source index a target index covers along one side.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Both sizes must be above zero, which boxScaled checks first. From 5 to 2 the step is 2.5: index
// 0 gets source 0 to 2 with weights 1, 1, 0.5, and index 1 gets 2 to 4 with 0.5, 1, 1.
std::vector<Span> spansFor(int sourceSize, int targetSize) {
    std::vector<Span> spans(static_cast<size_t>(targetSize));
    const double step = double(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        const double begin = t * step, end = (t + 1) * step;
        Span& span = spans[static_cast<size_t>(t)];
        span.first = std::min(sourceSize - 1, int(std::floor(begin)));
        // An end on a whole number belongs to the next span: from 4 to 2, the first ends at 2, so
        // its last index is 1. The clamps keep rounding from reaching past the source and leave
        // every span at least one weight.
        const int last = std::min(sourceSize - 1, std::max(span.first, int(std::ceil(end)) - 1));
        for (int s = span.first; s <= last; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            span.weights.push_back(float(std::max(covered, 0.0)));
        }
    }
    return spans;
}

}  // namespace

Image boxScaled(const Image& source, int width, int height) {
    if (source.width() <= 0 || source.height() <= 0 || width <= 0 || height <= 0) return Image();
    const std::vector<Span> across = spansFor(source.width(), width);
    const std::vector<Span> down = spansFor(source.height(), height);
    const std::vector<uint8_t>& in = source.pixels();
    const size_t stride = size_t(source.width()) * 4;
    Image out(width, height);
    std::vector<uint8_t>& px = out.pixels();
    for (int y = 0; y < height; ++y) {
        const Span& rows = down[size_t(y)];
        for (int x = 0; x < width; ++x) {
            const Span& cols = across[size_t(x)];
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (size_t j = 0; j < rows.weights.size(); ++j) {
                const uint8_t* row = in.data() + size_t(rows.first + int(j)) * stride;
                for (size_t i = 0; i < cols.weights.size(); ++i) {
                    const double w = double(rows.weights[j]) * cols.weights[i];
                    const uint8_t* p = row + size_t(cols.first + int(i)) * 4;
                    const double wa = w * p[3];
                    r += wa * p[0];
                    g += wa * p[1];
                    b += wa * p[2];
                    a += wa;
                    area += w;
                }
            }
            uint8_t* o = px.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            // With no alpha under the pixel there is no colour to divide out.
            if (a > 0) {
                o[0] = uint8_t(std::lround(r / a));
                o[1] = uint8_t(std::lround(g / a));
                o[2] = uint8_t(std::lround(b / a));
            }
            // Transparent pixels count here: an opaque and a clear one in equal parts give 127.5,
            // rounded to 128, with the opaque one's colour.
            o[3] = uint8_t(std::lround(a / area));
        }
    }
    return out;
}

}  // namespace eng
