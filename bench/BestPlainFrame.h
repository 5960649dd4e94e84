#pragma once
// The best plain SDL program we know how to write for a frame of the game: given what the frame
// shows (which picture where, its opacity and blend, and where it is drawn), it draws every
// picture's visible box only (one texel of margin for linear filtering), opaque pictures without
// blending, and consecutive pictures of one blend in a single call out of an atlas with padded
// entries (or, to tell whether the atlas pays, out of each picture's own texture), sampled
// nearest where a quad shows its texels one to one on whole pixels (the same pixels as linear
// there, for less work on a software rasteriser) and linearly elsewhere. It keeps no
// cached layers: every frame is drawn whole. Written from SDL's own calls, apart from what the
// engine says about the frame, so it does not inherit the engine's choices.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/Renderer.h"

namespace bench {

class BestPlainFrame {
  public:
    // Reads the pictures the frame shows back from the GPU and, with atlas, packs them.
    BestPlainFrame(SDL_Renderer* renderer, const std::vector<eng::Renderer::DrawnQuad>& frame,
                   bool atlas)
        : renderer_(renderer), atlas_(atlas) {
        for (const auto& q : frame) learn(q);
        if (atlas) pack();
    }
    ~BestPlainFrame() {
        for (SDL_Texture* page : pages_) SDL_DestroyTexture(page);
        for (auto& [key, p] : pictures_)
            if (p.own) SDL_DestroyTexture(p.own);
    }
    BestPlainFrame(const BestPlainFrame&) = delete;
    BestPlainFrame& operator=(const BestPlainFrame&) = delete;

    // Draws the frame's pictures where the engine's quads put them, into frameTarget (or the
    // render texture a quad was meant for).
    void draw(const std::vector<eng::Renderer::DrawnQuad>& frame, SDL_Texture* frameTarget) {
        SDL_SetRenderTarget(renderer_, frameTarget);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        current_ = frameTarget;
        run_ = Run();
        calls_ = 0;
        for (const auto& q : frame)
            add(q, q.target ? static_cast<SDL_Texture*>(q.target) : frameTarget);
        flush();
        if (current_ != frameTarget) SDL_SetRenderTarget(renderer_, frameTarget);
    }
    // Draw calls of the last frame, and atlas pages.
    size_t calls() const { return calls_; }
    size_t pages() const { return pages_.size(); }

  private:
    struct Picture {
        int w = 0, h = 0;
        bool fixed = false;   // a static picture (not a render texture): its pixels are known
        bool opaque = false;  // every texel has alpha 255
        bool empty = false;   // no texel shows
        SDL_Rect part{};      // the visible box with one texel of margin, clamped to the picture
        std::vector<Uint8> pixels;
        SDL_Texture* own = nullptr;   // its own texture, without the atlas
        int pageIndex = -1;           // the atlas page holding the part, if any
        SDL_Texture* page = nullptr;  // that page
        int pageW = 0, pageH = 0;
        int atX = 0, atY = 0;  // where the part starts on it
    };
    struct Run {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
        SDL_ScaleMode filter = SDL_ScaleModeLinear;
        SDL_Texture* target = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    static SDL_BlendMode erase() {
        return SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }
    static SDL_BlendMode brush() {
        return SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }
    // Modes under which a fully transparent texel leaves the target as it was.
    static bool clearTexelsKeepTarget(SDL_BlendMode m) {
        return m == SDL_BLENDMODE_BLEND || m == SDL_BLENDMODE_ADD || m == erase() || m == brush();
    }

    static const void* keyOf(const eng::Renderer::DrawnQuad& q) {
        return q.picture ? static_cast<const void*>(q.picture) : q.texture;
    }

    void learn(const eng::Renderer::DrawnQuad& q) {
        SDL_Texture* texture = static_cast<SDL_Texture*>(q.texture);
        if (!texture || pictures_.count(keyOf(q))) return;
        Picture& p = pictures_[keyOf(q)];
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        p.w = tw;
        p.h = th;
        p.part = {0, 0, p.w, p.h};
        // A render texture is drawn into at run time: it is drawn whole, from itself.
        if (!q.picture) return;
        // A picture: its texels, copied one to one from where the engine keeps them into a
        // scratch target and read back.
        p.w = int(q.picture->size().width);
        p.h = int(q.picture->size().height);
        p.part = {0, 0, p.w, p.h};
        // Where the picture's first texel lies on the texture: on an atlas page, inside it; on a
        // texture that keeps only the visible box, before it (the clear rest is not there).
        const int x0 = int(std::lround(q.area[0] * tw)), y0 = int(std::lround(q.area[1] * th));
        const int left = std::max(0, x0), top = std::max(0, y0);
        const SDL_Rect from{left, top, std::min(tw, x0 + p.w) - left, std::min(th, y0 + p.h) - top};
        const SDL_Rect to{left - x0, top - y0, from.w, from.h};
        SDL_Texture* scratch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_TARGET, p.w, p.h);
        if (!scratch) return;
        SDL_Texture* before = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, scratch);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(texture, &scale);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, texture, &from, &to);
        p.pixels.resize(size_t(p.w) * p.h * 4);
        const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                               p.pixels.data(), p.w * 4) == 0;
        SDL_SetTextureScaleMode(texture, scale);
        SDL_SetRenderTarget(renderer_, before);
        SDL_DestroyTexture(scratch);
        if (!read) return;
        p.fixed = true;
        int minX = p.w, minY = p.h, maxX = -1, maxY = -1;
        p.opaque = true;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                const Uint8 a = p.pixels[(size_t(y) * p.w + x) * 4 + 3];
                if (a != 255) p.opaque = false;
                if (a == 0) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        p.empty = maxX < 0;
        if (!p.empty) {
            const int x0 = std::max(0, minX - 1), y0 = std::max(0, minY - 1);
            p.part = {x0, y0, std::min(p.w, maxX + 2) - x0, std::min(p.h, maxY + 2) - y0};
        }
        if (atlas_) return;
        p.own = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.w,
                                  p.h);
        if (!p.own) return;
        SDL_UpdateTexture(p.own, nullptr, p.pixels.data(), p.w * 4);
        SDL_SetTextureScaleMode(p.own, SDL_ScaleModeLinear);
    }

    // Shelves of parts on pages as wide as the GPU allows (4096 at most), each part with a
    // border of its own edge texels, so filtering at its edge sees what the picture's own
    // edge shows.
    void pack() {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        const int side = std::min(4096, info.max_texture_width > 0 ? info.max_texture_width : 4096);
        std::vector<Picture*> order;
        for (auto& [texture, p] : pictures_)
            if (p.fixed && !p.empty && p.part.w + 2 <= side && p.part.h + 2 <= side)
                order.push_back(&p);
        std::sort(order.begin(), order.end(),
                  [](const Picture* a, const Picture* b) { return a->part.h > b->part.h; });
        struct Page {
            std::vector<Uint8> texels;
            int height = 0;
        };
        std::vector<Page> pages;
        int x = 0, y = 0, shelf = 0;
        for (Picture* p : order) {
            const int w = p->part.w + 2, h = p->part.h + 2;
            if (pages.empty() || x + w > side) {
                y += shelf;
                x = 0;
                shelf = 0;
            }
            if (pages.empty() || y + h > side) {
                pages.emplace_back();
                x = y = shelf = 0;
            }
            p->atX = x + 1;
            p->atY = y + 1;
            p->pageIndex = int(pages.size()) - 1;
            Page& page = pages.back();
            page.height = std::max(page.height, y + h);
            page.texels.resize(size_t(side) * page.height * 4, 0);
            for (int ty = -1; ty <= p->part.h; ++ty) {
                const int sy = p->part.y + std::clamp(ty, 0, p->part.h - 1);
                for (int tx = -1; tx <= p->part.w; ++tx) {
                    const int sx = p->part.x + std::clamp(tx, 0, p->part.w - 1);
                    const Uint8* from = &p->pixels[(size_t(sy) * p->w + sx) * 4];
                    Uint8* to = &page.texels[(size_t(p->atY + ty) * side + p->atX + tx) * 4];
                    std::copy(from, from + 4, to);
                }
            }
            x += w;
            shelf = std::max(shelf, h);
        }
        for (Page& page : pages) {
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, side, page.height);
            if (t) {
                SDL_UpdateTexture(t, nullptr, page.texels.data(), side * 4);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            }
            pages_.push_back(t);
        }
        for (auto& [texture, p] : pictures_) {
            if (p.pageIndex < 0) continue;
            p.page = pages_[size_t(p.pageIndex)];
            if (p.page) SDL_QueryTexture(p.page, nullptr, nullptr, &p.pageW, &p.pageH);
        }
    }

    void add(const eng::Renderer::DrawnQuad& q, SDL_Texture* target) {
        SDL_Texture* texture = static_cast<SDL_Texture*>(q.texture);
        auto found = pictures_.find(keyOf(q));
        if (found == pictures_.end()) {
            learn(q);
            found = pictures_.find(keyOf(q));
        }
        const Picture& p = found->second;
        if (q.picture && !p.fixed) return;  // could not be read
        SDL_BlendMode mode = SDL_BlendMode(q.sdlBlendMode);
        if (p.opaque && mode == SDL_BLENDMODE_NONE) mode = SDL_BLENDMODE_BLEND;  // the same there
        const bool trim = p.fixed && clearTexelsKeepTarget(mode);
        if (trim && p.empty) return;
        if (p.opaque && q.alpha == 255 &&
            (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE))
            mode = SDL_BLENDMODE_NONE;
        // The quad's map from picture texels to output pixels, from three of its corners
        // (bottom-left, bottom-right, top-left).
        // Texture coordinates in the picture's own texels.
        float st[4][2];
        for (int i = 0; i < 4; ++i) {
            st[i][0] = (q.uv[i][0] - q.area[0]) / q.area[2] * p.w;
            st[i][1] = (q.uv[i][1] - q.area[1]) / q.area[3] * p.h;
        }
        const float du1 = st[1][0] - st[0][0], dv1 = st[1][1] - st[0][1];
        const float du3 = st[3][0] - st[0][0], dv3 = st[3][1] - st[0][1];
        const float det = du1 * dv3 - du3 * dv1;
        if (std::fabs(det) < 1e-12f) return;
        const float ex1 = q.xy[1][0] - q.xy[0][0], ey1 = q.xy[1][1] - q.xy[0][1];
        const float ex3 = q.xy[3][0] - q.xy[0][0], ey3 = q.xy[3][1] - q.xy[0][1];
        // xy = xy0 + M (st - st0), M = E * inverse(D)
        const float m00 = (ex1 * dv3 - ex3 * dv1) / det, m01 = (ex3 * du1 - ex1 * du3) / det;
        const float m10 = (ey1 * dv3 - ey3 * dv1) / det, m11 = (ey3 * du1 - ey1 * du3) / det;
        const float s0 = st[0][0], t0 = st[0][1];
        // One to one: unit scale on both axes, no turn or shear, and the texel grid on the
        // pixel grid (picture texels lie on whole texels of whatever texture holds them).
        const auto whole = [](float a) { return std::fabs(a - std::round(a)) <= 1.0f / 1024.0f; };
        const bool oneToOne = std::fabs(std::fabs(m00) - 1.0f) <= 1e-4f &&
                              std::fabs(std::fabs(m11) - 1.0f) <= 1e-4f &&
                              std::fabs(m01) <= 1e-4f && std::fabs(m10) <= 1e-4f &&
                              whole(q.xy[0][0] - m00 * s0) && whole(q.xy[0][1] - m11 * t0);
        const SDL_ScaleMode filter = oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        // The atlas holds only the visible part; a blend that needs the rest draws from the
        // texture the engine drew from.
        SDL_Texture* drawFrom = trim && p.page ? p.page : p.own ? p.own : texture;
        const SDL_Rect part = trim ? p.part : SDL_Rect{0, 0, p.w, p.h};
        if (drawFrom != run_.texture || mode != run_.mode || filter != run_.filter ||
            target != run_.target) {
            flush();
            run_.texture = drawFrom;
            run_.mode = mode;
            run_.filter = filter;
            run_.target = target;
        }
        const int base = int(run_.vertices.size());
        const float corners[4][2] = {{float(part.x), float(part.y)},
                                     {float(part.x + part.w), float(part.y)},
                                     {float(part.x + part.w), float(part.y + part.h)},
                                     {float(part.x), float(part.y + part.h)}};
        for (const auto& c : corners) {
            SDL_Vertex v;
            const float ds = c[0] - s0, dt = c[1] - t0;
            v.position = {q.xy[0][0] + m00 * ds + m01 * dt, q.xy[0][1] + m10 * ds + m11 * dt};
            v.color = {255, 255, 255, q.alpha};
            if (drawFrom == p.page)
                v.tex_coord = {(p.atX + c[0] - part.x) / float(p.pageW),
                               (p.atY + c[1] - part.y) / float(p.pageH)};
            else if (drawFrom == p.own)
                v.tex_coord = {c[0] / float(p.w), c[1] / float(p.h)};
            else
                v.tex_coord = {q.area[0] + c[0] / float(p.w) * q.area[2],
                               q.area[1] + c[1] / float(p.h) * q.area[3]};
            run_.vertices.push_back(v);
        }
        for (int i : {0, 1, 2, 0, 2, 3}) run_.indices.push_back(base + i);
    }

    void flush() {
        if (run_.vertices.empty()) return;
        if (run_.target != current_) {
            SDL_SetRenderTarget(renderer_, run_.target);
            current_ = run_.target;
        }
        SDL_SetTextureBlendMode(run_.texture, run_.mode);
        SDL_ScaleMode filter = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(run_.texture, &filter);
        if (filter != run_.filter) {
            // SDL sets the filter at once, not with the queued draws: those go first.
            SDL_RenderFlush(renderer_);
            SDL_SetTextureScaleMode(run_.texture, run_.filter);
        }
        SDL_RenderGeometry(renderer_, run_.texture, run_.vertices.data(), int(run_.vertices.size()),
                           run_.indices.data(), int(run_.indices.size()));
        ++calls_;
        run_.vertices.clear();
        run_.indices.clear();
    }

    SDL_Renderer* renderer_;
    bool atlas_;
    std::map<const void*, Picture> pictures_;
    std::vector<SDL_Texture*> pages_;
    Run run_;
    SDL_Texture* current_ = nullptr;
    size_t calls_ = 0;
};

}  // namespace bench
