/*
 * Packs small pictures into blocks of shared page textures by splitting each page like a quadtree.
 * add() turns a picture's size into a level, asks each page in turn for a block through take(),
 * makes a new page when none has room, and uploads the bordered texels. remove() returns the block
 * and merges free quarters back into larger blocks, as far as the whole page. Both rest on one
 * invariant: a free area is listed at one level only, as the largest block it forms.
 */
#include "PictureAtlas.h"

#include <SDL.h>

#include <algorithm>

#include "Log.h"

namespace eng {

namespace {

constexpr int kLevels = 8;  // 2048 down to 16
// Ties the level count to the header's sides: 2048 >> 7 is 16, so the last level is the smallest
// block.
static_assert(PictureAtlas::kPageSide >> (kLevels - 1) == PictureAtlas::kMinBlock);

int blockSide(int level) {
    return PictureAtlas::kPageSide >> level;
}

}  // namespace

PictureAtlas::~PictureAtlas() {
    // Once SDL's video has shut down, the page textures are not handed to it any more.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    for (Page& page : pages_) SDL_DestroyTexture(static_cast<SDL_Texture*>(page.texture));
}

// Climbs from the smallest side until the block fits. For 40 it passes 16 and 32 and stops at 64,
// level 5.
int PictureAtlas::levelOf(int block) {
    int level = kLevels - 1;
    while (level > 0 && blockSide(level) < block) --level;
    return level;
}

// Takes the smallest free block that is large enough, so larger ones stay whole for later. When it
// returns false the page is unchanged.
bool PictureAtlas::take(Page& page, int level, int* x, int* y) {
    int from = level;
    while (from >= 0 && page.free[size_t(from)].empty()) --from;
    if (from < 0) return false;
    auto block = *page.free[size_t(from)].begin();
    page.free[size_t(from)].erase(page.free[size_t(from)].begin());
    // Split down to the wanted side, keeping the first quarter each time.
    for (int l = from + 1; l <= level; ++l) {
        const int s = blockSide(l);
        page.free[size_t(l)].insert({block.first + s, block.second});
        page.free[size_t(l)].insert({block.first, block.second + s});
        page.free[size_t(l)].insert({block.first + s, block.second + s});
    }
    *x = block.first;
    *y = block.second;
    return true;
}

PictureAtlas::Place PictureAtlas::add(const Image& image) {
    const int w = image.width(), h = image.height();
    if (!renderer_ || noPages_ || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return {};
    // The 2 is one border texel on each side: a 30 x 20 picture needs 32 and gets level 6, while
    // 31 x 20 needs 33 and gets a 64 block.
    const int level = levelOf(std::max({w + 2, h + 2, kMinBlock}));
    int bx = 0, by = 0;
    Page* page = nullptr;
    for (Page& p : pages_) {
        if (take(p, level, &bx, &by)) {
            page = &p;
            break;
        }
    }
    if (!page) {
        SDL_Texture* texture =
            SDL_CreateTexture(static_cast<SDL_Renderer*>(renderer_), SDL_PIXELFORMAT_RGBA32,
                              SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
        if (!texture) {
            // Said once: every picture then has a texture of its own.
            warn("cannot make a picture atlas page: %s", SDL_GetError());
            noPages_ = true;
            return {};
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        pages_.push_back({texture, std::vector<std::set<std::pair<int, int>>>(kLevels)});
        page = &pages_.back();
        page->free[0].insert({0, 0});
        // Cannot fail: the new page's whole area is free.
        take(*page, level, &bx, &by);
    }
    // The picture with a border of its edge texels.
    const int bw = w + 2, bh = h + 2;
    std::vector<uint8_t> texels(size_t(bw) * bh * 4);
    const uint8_t* from = image.pixels().data();
    for (int y = 0; y < bh; ++y) {
        // The clamp repeats the first and last rows: for h = 3 the source rows are 0, 0, 1, 2, 2.
        const int sy = std::clamp(y - 1, 0, h - 1);
        uint8_t* row = &texels[size_t(y) * bw * 4];
        std::copy(from + size_t(sy) * w * 4, from + size_t(sy + 1) * w * 4, row + 4);
        std::copy(row + 4, row + 8, row);
        std::copy(row + size_t(w) * 4, row + size_t(w + 1) * 4, row + size_t(w + 1) * 4);
    }
    const SDL_Rect area{bx, by, bw, bh};
    // Points past the border, at the picture's own first texel; remove() subtracts the 1 again to
    // find the block's corner.
    Place place{page->texture, bx + 1, by + 1, blockSide(level)};
    if (SDL_UpdateTexture(static_cast<SDL_Texture*>(page->texture), &area, texels.data(), bw * 4) !=
        0) {
        warn("cannot write a picture into its atlas page: %s", SDL_GetError());
        // May drop the page if nothing else is on it, so page must not be used after this.
        remove(place);
        return {};
    }
    return place;
}

// Give each place back only once: its block may since have been merged or handed out again. A
// place with a null page matches no page and is ignored.
void PictureAtlas::remove(const Place& place) {
    auto page = std::find_if(pages_.begin(), pages_.end(),
                             [&](const Page& p) { return p.texture == place.page; });
    if (page == pages_.end() || place.block <= 0) return;
    int level = levelOf(place.block);
    int x = place.x - 1, y = place.y - 1;
    page->free[size_t(level)].insert({x, y});
    // Four free quarters make their block free again.
    while (level > 0) {
        const int s = blockSide(level), parent = s * 2;
        // Rounds down to the parent's corner: a 16 block at (48, 16) has its parent at (32, 0).
        const int px = x / parent * parent, py = y / parent * parent;
        auto& free = page->free[size_t(level)];
        const std::pair<int, int> quarters[4] = {
            {px, py}, {px + s, py}, {px, py + s}, {px + s, py + s}};
        if (!std::all_of(std::begin(quarters), std::end(quarters),
                         [&](const auto& q) { return free.count(q) != 0; }))
            break;
        for (const auto& q : quarters) free.erase(q);
        --level;
        x = px;
        y = py;
        page->free[size_t(level)].insert({x, y});
    }
    if (level == 0) {
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_DestroyTexture(static_cast<SDL_Texture*>(page->texture));
        pages_.erase(page);
    }
}

}  // namespace eng
