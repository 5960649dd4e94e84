#pragma once
// A node that shows a picture from the texture cache.
#include <memory>
#include <string>

#include "Blend.h"
#include "Node.h"
#include "Texture.h"

namespace eng {

class Sprite : public Node {
  public:
    // A sprite showing the package picture; content size = picture size.
    static std::unique_ptr<Sprite> create(const std::string& fileName);
    static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    NodeKind kind() const override { return NodeKind::Sprite; }

    // Changes the picture and keeps the sprite's content size.
    void setTexture(const std::string& fileName);
    void setTexture(std::shared_ptr<Texture> texture);
    // Shows an animation frame: the sprite takes the frame's size.
    void setDisplayFrame(const std::string& fileName);
    void setDisplayFrame(std::shared_ptr<Texture> frame);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // File name of the picture shown now ("" for none).
    std::string textureName() const;

    void setBlendFunc(BlendFunc f) { blend_ = f; }
    BlendFunc blendFunc() const { return blend_; }

  protected:
    Sprite() = default;
    void draw(Renderer& renderer, const Affine& worldTransform, float opacity) override;

  private:
    std::shared_ptr<Texture> texture_;
    BlendFunc blend_;
};

}  // namespace eng
