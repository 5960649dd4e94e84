#pragma once
// Small pictures shared on a few large textures, so pictures drawn one after another draw in one
// call whatever picture each shows. Each sits in a square block of a power-of-two side with a
// border of its own edge texels, so filtering at its edge sees what a texture of its own would
// show there. A block is given back when its picture goes; a page left empty is dropped.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Image.h"

namespace eng {

class PictureAtlas {
  public:
    static constexpr int kPageSide = 2048;
    static constexpr int kMinBlock = 16;
    // The largest side of a picture that goes on a page (a 256 block with its border).
    static constexpr int kMaxSide = 254;

    // Pages are made on that SDL renderer (SDL_Renderer*).
    explicit PictureAtlas(void* sdlRenderer) : renderer_(sdlRenderer) {}
    ~PictureAtlas();
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;

    // Where a picture is: its page (SDL_Texture*) and its first texel on it.
    struct Place {
        void* page = nullptr;
        int x = 0, y = 0;
        int block = 0;  // side of the block it holds
    };
    // Puts the picture on a page; the place's page is null when the picture is larger than
    // kMaxSide or no page could be made or written (the picture then needs a texture of its own).
    Place add(const Image& image);
    // Gives the picture's block back.
    void remove(const Place& place);
    size_t pages() const { return pages_.size(); }

  private:
    struct Page {
        void* texture = nullptr;
        // Free blocks of each level (level 0: the whole page; each level halves the side).
        std::vector<std::set<std::pair<int, int>>> free;
    };
    static int levelOf(int block);
    bool take(Page& page, int level, int* x, int* y);
    void* renderer_;
    bool noPages_ = false;  // the GPU refused a page
    std::vector<Page> pages_;
};

}  // namespace eng
