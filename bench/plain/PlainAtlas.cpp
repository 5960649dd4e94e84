#include "PlainAtlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace plain {

namespace {

constexpr int kPage = 2048;

// Copies a picture into the page at (x, y) with its border repeated one pixel out.
void blitExtruded(const SDL_Surface* from, std::vector<Uint32>& page, int x, int y) {
    for (int row = -1; row <= from->h; ++row) {
        const int sy = std::clamp(row, 0, from->h - 1);
        const Uint32* src = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(from->pixels) + sy * from->pitch);
        Uint32* dst = page.data() + size_t(y + row) * kPage + x;
        std::memcpy(dst, src, size_t(from->w) * 4);
        dst[-1] = src[0];
        dst[from->w] = src[from->w - 1];
    }
}

}  // namespace

Atlas::Atlas(SDL_Renderer* renderer, Pictures& pictures, const std::vector<std::string>& files) {
    std::vector<std::string> order(files);
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    // Tallest first, in shelves.
    std::sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        return pictures.surface(a)->h > pictures.surface(b)->h;
    });
    std::vector<Uint32> page(size_t(kPage) * kPage, 0);
    int x = 1, y = 1, shelf = 0;
    for (const std::string& file : order) {
        SDL_Surface* s = pictures.surface(file);
        if (x + s->w + 1 > kPage) {
            x = 1;
            y += shelf + 2;
            shelf = 0;
        }
        if (s->w + 2 > kPage || y + s->h + 1 > kPage)
            throw std::runtime_error("the atlas page cannot hold " + file);
        blitExtruded(s, page, x, y);
        places_[file] = {x, y, s->w, s->h};
        x += s->w + 2;
        shelf = std::max(shelf, s->h);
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
    const SDL_Rect& r = found->second;
    float u0 = float(r.x) / size_, u1 = float(r.x + r.w) / size_;
    float v0 = float(r.y) / size_, v1 = float(r.y + r.h) / size_;
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(v0, v1);
    SDL_FPoint corners[4];
    cornersOf(s, corners);
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Premultiplied: the opacity scales the colours too.
    const SDL_Color colour{s.opacity, s.opacity, s.opacity, s.opacity};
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
