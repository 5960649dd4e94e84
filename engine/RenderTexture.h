#pragma once
// An off-screen picture the game draws nodes into; as a node it shows that picture.
#include <memory>
#include <vector>

#include "Blend.h"
#include "Image.h"
#include "Node.h"
#include "Renderer.h"

namespace eng {

class RenderTexture : public Node {
  public:
    // width x height pixels; the node's content size is the same in points.
    static std::unique_ptr<RenderTexture> create(int width, int height);
    NodeKind kind() const override { return NodeKind::RenderTexture; }

    void clear(float r, float g, float b, float a);
    // Drawing into the picture happens between begin() and end(). What is drawn is kept and
    // reaches the GPU at once when the picture is next shown, read or saved (or when much has
    // piled up), so drawing into it costs a touch handler no wait.
    void begin();
    // Draws the node and its children at their place in the space that holds this picture (its
    // parent's; the world's for a picture outside any tree). So a picture with its corner on its
    // parent's origin, such as a window-sized one at the window centre of a layer, shows every
    // node drawn into it exactly over the node, whatever the scene's scale.
    void drawNode(Node* node);
    void end();
    // While on, drawing leaves colour alone and multiplies the target's alpha by one minus the
    // source alpha: a brush drawn this way erases.
    void setAlphaOnlyErase(bool on) { alphaOnly_ = on; }

    // The picture, upright (first row = top).
    Image readPixels();
    // PNG with alpha, written through a temporary file and a rename. A capture handed to
    // others, not the game's state: it waits for the file system, not for the disk.
    bool saveToFile(const std::string& path);

    void setBlendFunc(BlendFunc f) { blend_ = f; }
    BlendFunc blendFunc() const { return blend_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    ~RenderTexture() override;

  protected:
    RenderTexture() = default;
    void draw(Renderer& renderer, const Affine& worldTransform, float opacity) override;

  private:
    struct Target;
    // Draws what was kept for the picture.
    void flush(Renderer* renderer);
    // Records the draws kept since the last clear again, for a picture made anew.
    void drawAgain(Renderer& renderer);
    // Keeps the draws that reached the picture, to draw it again if it is lost.
    void keepDrawn(Renderer& renderer, std::vector<Renderer::RecordedQuad>& quads);
    // The picture on the renderer (SDL_Texture*), made (and cleared) on first use and made
    // again with what was drawn into it since its last clear when the renderer changes or the
    // driver lost its pixels; null without a renderer.
    void* ensureTarget(Renderer* renderer);
    int width_ = 0, height_ = 0;
    bool alphaOnly_ = false;
    BlendFunc blend_;
    // Shared with the quads that show the picture while another picture keeps them.
    std::shared_ptr<Target> target_;
};

}  // namespace eng
