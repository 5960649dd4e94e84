#pragma once
// Pictures packed into one texture, as a plain program packs what it draws many of, so that a
// frame's many sprites go to the GPU in one SDL_RenderGeometry call. Each picture is trimmed to
// the box of its pixels that are not clear (a sprite's quad covers only that), and its border
// pixels are repeated once around it, so linear sampling at its edges sees its own pixels.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "PlainScene.h"

namespace plain {

class Atlas {
  public:
    // Packs the pictures (premultiplied, as Pictures uploads them); throws
    // std::runtime_error when they do not fit a 2048 x 2048 page.
    Atlas(SDL_Renderer* renderer, Pictures& pictures, const std::vector<std::string>& files);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Adds a sprite's two triangles; it must show one of the packed pictures.
    void add(const Sprite& s);
    // Draws what was added since the last draw in one call, and forgets it.
    void draw(SDL_Renderer* renderer);

  private:
    SDL_Texture* texture_ = nullptr;
    int size_ = 0;
    struct Place {
        SDL_Rect atlas;  // the trimmed picture in the page
        SDL_FRect part;  // the same box in fractions of the whole picture
    };
    std::map<std::string, Place> places_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace plain
