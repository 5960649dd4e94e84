#pragma once
// What a plain SDL program knows of a scene: the sprites a state dump lists (picture, place,
// size, anchor, scale, rotation, opacity), in drawing order, and their pictures loaded with
// SDL_image. Screen coordinates: 1024 x 768 pixels, origin top left, y down.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace plain {

constexpr int kWidth = 1024, kHeight = 768;

struct Sprite {
    std::string name, file;
    float x = 0, y = 0;          // the anchor point on the screen
    float w = 0, h = 0;          // size on the screen, before rotation
    float ax = 0.5f, ay = 0.5f;  // anchor, from the top left
    float rotation = 0;          // degrees, clockwise
    Uint8 opacity = 255;
    bool flipX = false, flipY = false;
    // For a node it cannot draw: its kind, and the number of sprites drawn before it.
    std::string kind;
    size_t at = 0;
};

// The visible sprites of a state dump (kind sprite or button, a picture, shown with every
// parent, at some opacity, meeting the screen), in drawing order. Kinds it cannot draw (an
// emitter, a render texture) are given in others, with their places. Throws
// std::runtime_error for a file that is not a dump.
struct Scene {
    std::vector<Sprite> sprites;
    std::vector<Sprite> others;
};
Scene readDump(const std::string& path);

// The screen box a sprite covers, rotation included (whole pixels, grown to hold it).
SDL_Rect boundsOf(const Sprite& s);
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b);

// Pictures by file name, decoded with IMG_Load from the package's folder on first use and
// uploaded with its colours multiplied by its alpha; a picture without a translucent pixel is
// drawn without blending.
class Pictures {
  public:
    Pictures(SDL_Renderer* renderer, std::string folder);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    // Throws std::runtime_error for a picture that cannot be read.
    SDL_Texture* get(const std::string& file);
    // The decoded pixels (RGBA32), for packing into an atlas.
    SDL_Surface* surface(const std::string& file);

  private:
    SDL_Renderer* renderer_;
    std::string folder_;
    std::map<std::string, SDL_Surface*> surfaces_;
    std::map<std::string, SDL_Texture*> textures_;
};

// Source one, destination one minus the source's alpha: pictures whose colours are multiplied
// by their alpha, drawn over.
SDL_BlendMode premultiplied();

// A picture shown whole at its own size, centred on a place in design points (y up).
Sprite pictureAt(Pictures& pictures, const std::string& file, float x, float y);

// Draws a sprite with its own texture.
void draw(SDL_Renderer* renderer, SDL_Texture* texture, const Sprite& s);

// The four corners of a sprite on the screen, clockwise from the top left; or those of a part
// of it, in fractions of its size from its top left.
void cornersOf(const Sprite& s, SDL_FPoint out[4], const SDL_FRect& part = {0, 0, 1, 1});

}  // namespace plain
