// The kept frame of a window: the draws of a frame are kept until it ends, and only the boxes
// where they differ from the last frame's are drawn again, into a picture of the last frame (or
// onto a window that keeps its pixels).
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "Log.h"
#include "Renderer.h"

namespace eng {

namespace {

// A frame redrawn in more boxes than this costs more in draw calls than it saves in fill.
constexpr size_t kMostRedrawnBoxes = 8;
// Changed boxes noted for one render target before they are merged.
constexpr size_t kMostBoxesPerTarget = 16;
// The share of a frame's pixels past which a changed frame is drawn whole onto the frame.
constexpr double kMostChangedShare = 0.6;

}  // namespace

void Renderer::keepDraw(FrameDraw look, RecordedQuad quad, bool fill, const Rect& rect,
                        Color4B color) {
    look.bounds = look.bounds.clipped({0, 0, targetW_, targetH_});
    frameLooks_.push_back(std::move(look));
    KeptDraw d;
    d.quad = std::move(quad);
    d.fill = fill;
    d.rect = rect;
    d.color = color;
    frameDraws_.push_back(std::move(d));
}

void Renderer::markTargetChanged(const PixelBox& texels) {
    // Until a frame is kept there is nothing to redraw: the next one is drawn whole.
    if (!keptValid_ || !target_ || texels.empty()) return;
    for (auto& [target, boxes] : changedTargets_) {
        if (target != target_) continue;
        boxes.push_back(texels);
        if (boxes.size() > kMostBoxesPerTarget) mergeBoxes(boxes, kMostRedrawnBoxes);
        return;
    }
    changedTargets_.push_back({target_, {texels}});
}

void Renderer::sizeKeptPicture(int width, int height) {
    // A picture the driver refused is asked for again only at another size: frames go straight
    // to the window meanwhile, and the log has one line, not one a frame.
    if ((kept_ || keptRefused_) && keptW_ == width && keptH_ == height) return;
    SDL_Renderer* r = static_cast<SDL_Renderer*>(renderer_);
    if (kept_) SDL_DestroyTexture(static_cast<SDL_Texture*>(kept_));
    kept_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    keptW_ = width;
    keptH_ = height;
    keptValid_ = false;
    keptRefused_ = !kept_;
    if (kept_) {
        SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(kept_), SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(kept_), SDL_BLENDMODE_NONE);
    } else {
        warn("cannot keep the last frame (%dx%d): %s", width, height, SDL_GetError());
    }
}

void Renderer::checkWindowShape() {
    SDL_Renderer* r = static_cast<SDL_Renderer*>(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Rect view{};
    SDL_RenderGetViewport(r, &view);
    const PixelBox box{view.x, view.y, view.x + view.w, view.y + view.h};
    // A canvas or back buffer given another size starts blank; another view leaves stale bars.
    if (w == keptW_ && h == keptH_ && box == keptView_) return;
    keptW_ = w;
    keptH_ = h;
    keptView_ = box;
    keptValid_ = false;
}

void Renderer::composeFrame() {
    if (!collecting_) return;
    collecting_ = false;
    // The kept draws go to the frame even if the frame ends while something records or erases.
    const Recording recording = startRecording(Recording());
    const bool erase = eraseMode_;
    eraseMode_ = false;
    SDL_Renderer* r = static_cast<SDL_Renderer*>(renderer_);
    setTarget(nullptr, 0, 0);
    const int w = targetW_, h = targetH_;
    const PixelBox frame{0, 0, w, h};
    if (windowKeepsPixels_) {
        checkWindowShape();
    } else {
        sizeKeptPicture(w, h);
    }
    std::vector<PixelBox> boxes;
    const bool sameClear = frameClear_.r == lastClear_.r && frameClear_.g == lastClear_.g &&
                           frameClear_.b == lastClear_.b && frameClear_.a == lastClear_.a;
    if (!sameClear) {
        boxes.push_back(frame);
    } else {
        boxes = changedBoxes(lastLooks_, frameLooks_);
        // Render targets drawn into since: where their changed texels land.
        for (size_t i = 0; i < frameDraws_.size() && !changedTargets_.empty(); ++i) {
            const KeptDraw& d = frameDraws_[i];
            if (d.fill) continue;
            for (const auto& [target, changed] : changedTargets_) {
                if (target != d.quad.texture) continue;
                int tw = 0, th = 0;
                SDL_QueryTexture(static_cast<SDL_Texture*>(d.quad.texture), nullptr, nullptr, &tw,
                                 &th);
                float pixels[4][2];
                for (int k = 0; k < 4; ++k) {
                    const Vec2 at = toPixels(d.quad.corners[k]);
                    pixels[k][0] = at.x;
                    pixels[k][1] = at.y;
                }
                const float part[4] = {d.quad.part.left, d.quad.part.top, d.quad.part.right,
                                       d.quad.part.bottom};
                for (const PixelBox& texels : changed)
                    boxes.push_back(quadPixelsOfTexels(pixels, part, d.quad.flipX, d.quad.flipY, tw,
                                                       th, texels));
            }
        }
    }
    changedTargets_.clear();
    for (PixelBox& b : boxes) b = b.clipped(frame);
    mergeBoxes(boxes, kMostRedrawnBoxes);
    long long changed = 0;
    for (const PixelBox& b : boxes) changed += b.area();
    const bool mostChanged = double(changed) >= kMostChangedShare * double(frame.area());

    if (windowKeepsPixels_) {
        // The window is the picture of the last frame: nothing to copy, and a frame where
        // nothing changed leaves the window as it is.
        if (!keptValid_ || !redrawChanges_ || mostChanged) {
            drawKeptWhole();
        } else {
            drawKept(boxes);
        }
        keptValid_ = true;
    } else {
        // Where most of the frame changed, drawing it straight onto the frame costs less than
        // drawing it into the picture and copying that; the picture is drawn whole again at
        // the next frame that changes less.
        const bool intoKept =
            kept_ && !mostChanged && SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(kept_)) == 0;
        if (intoKept) {
            if (keptValid_) {
                drawKept(boxes);
            } else {
                drawKeptWhole();
            }
            setTarget(nullptr, 0, 0);
            // The clear also covers the bars around a letterboxed view.
            clear(frameClear_);
            SDL_RenderCopy(r, static_cast<SDL_Texture*>(kept_), nullptr, nullptr);
            ++drawCalls_;
            keptValid_ = true;
        } else {
            drawKeptWhole();
            keptValid_ = false;
        }
    }
    lastLooks_ = std::move(frameLooks_);
    frameLooks_.clear();
    frameDraws_.clear();
    lastClear_ = frameClear_;
    eraseMode_ = erase;
    startRecording(recording);
}

bool Renderer::coversOpaquely(const KeptDraw& d, const PixelBox& box) const {
    if (d.fill || !d.quad.opaque || d.quad.erase) return false;
    // An upright quad (bottom-left, bottom-right, top-right, top-left) holding every pixel
    // centre of the box.
    Vec2 at[4];
    for (int k = 0; k < 4; ++k) at[k] = toPixels(d.quad.corners[k]);
    if (at[0].x != at[3].x || at[1].x != at[2].x || at[0].y != at[1].y || at[2].y != at[3].y)
        return false;
    return std::min(at[0].x, at[1].x) <= float(box.x0) &&
           std::max(at[0].x, at[1].x) >= float(box.x1) &&
           std::min(at[0].y, at[3].y) <= float(box.y0) &&
           std::max(at[0].y, at[3].y) >= float(box.y1);
}

void Renderer::drawKept(const std::vector<PixelBox>& boxes) {
    SDL_Renderer* r = static_cast<SDL_Renderer*>(renderer_);
    redrawnPixels_ = 0;
    for (const PixelBox& box : boxes) {
        const SDL_Rect clip{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_RenderSetClipRect(r, &clip);
        redrawnPixels_ += box.area();
        // Nothing under the last draw that covers the box with opaque texels shows, not even
        // the clear colour.
        size_t first = frameDraws_.size();
        while (first > 0 && !coversOpaquely(frameDraws_[first - 1], box)) --first;
        if (first > 0) {
            --first;
        } else {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, frameClear_.r, frameClear_.g, frameClear_.b, frameClear_.a);
            SDL_RenderFillRect(r, &clip);
        }
        for (size_t i = first; i < frameDraws_.size(); ++i)
            if (frameLooks_[i].bounds.intersects(box)) drawKeptOne(frameDraws_[i]);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

void Renderer::drawKeptWhole() {
    SDL_Renderer* r = static_cast<SDL_Renderer*>(renderer_);
    SDL_RenderSetClipRect(r, nullptr);
    // A clear, not a filled rectangle: it costs the GPU no fill, and on the window it also
    // covers the bars around a letterboxed view.
    SDL_SetRenderDrawColor(r, frameClear_.r, frameClear_.g, frameClear_.b, frameClear_.a);
    SDL_RenderClear(r);
    redrawnPixels_ = (long long)targetW_ * targetH_;
    for (const KeptDraw& d : frameDraws_) drawKeptOne(d);
}

void Renderer::drawKeptOne(const KeptDraw& d) {
    if (d.fill) {
        fillRect(d.rect, d.color);
        return;
    }
    drawing_ = d.quad.picture;
    drawPart(d.quad.texture, d.quad.corners, d.quad.part, d.quad.opaque, d.quad.opacity,
             d.quad.blend, d.quad.flipX, d.quad.flipY, d.quad.erase, nullptr);
    drawing_ = nullptr;
}

}  // namespace eng
