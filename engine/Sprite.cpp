/*
 * Draws a shared texture stretched over the node's content rectangle. File names go through the
 * director's texture cache and then to the overloads taking a texture. A null texture is allowed
 * throughout and draws nothing.
 */
#include "Sprite.h"

#include "Director.h"
#include "Renderer.h"

namespace eng {

std::unique_ptr<Sprite> Sprite::create(const std::string& fileName) {
    return createWithTexture(Director::instance().textureCache().addImage(fileName));
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    std::unique_ptr<Sprite> s(new Sprite());
    // The size is read before the move below, which leaves the parameter null.
    if (texture) s->setContentSize(texture->size());
    s->texture_ = std::move(texture);
    return s;
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(Director::instance().textureCache().addImage(fileName));
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
}

void Sprite::setDisplayFrame(const std::string& fileName) {
    setDisplayFrame(Director::instance().textureCache().addImage(fileName));
}

// A null frame hides the picture but keeps the last size.
void Sprite::setDisplayFrame(std::shared_ptr<Texture> frame) {
    texture_ = std::move(frame);
    if (texture_) setContentSize(texture_->size());
}

std::string Sprite::textureName() const {
    return texture_ ? texture_->name() : std::string();
}

void Sprite::draw(Renderer& renderer, const Affine& worldTransform, float opacity) {
    if (!texture_) return;
    const Size s = contentSize();
    // Corners run around the rectangle from the local origin, along the width first, each already
    // in world space.
    const Vec2 corners[4] = {
        worldTransform.apply({0.0f, 0.0f}), worldTransform.apply({s.width, 0.0f}),
        worldTransform.apply({s.width, s.height}), worldTransform.apply({0.0f, s.height})};
    renderer.drawQuad(*texture_, corners, opacity, blend_, flipX(), flipY());
}

}  // namespace eng
