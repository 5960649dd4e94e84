#include "RenderTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Director.h"
#include "Log.h"
#include "Renderer.h"

namespace eng {

// The picture lives on the director's renderer; it is made on first use and made again (cleared
// to the last clear colour) when the renderer changes. Without a renderer the picture is just
// the clear colour.
struct RenderTexture::Target {
    SDL_Texture* texture = nullptr;
    void* owner = nullptr;
    std::weak_ptr<void> life;
    Color4B clearColor{0, 0, 0, 0};
    // The target that was current before begin().
    void* previous = nullptr;
    int previousW = 0, previousH = 0;
    bool drawing = false;
};

namespace {

Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Makes sure the target exists on the current renderer; null when there is none.
SDL_Texture* ensureTexture(RenderTexture& node, Renderer* renderer, SDL_Texture*& texture,
                           void*& owner, std::weak_ptr<void>& life, Color4B clearColor) {
    if (!renderer || !renderer->sdlRenderer()) return nullptr;
    if (texture && owner == renderer->sdlRenderer() && !life.expired()) return texture;
    if (texture && !life.expired() && SDL_WasInit(SDL_INIT_VIDEO)) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(static_cast<SDL_Renderer*>(renderer->sdlRenderer()),
                                SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, node.pixelWidth(),
                                node.pixelHeight());
    owner = renderer->sdlRenderer();
    life = renderer->lifeToken();
    if (!texture) {
        warn("cannot create a %dx%d render texture: %s", node.pixelWidth(), node.pixelHeight(),
             SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    void* previous = renderer->target();
    const int pw = renderer->targetWidth(), ph = renderer->targetHeight();
    renderer->setTarget(texture, node.pixelWidth(), node.pixelHeight());
    renderer->clear(clearColor);
    renderer->setTarget(previous, pw, ph);
    return texture;
}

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
    rt->target_ = std::make_unique<Target>();
    ensureTexture(*rt, Director::instance().renderer(), rt->target_->texture, rt->target_->owner,
                  rt->target_->life, rt->target_->clearColor);
    return rt;
}

RenderTexture::~RenderTexture() {
    if (target_ && target_->texture && !target_->life.expired() && SDL_WasInit(SDL_INIT_VIDEO)) {
        Renderer* renderer = Director::instance().renderer();
        if (renderer && renderer->target() == target_->texture) renderer->setTarget(nullptr, 0, 0);
        SDL_DestroyTexture(target_->texture);
    }
}

void RenderTexture::clear(float r, float g, float b, float a) {
    target_->clearColor = {channel(r), channel(g), channel(b), channel(a)};
    Renderer* renderer = Director::instance().renderer();
    SDL_Texture* texture = ensureTexture(*this, renderer, target_->texture, target_->owner,
                                         target_->life, target_->clearColor);
    if (!texture) return;
    void* previous = renderer->target();
    const int pw = renderer->targetWidth(), ph = renderer->targetHeight();
    renderer->setTarget(texture, width_, height_);
    renderer->clear(target_->clearColor);
    renderer->setTarget(previous, pw, ph);
}

void RenderTexture::begin() {
    Renderer* renderer = Director::instance().renderer();
    SDL_Texture* texture = ensureTexture(*this, renderer, target_->texture, target_->owner,
                                         target_->life, target_->clearColor);
    if (!texture || target_->drawing) return;
    target_->previous = renderer->target();
    target_->previousW = renderer->targetWidth();
    target_->previousH = renderer->targetHeight();
    target_->drawing = true;
    renderer->setTarget(texture, width_, height_);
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
    if (renderer) renderer->setTarget(target_->previous, target_->previousW, target_->previousH);
}

Image RenderTexture::readPixels() {
    Renderer* renderer = Director::instance().renderer();
    SDL_Texture* texture = ensureTexture(*this, renderer, target_->texture, target_->owner,
                                         target_->life, target_->clearColor);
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
    if (!renderer || !ensureTexture(*this, renderer, target_->texture, target_->owner,
                                    target_->life, target_->clearColor))
        return readPixels().savePng(path);
    void* previous = renderer->target();
    const int pw = renderer->targetWidth(), ph = renderer->targetHeight();
    renderer->setTarget(target_->texture, width_, height_);
    const Image& image = renderer->readFrameReused();
    renderer->setTarget(previous, pw, ph);
    return image.savePng(path);
}

void RenderTexture::draw(Renderer& renderer, const Affine& worldTransform, float opacity) {
    SDL_Texture* texture = ensureTexture(*this, &renderer, target_->texture, target_->owner,
                                         target_->life, target_->clearColor);
    // A picture cannot be drawn into itself.
    if (!texture || renderer.target() == texture) return;
    const Size s = contentSize();
    const Vec2 corners[4] = {
        worldTransform.apply({0.0f, 0.0f}), worldTransform.apply({s.width, 0.0f}),
        worldTransform.apply({s.width, s.height}), worldTransform.apply({0.0f, s.height})};
    renderer.drawNativeQuad(texture, corners, opacity, blend_, false, false);
}

}  // namespace eng
