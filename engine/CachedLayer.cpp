// Cached layers: still pictures drawn once into a render target the frame's size, then shown
// from it in one quad. The layer holds them premultiplied (what drawing onto a clear picture
// gives), so it goes onto the frame with the premultiplied blend: the same pixels as the
// pictures drawn one by one, within rounding, and exactly where an opaque picture under them
// fills the layer.
#include "CachedLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Log.h"
#include "Renderer.h"

namespace eng {

namespace {

// Colour and alpha alike become source + destination * (1 - source alpha). The source is not
// scaled by its alpha again, because the layer already holds it scaled: white at half alpha is
// stored as 128 and lands on black as 128, where the usual blend would give 64.
SDL_BlendMode premultipliedBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The same two factors as premultipliedBlendMode(), in the form drawPart takes.
constexpr BlendFunc kPremultiplied{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};

// Compares the owners without locking, so it also works on expired pointers. Two empty ones count
// as the same owner, which is why the callers test expired() first.
bool sameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

bool contains(const PixelBox& outer, const PixelBox& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 &&
           inner.y1 <= outer.y1;
}

}  // namespace

// SDL frees a renderer's textures along with the renderer, so the handle may be destroyed only
// while that renderer's life lasts and SDL's video is up.
CachedLayer::~CachedLayer() {
    if (texture_ && !life_.expired() && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
}

// No other target may be set, because endCachedLayer always goes back to the frame and not to an
// earlier target.
bool Renderer::drawsCachedLayers() const {
    return cachedLayers_ && !layersRefused_ && renderer_ && backend_ != "software" && !target_ &&
           !recording_.quads && !eraseMode_ && !(offscreenFrame_ && !headless_);
}

// A layer drawn when targetsLost_ was 2 is stale once it is 3, even though its texture handle
// still exists.
bool Renderer::holdsPixels(const CachedLayer& layer) const {
    return layer.drawn_ && layer.texture_ && !layer.life_.expired() &&
           sameOwner(layer.life_, life_) && layer.width_ == targetW_ && layer.height_ == targetH_ &&
           layer.lostCount_ == targetsLost_;
}

// After true, the caller draws the pictures and then calls endCachedLayer; until then all drawing
// lands in the layer. After false the target is unchanged.
bool Renderer::beginCachedLayer(CachedLayer& layer) {
    if (!drawsCachedLayers() || layerDrawing_) return false;
    const int w = targetW_, h = targetH_;
    SDL_Renderer* r = static_cast<SDL_Renderer*>(renderer_);
    const bool ours = layer.texture_ && !layer.life_.expired() && sameOwner(layer.life_, life_);
    if (!ours || layer.width_ != w || layer.height_ != h) {
        if (ours) SDL_DestroyTexture(static_cast<SDL_Texture*>(layer.texture_));
        layer.texture_ = nullptr;
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t || SDL_SetTextureBlendMode(t, premultipliedBlendMode()) != 0) {
            // Asked for once: the pictures are drawn one by one from now on.
            warn("no cached layers on %s (%dx%d): %s", backend_.c_str(), w, h, SDL_GetError());
            if (t) SDL_DestroyTexture(t);
            layersRefused_ = true;
            return false;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        layer.texture_ = t;
        layer.life_ = life_;
        layer.width_ = w;
        layer.height_ = h;
    }
    // Stays false until endCachedLayer, so holdsPixels refuses a layer that is only partly drawn.
    layer.drawn_ = false;
    layer.box_ = PixelBox();
    layer.opaque_ = false;
    layer.lostCount_ = targetsLost_;
    layerOpaque_ = PixelBox();
    layerDrawing_ = &layer;
    // The target is switched before the clear, which would otherwise wipe the frame.
    setTarget(layer.texture_, w, h);
    clear({0, 0, 0, 0});
    ++layerRedraws_;
    return true;
}

void Renderer::endCachedLayer(CachedLayer& layer) {
    // Also makes the call harmless after a beginCachedLayer that returned false.
    if (layerDrawing_ != &layer) return;
    layer.opaque_ = !layer.box_.empty() && contains(layerOpaque_, layer.box_);
    layer.drawn_ = true;
    layerDrawing_ = nullptr;
    setTarget(nullptr, 0, 0);
}

// Needs a layer in progress: layerDrawing_ is used without a test.
void Renderer::noteLayerDraw(const float pixels[4][2], bool opaque) {
    CachedLayer& layer = *layerDrawing_;
    layer.box_ = layer.box_.united(boxAround(pixels).clipped({0, 0, layer.width_, layer.height_}));
    // An upright opaque quad fills every pixel wholly inside it.
    if (!opaque || pixels[0][0] != pixels[3][0] || pixels[1][0] != pixels[2][0] ||
        pixels[0][1] != pixels[1][1] || pixels[2][1] != pixels[3][1])
        return;
    // Rounded inwards, so partly covered edge pixels do not count: edges at 10.2 and 20.7 give 11
    // to 20. Min and max allow for mirrored quads.
    const PixelBox filled{int(std::ceil(std::min(pixels[0][0], pixels[1][0]))),
                          int(std::ceil(std::min(pixels[0][1], pixels[3][1]))),
                          int(std::floor(std::max(pixels[0][0], pixels[1][0]))),
                          int(std::floor(std::max(pixels[0][1], pixels[3][1])))};
    // Keeps the largest single quad, not a union, since a box around two quads could take in
    // pixels neither fills.
    if (filled.area() > layerOpaque_.area()) layerOpaque_ = filled;
}

void Renderer::drawCachedLayer(const std::shared_ptr<CachedLayer>& layer) {
    if (!layer || !holdsPixels(*layer) || layer->box_.empty()) return;
    const PixelBox& b = layer->box_;
    // Pixels run down and design points run up: at scale 2 and design height 320, pixel (100, 40)
    // becomes (50, 300).
    const auto at = [this](int x, int y) {
        return Vec2{float(x) / scaleX_, designHeight_ - float(y) / scaleY_};
    };
    const Vec2 corners[4] = {at(b.x0, b.y1), at(b.x1, b.y1), at(b.x1, b.y0), at(b.x0, b.y0)};
    const float w = float(layer->width_), h = float(layer->height_);
    // The part is the same box as a fraction of the texture, so each texel falls on the pixel it
    // was drawn for.
    const PicturePart part{float(b.x0) / w, float(b.y0) / h, float(b.x1) / w, float(b.y1) / h};
    drawPart(layer->texture_, corners, part, layer->opaque_, 1.0f, kPremultiplied, false, false,
             false, layer);
}

}  // namespace eng
