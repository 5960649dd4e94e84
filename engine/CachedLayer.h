#pragma once
// A cached layer: pictures that stand still drawn once into a render target of the renderer,
// the size of the frame, and from then on drawn from there in one quad. It belongs to the
// renderer's drawing, not to the node tree: no node shows it. The renderer draws into it and
// from it (Renderer::beginCachedLayer, drawCachedLayer); whoever asked for it keeps it while its
// pictures stay as they were drawn.
#include <memory>

#include "FrameDamage.h"

namespace eng {

class CachedLayer {
  public:
    CachedLayer() = default;
    ~CachedLayer();
    CachedLayer(const CachedLayer&) = delete;
    CachedLayer& operator=(const CachedLayer&) = delete;

  private:
    friend class Renderer;
    void* texture_ = nullptr;     // SDL_Texture* of the renderer that made it
    std::weak_ptr<void> life_;    // that renderer's life: once gone, so is the texture
    int width_ = 0, height_ = 0;  // the frame's size in pixels when it was drawn
    unsigned lostCount_ = 0;      // the renderer's count of lost render targets then
    bool drawn_ = false;          // it holds what was last drawn into it
    PixelBox box_;                // the pixels its draws may have covered
    bool opaque_ = false;         // an opaque picture covers all of box_
};

}  // namespace eng
