#include "FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Past this many boxes, merging them pair by pair costs more than the frame saves.
constexpr size_t kMostBoxesMergedInPairs = 32;
// The side in pixels of the first grid that many small changes are gathered on.
constexpr int kFirstCell = 32;
// Lists that differ in more pairs of draws than this are not aligned: draws between their
// common start and end count as changed, pair by pair where both have as many.
constexpr size_t kMostPairsAligned = 128 * 128;

// Rectangles of the cells (cell x cell pixels) that the boxes touch: runs of touched cells in a
// row, joined with the run just above where both span the same cells.
std::vector<PixelBox> cellsTouched(const std::vector<PixelBox>& boxes, int cell) {
    PixelBox all;
    for (const PixelBox& b : boxes) all = all.united(b);
    const int cols = (all.x1 - all.x0 + cell - 1) / cell,
              rows = (all.y1 - all.y0 + cell - 1) / cell;
    std::vector<char> touched(size_t(cols) * size_t(rows), 0);
    for (const PixelBox& b : boxes) {
        const int c0 = (b.x0 - all.x0) / cell, c1 = (b.x1 - 1 - all.x0) / cell;
        const int r0 = (b.y0 - all.y0) / cell, r1 = (b.y1 - 1 - all.y0) / cell;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) touched[size_t(r) * cols + c] = 1;
    }
    std::vector<PixelBox> out;
    std::vector<size_t> above;  // rectangles that end at the row above
    for (int r = 0; r < rows; ++r) {
        std::vector<size_t> here;
        for (int c = 0; c < cols;) {
            if (!touched[size_t(r) * cols + c]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < cols && touched[size_t(r) * cols + c]) ++c;
            const PixelBox run{all.x0 + start * cell, all.y0 + r * cell,
                               std::min(all.x1, all.x0 + c * cell),
                               std::min(all.y1, all.y0 + (r + 1) * cell)};
            size_t joined = out.size();
            for (size_t k : above)
                if (out[k].x0 == run.x0 && out[k].x1 == run.x1) joined = k;
            if (joined < out.size()) {
                out[joined].y1 = run.y1;
            } else {
                out.push_back(run);
            }
            here.push_back(joined);
        }
        above.swap(here);
    }
    return out;
}

}  // namespace

PixelBox PixelBox::united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::clipped(const PixelBox& o) const {
    PixelBox c{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return c.empty() ? PixelBox() : c;
}

PixelBox boxAround(const float points[4][2]) {
    float minX = points[0][0], maxX = minX, minY = points[0][1], maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, points[i][0]);
        maxX = std::max(maxX, points[i][0]);
        minY = std::min(minY, points[i][1]);
        maxY = std::max(maxY, points[i][1]);
    }
    // Far outside any frame (or not a number): the whole frame, which clipping then gives.
    constexpr float kFar = 1.0e8f;
    if (!(minX > -kFar && maxX < kFar && minY > -kFar && maxY < kFar))
        return {-int(kFar), -int(kFar), int(kFar), int(kFar)};
    return {int(std::floor(minX)) - 1, int(std::floor(minY)) - 1, int(std::ceil(maxX)) + 1,
            int(std::ceil(maxY)) + 1};
}

bool FrameDraw::looksLike(const FrameDraw& o) const {
    if (texture != o.texture || owner != o.owner || flags != o.flags || !(bounds == o.bounds))
        return false;
    // Compared bit for bit: a draw that moved by the least amount is another draw.
    if (std::memcmp(values, o.values, sizeof values) != 0) return false;
    return !owner || (!keep.expired() && !o.keep.expired());
}

std::vector<PixelBox> changedBoxes(const std::vector<FrameDraw>& before,
                                   const std::vector<FrameDraw>& now) {
    // Draws the same at the start and the end of both lists put the same pixels under and over
    // the rest, so only the draws between can change a pixel.
    const size_t shorter = std::min(before.size(), now.size());
    size_t head = 0;
    while (head < shorter && now[head].looksLike(before[head])) ++head;
    size_t tail = 0;
    while (tail < shorter - head &&
           now[now.size() - 1 - tail].looksLike(before[before.size() - 1 - tail]))
        ++tail;
    std::vector<PixelBox> boxes;
    const size_t beforeEnd = before.size() - tail, nowEnd = now.size() - tail;
    const size_t n = beforeEnd - head, m = nowEnd - head;
    if (n * m > kMostPairsAligned) {
        if (n == m) {
            // As many draws between: a pixel that none of the differing pairs covers sees the
            // same draws in the same order.
            for (size_t i = head; i < nowEnd; ++i) {
                if (now[i].looksLike(before[i])) continue;
                boxes.push_back(before[i].bounds);
                boxes.push_back(now[i].bounds);
            }
            return boxes;
        }
        for (size_t i = head; i < beforeEnd; ++i) boxes.push_back(before[i].bounds);
        for (size_t i = head; i < nowEnd; ++i) boxes.push_back(now[i].bounds);
        return boxes;
    }
    // The draws common to both in the same order that cover the most pixels: a pixel that no
    // other draw covers sees the same draws in the same order. A draw added, removed or moved in
    // the order changes only the pixels under it, even among draws that cover the whole frame.
    std::vector<long long> kept((n + 1) * (m + 1), 0);
    const auto at = [&](size_t i, size_t j) -> long long& { return kept[i * (m + 1) + j]; };
    const auto same = [&](size_t i, size_t j) { return before[head + i].looksLike(now[head + j]); };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;) {
            at(i, j) = std::max(at(i + 1, j), at(i, j + 1));
            if (same(i, j))
                at(i, j) = std::max(at(i, j), at(i + 1, j + 1) + 1 + now[head + j].bounds.area());
        }
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && same(i, j) &&
            at(i, j) == at(i + 1, j + 1) + 1 + now[head + j].bounds.area()) {
            ++i;
            ++j;
        } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
            boxes.push_back(before[head + i++].bounds);
        } else {
            boxes.push_back(now[head + j++].bounds);
        }
    }
    return boxes;
}

void mergeBoxes(std::vector<PixelBox>& boxes, size_t maxBoxes) {
    boxes.erase(
        std::remove_if(boxes.begin(), boxes.end(), [](const PixelBox& b) { return b.empty(); }),
        boxes.end());
    if (boxes.empty()) return;
    maxBoxes = std::max<size_t>(1, maxBoxes);
    // Many small changes (strands under the dryer, sparkles): the cells of a grid that they
    // touch, as rectangles of whole rows of cells, coarser until they are few.
    for (int cell = kFirstCell; boxes.size() > kMostBoxesMergedInPairs; cell *= 2)
        boxes = cellsTouched(boxes, cell);
    for (;;) {
        // Overlapping boxes first: their union is never more to draw than both.
        bool merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (!boxes[i].intersects(boxes[j])) continue;
                boxes[i] = boxes[i].united(boxes[j]);
                boxes.erase(boxes.begin() + long(j));
                merged = true;
                break;
            }
        }
        if (merged) continue;
        if (boxes.size() <= maxBoxes) return;
        // Then the pair whose union adds the fewest pixels.
        size_t bestI = 0, bestJ = 1;
        long long bestGrowth = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const long long growth =
                    boxes[i].united(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        boxes[bestI] = boxes[bestI].united(boxes[bestJ]);
        boxes.erase(boxes.begin() + long(bestJ));
    }
}

PixelBox quadPixelsOfTexels(const float corners[4][2], const float part[4], bool flipX, bool flipY,
                            int width, int height, const PixelBox& texels) {
    const PixelBox quad = boxAround(corners);
    if (texels.empty() || width <= 0 || height <= 0) return {};
    const float left = part[0], top = part[1], right = part[2], bottom = part[3];
    // A texel filters into its neighbours: one more on every side.
    const float ua = std::max(std::min(left, right), float(texels.x0 - 1) / float(width));
    const float ub = std::min(std::max(left, right), float(texels.x1 + 1) / float(width));
    const float va = std::max(std::min(top, bottom), float(texels.y0 - 1) / float(height));
    const float vb = std::min(std::max(top, bottom), float(texels.y1 + 1) / float(height));
    if (ua > ub || va > vb) return {};
    const float u0 = flipX ? right : left, u1 = flipX ? left : right;
    const float vTop = flipY ? bottom : top, vBottom = flipY ? top : bottom;
    const float du = u1 - u0, dv = vTop - vBottom;
    if (std::fabs(du) < 1e-9f || std::fabs(dv) < 1e-9f) return quad;
    const auto at = [&](float u, float v, float out[2]) {
        const float a = (u - u0) / du, b = (v - vBottom) / dv;
        for (int k = 0; k < 2; ++k)
            out[k] = corners[0][k] + (corners[1][k] - corners[0][k]) * a +
                     (corners[3][k] - corners[0][k]) * b;
    };
    float mapped[4][2];
    at(ua, va, mapped[0]);
    at(ub, va, mapped[1]);
    at(ub, vb, mapped[2]);
    at(ua, vb, mapped[3]);
    return boxAround(mapped).clipped(quad);
}

}  // namespace eng
