/*
 * Packs pictures into one 2048 x 2048 texture and draws sprites of them as one batch of triangles.
 * The constructor does all the packing: it trims each distinct picture, lays the boxes out in
 * shelves, premultiplies the page and uploads it, leaving a map from file to place. After that,
 * add only looks a sprite up and queues four vertices and six indices, and draw sends the queue in
 * the order of the adds and empties it. The renderer must outlive the atlas, whose destructor
 * frees the texture.
 */
#include "PlainAtlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace plain {

namespace {

constexpr int kPage = 2048;

// The box of a picture's pixels that are not clear, and one pixel round it where there is
// room: linear sampling reaches half a pixel out of the opaque ones.
SDL_Rect trimmed(const SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    // No pixel was found, so x1 is still -1; a wholly clear picture gets a box of one pixel, which
    // keeps sizes and fractions above zero.
    if (x1 < 0) return {0, 0, 1, 1};
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(s->w - 1, x1 + 1), y1 = std::min(s->h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Copies a box of a picture into the page at (x, y) with its border repeated one pixel out.
void blitExtruded(const SDL_Surface* from, const SDL_Rect& box, std::vector<Uint32>& page, int x,
                  int y) {
    // Rows -1 and box.h are clamped to the first and last row, so the corners get filled as well.
    // Nothing is checked here: the caller must keep a free pixel on every side of the box.
    for (int row = -1; row <= box.h; ++row) {
        const int sy = box.y + std::clamp(row, 0, box.h - 1);
        const Uint32* src = reinterpret_cast<const Uint32*>(
                                static_cast<const Uint8*>(from->pixels) + sy * from->pitch) +
                            box.x;
        Uint32* dst = page.data() + size_t(y + row) * kPage + x;
        std::memcpy(dst, src, size_t(box.w) * 4);
        dst[-1] = src[0];
        dst[box.w] = src[box.w - 1];
    }
}

}  // namespace

Atlas::Atlas(SDL_Renderer* renderer, Pictures& pictures, const std::vector<std::string>& files) {
    std::vector<std::string> order(files);
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    std::map<std::string, SDL_Rect> boxes;
    for (const std::string& file : order) boxes[file] = trimmed(pictures.surface(file));
    // Tallest first, in shelves.
    std::sort(order.begin(), order.end(),
              [&](const std::string& a, const std::string& b) { return boxes[a].h > boxes[b].h; });
    std::vector<Uint32> page(size_t(kPage) * kPage, 0);
    int x = 1, y = 1, shelf = 0;
    for (const std::string& file : order) {
        const SDL_Surface* s = pictures.surface(file);
        const SDL_Rect& box = boxes[file];
        // The extra 1 is the right border. With x = 2000 a box 47 wide still fits, its border in
        // column 2047; one of 48 opens a new shelf.
        if (x + box.w + 1 > kPage) {
            x = 1;
            // Two pixels apart: the lower border of this shelf and the upper border of the next.
            y += shelf + 2;
            shelf = 0;
        }
        if (box.w + 2 > kPage || y + box.h + 1 > kPage)
            throw std::runtime_error("the atlas page cannot hold " + file);
        blitExtruded(s, box, page, x, y);
        places_[file] = {{x, y, box.w, box.h},
                         {float(box.x) / float(s->w), float(box.y) / float(s->h),
                          float(box.w) / float(s->w), float(box.h) / float(s->h)}};
        x += box.w + 2;
        shelf = std::max(shelf, box.h);
    }
    // Premultiplied, as the pictures' own textures are.
    for (Uint32& p : page) {
        Uint8* c = reinterpret_cast<Uint8*>(&p);
        if (c[3] != 255)
            for (int k = 0; k < 3; ++k) c[k] = Uint8((c[k] * c[3] + 127) / 255);
    }
    texture_ =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
    if (!texture_ || SDL_UpdateTexture(texture_, nullptr, page.data(), kPage * 4) != 0)
        throw std::runtime_error(std::string("atlas: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture_, premultiplied());
    size_ = kPage;
}

Atlas::~Atlas() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void Atlas::add(const Sprite& s) {
    const auto found = places_.find(s.file);
    if (found == places_.end()) throw std::runtime_error(s.file + " is not in the atlas");
    const SDL_Rect& r = found->second.atlas;
    float u0 = float(r.x) / size_, u1 = float(r.x + r.w) / size_;
    float v0 = float(r.y) / size_, v1 = float(r.y + r.h) / size_;
    SDL_FRect part = found->second.part;
    if (s.flipX) {
        // Swapping u mirrors the pixels, but the trimmed box must move too: a part at 0.1 that is
        // 0.6 wide lands at 1 - 0.1 - 0.6 = 0.3.
        std::swap(u0, u1);
        part.x = 1.0f - part.x - part.w;
    }
    if (s.flipY) {
        std::swap(v0, v1);
        part.y = 1.0f - part.y - part.h;
    }
    SDL_FPoint corners[4];
    cornersOf(s, corners, part);
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Premultiplied: the opacity scales the colours too.
    const SDL_Color colour{s.opacity, s.opacity, s.opacity, s.opacity};
    // Taken before the push, so the indices point at this sprite's own corners.
    const int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], colour, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Atlas::draw(SDL_Renderer* renderer) {
    if (!indices_.empty())
        SDL_RenderGeometry(renderer, texture_, vertices_.data(), int(vertices_.size()),
                           indices_.data(), int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace plain
