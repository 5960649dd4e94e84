#pragma once
// The frame loop every plain program shares: an SDL window of 1024 x 768 with SDL's opengl
// renderer, the scene read from a state dump, the program's first frame compared with the
// game's shot of the same moment, then frames timed as the scene benchmarks time the game's:
// the frame drawn and read back whole, so the GPU's work is counted; the median of 200.
//   PROGRAM RESOURCES DUMP SHOT OUT_JSON [OUT_PNG]
// OUT_JSON gets frame_ms (the median), frame_ms_low / frame_ms_high (its quartiles), the match
// with the shot (max_diff, mean_diff and pixels_off: pixels with a colour channel more than 16
// off), the renderer and the GL it draws with; OUT_PNG, if given, the program's first frame.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlainScene.h"

namespace plain {

struct Context {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;  // the frame's render target, kept from frame to frame
    Pictures* pictures = nullptr;
    Scene scene;
};

class Program {
  public:
    virtual ~Program() = default;
    // Makes what it caches and draws the dumped moment whole into the frame.
    virtual void prepare(Context& c) = 0;
    // Draws frame i (1, 2, ...) of the moment into the frame: what moves, where it moved.
    virtual void step(Context& c, int i) = 0;
};

// Runs the program that make gives, made once the renderer is there and gone before it is.
int run(int argc, char** argv, const std::function<std::unique_ptr<Program>()>& make);

// Sprites drawn once into a layer of their own: opaque over black, or else over clear with
// premultiplied colours (which copyCached draws over what is there). It knows the box its
// sprites cover, and copies no more than that.
class Layer {
  public:
    Layer(Context& c, const std::vector<Sprite>& sprites, bool opaque);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    // Copies the part of a box that the layer covers to the same place of the current target.
    void copy(Context& c, const SDL_Rect& box) const;

  private:
    SDL_Texture* texture_ = nullptr;
    SDL_Rect covered_{};
};
// The scene's sprites [from, to).
std::vector<Sprite> slice(const Scene& scene, size_t from, size_t to);
// The index of the first and one past the last sprite whose name starts with prefix.
bool spanOf(const Scene& scene, const std::string& prefix, size_t* first, size_t* end);

}  // namespace plain
