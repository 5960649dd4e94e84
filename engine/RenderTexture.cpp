#include "RenderTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Director.h"
#include "Log.h"
#include "Renderer.h"
#include "Texture.h"

namespace eng {

// The picture lives on the director's renderer; it is made on first use and made again when the
// renderer changes or the driver loses the pixels of its render targets: cleared to the last
// clear colour, with every package or engine picture drawn into it since that clear drawn again
// (the driver keeps no copy of a picture's pixels to give back). Without a renderer the picture
// is just the clear colour.
struct RenderTexture::Target {
    ~Target();
    SDL_Texture* texture = nullptr;
    void* owner = nullptr;
    std::weak_ptr<void> life;
    Color4B clearColor{0, 0, 0, 0};
    // The texels that may differ from a clear one: none after a clear to a clear colour, all
    // after any other clear, and growing with what is drawn in.
    VisibleBox drawn;
    // What was drawn into the picture and has not reached the GPU yet.
    std::vector<Renderer::RecordedQuad> pending;
    // What reached it since the last clear, to draw it again; past kMostKeptQuads, one picture
    // of the whole read back from the GPU.
    std::vector<Renderer::RecordedQuad> drawnSince;
    // The renderer's count of lost render targets when the picture was last made whole.
    unsigned lost = 0;
    // The recording that was set before begin().
    Renderer::Recording previous;
    bool drawing = false;
};

RenderTexture::Target::~Target() {
    Renderer* renderer = Director::instance().renderer();
    // A picture that goes between begin() and end() hands the recording back.
    if (renderer && renderer->recording().quads == &pending) renderer->startRecording(previous);
    if (texture && !life.expired() && SDL_WasInit(SDL_INIT_VIDEO)) {
        if (renderer && renderer->target() == texture) renderer->setTarget(nullptr, 0, 0);
        SDL_DestroyTexture(texture);
    }
}

namespace {

Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Past this many kept quads the picture is drawn at end(): a headless run that never shows it
// must not pile them up.
constexpr size_t kMaxPendingQuads = 512;
// Past this many quads kept to draw the picture again, the picture is read back once and kept
// as one picture instead: a long scratching session must not pile up quads.
constexpr size_t kMostKeptQuads = 2048;

}  // namespace

void* RenderTexture::ensureTarget(Renderer* renderer) {
    Target& t = *target_;
    if (!renderer || !renderer->sdlRenderer()) return nullptr;
    const bool same = t.texture && t.owner == renderer->sdlRenderer() && !t.life.expired();
    if (same && t.lost == renderer->targetsLost()) return t.texture;
    // What was kept for the GPU is drawn again with the rest.
    for (Renderer::RecordedQuad& q : t.pending) t.drawnSince.push_back(std::move(q));
    t.pending.clear();
    if (!same) {
        if (t.texture && !t.life.expired() && SDL_WasInit(SDL_INIT_VIDEO))
            SDL_DestroyTexture(t.texture);
        t.texture =
            SDL_CreateTexture(static_cast<SDL_Renderer*>(renderer->sdlRenderer()),
                              SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
        t.owner = renderer->sdlRenderer();
        t.life = renderer->lifeToken();
        if (!t.texture) {
            warn("cannot create a %dx%d render texture: %s", width_, height_, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    t.lost = renderer->targetsLost();
    void* previous = renderer->target();
    const int pw = renderer->targetWidth(), ph = renderer->targetHeight();
    renderer->setTarget(t.texture, width_, height_);
    renderer->clear(t.clearColor);
    renderer->setTarget(previous, pw, ph);
    t.drawn = t.clearColor.a == 0 ? VisibleBox() : VisibleBox{0, 0, width_, height_, false};
    drawAgain(*renderer);
    return t.texture;
}

void RenderTexture::drawAgain(Renderer& renderer) {
    Target& t = *target_;
    std::vector<Renderer::RecordedQuad> quads;
    quads.swap(t.drawnSince);
    if (quads.empty()) return;
    // Recorded as they were first, they reach the new picture with its next flush. Pictures
    // of other render textures have nothing to be drawn again from and stay out.
    const Renderer::Recording previous = renderer.startRecording({&t.pending, t.texture});
    const bool erase = renderer.eraseMode();
    renderer.setEraseMode(false);
    size_t left = 0;
    for (const Renderer::RecordedQuad& q : quads) {
        if (!q.source) {
            ++left;
            continue;
        }
        renderer.drawQuad(*q.source, q.given, q.opacity, q.blend, q.flipX, q.flipY, q.erase);
    }
    renderer.setEraseMode(erase);
    renderer.startRecording(previous);
    if (left) warn("a render texture lost %zu draws of other render textures", left);
}

void RenderTexture::keepDrawn(Renderer& renderer, std::vector<Renderer::RecordedQuad>& quads) {
    Target& t = *target_;
    for (Renderer::RecordedQuad& q : quads) t.drawnSince.push_back(std::move(q));
    if (t.drawnSince.size() <= kMostKeptQuads) return;
    void* previous = renderer.target();
    const int pw = renderer.targetWidth(), ph = renderer.targetHeight();
    renderer.setTarget(t.texture, width_, height_);
    const Image whole = renderer.readFrame();
    renderer.setTarget(previous, pw, ph);
    // The picture read back replaces everything under it: drawn unblended over the clear.
    Renderer::RecordedQuad copy;
    copy.source = Texture::fromImage(whole, "render texture picture");
    copy.keep = copy.source;
    copy.picture = copy.source.get();
    copy.blend = {BlendFactor::One, BlendFactor::Zero};
    const float w = float(width_), h = float(height_);
    const Vec2 corners[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    for (int i = 0; i < 4; ++i) copy.given[i] = copy.corners[i] = corners[i];
    t.drawnSince.clear();
    t.drawnSince.push_back(std::move(copy));
}

namespace {

// From the node's space up to the ancestor's space, the ancestor's own transform left out;
// with no ancestor, up to the root of the node's tree.
Affine toAncestor(const Node* from, const Node* ancestor) {
    Affine t;
    for (const Node* n = from; n && n != ancestor; n = n->parent())
        t = n->nodeToParentTransform().concat(t);
    return t;
}

}  // namespace

std::unique_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    std::unique_ptr<RenderTexture> rt(new RenderTexture());
    rt->width_ = std::max(1, width);
    rt->height_ = std::max(1, height);
    rt->setContentSize(Size(float(rt->width_), float(rt->height_)));
    rt->target_ = std::make_shared<Target>();
    rt->ensureTarget(Director::instance().renderer());
    return rt;
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::flush(Renderer* renderer) {
    if (target_->pending.empty()) return;
    // A picture made again here has its kept draws recorded again for this flush.
    if (!ensureTarget(renderer)) {
        target_->pending.clear();
        return;
    }
    // Taken out first: what it draws may be another picture that flushes in turn.
    std::vector<Renderer::RecordedQuad> quads;
    quads.swap(target_->pending);
    const VisibleBox box = renderer->replay(target_->texture, width_, height_, quads);
    keepDrawn(*renderer, quads);
    VisibleBox& drawn = target_->drawn;
    if (box.empty()) return;
    if (drawn.empty()) {
        drawn = box;
        return;
    }
    const int right = std::max(drawn.x + drawn.width, box.x + box.width);
    const int bottom = std::max(drawn.y + drawn.height, box.y + box.height);
    drawn.x = std::min(drawn.x, box.x);
    drawn.y = std::min(drawn.y, box.y);
    drawn.width = right - drawn.x;
    drawn.height = bottom - drawn.y;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    target_->clearColor = {channel(r), channel(g), channel(b), channel(a)};
    Renderer* renderer = Director::instance().renderer();
    // Whatever was kept is covered by the clear.
    target_->pending.clear();
    target_->drawnSince.clear();
    SDL_Texture* texture = static_cast<SDL_Texture*>(ensureTarget(renderer));
    if (!texture) return;
    void* previous = renderer->target();
    const int pw = renderer->targetWidth(), ph = renderer->targetHeight();
    renderer->setTarget(texture, width_, height_);
    renderer->clear(target_->clearColor);
    renderer->setTarget(previous, pw, ph);
    target_->drawn =
        target_->clearColor.a == 0 ? VisibleBox() : VisibleBox{0, 0, width_, height_, false};
}

void RenderTexture::begin() {
    Renderer* renderer = Director::instance().renderer();
    SDL_Texture* texture = static_cast<SDL_Texture*>(ensureTarget(renderer));
    if (!texture || target_->drawing) return;
    target_->drawing = true;
    target_->previous = renderer->startRecording({&target_->pending, texture});
}

void RenderTexture::drawNode(Node* node) {
    Renderer* renderer = Director::instance().renderer();
    if (!node || !renderer || !target_->drawing) return;
    // The transforms that the picture and the node share (a scene's scale, say) cancel out, so
    // they are left out: this also keeps a scene squeezed to nothing from losing the drawing.
    const Node* shared = nullptr;
    for (const Node* a = node->parent(); a && !shared; a = a->parent()) {
        for (const Node* b = parent(); b; b = b->parent()) {
            if (a == b) {
                shared = a;
                break;
            }
        }
    }
    const Affine place =
        toAncestor(parent(), shared).inverse().concat(toAncestor(node->parent(), shared));
    const bool before = renderer->eraseMode();
    renderer->setEraseMode(alphaOnly_);
    node->visit(*renderer, place, 1.0f);
    renderer->setEraseMode(before);
}

void RenderTexture::end() {
    Renderer* renderer = Director::instance().renderer();
    if (!target_->drawing) return;
    target_->drawing = false;
    if (!renderer) return;
    renderer->startRecording(target_->previous);
    if (target_->pending.size() >= kMaxPendingQuads) flush(renderer);
}

Image RenderTexture::readPixels() {
    Renderer* renderer = Director::instance().renderer();
    SDL_Texture* texture = static_cast<SDL_Texture*>(ensureTarget(renderer));
    flush(renderer);
    if (!texture) {
        Image image(width_, height_);
        const Color4B c = target_->clearColor;
        for (size_t i = 0; i < image.pixels().size(); i += 4) {
            image.pixels()[i] = c.r;
            image.pixels()[i + 1] = c.g;
            image.pixels()[i + 2] = c.b;
            image.pixels()[i + 3] = c.a;
        }
        return image;
    }
    void* previous = renderer->target();
    const int pw = renderer->targetWidth(), ph = renderer->targetHeight();
    renderer->setTarget(texture, width_, height_);
    Image image = renderer->readFrame();
    renderer->setTarget(previous, pw, ph);
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) {
    Renderer* renderer = Director::instance().renderer();
    if (!renderer || !static_cast<SDL_Texture*>(ensureTarget(renderer)))
        return readPixels().savePng(path, Durability::Cache);
    flush(renderer);
    void* previous = renderer->target();
    const int pw = renderer->targetWidth(), ph = renderer->targetHeight();
    renderer->setTarget(target_->texture, width_, height_);
    const Image& image = renderer->readFrameReused();
    renderer->setTarget(previous, pw, ph);
    return image.savePng(path, Durability::Cache);
}

void RenderTexture::draw(Renderer& renderer, const Affine& worldTransform, float opacity) {
    SDL_Texture* texture = static_cast<SDL_Texture*>(ensureTarget(&renderer));
    // A picture cannot be drawn into itself.
    if (!texture || renderer.target() == texture || renderer.recording().target == texture) return;
    flush(&renderer);
    const Size s = contentSize();
    const Vec2 corners[4] = {
        worldTransform.apply({0.0f, 0.0f}), worldTransform.apply({s.width, 0.0f}),
        worldTransform.apply({s.width, s.height}), worldTransform.apply({0.0f, s.height})};
    renderer.drawNativeQuad(texture, corners, opacity, blend_, false, false, false, target_,
                            &target_->drawn, Size(float(width_), float(height_)));
}

}  // namespace eng
