#pragma once
// Draws textured quads on SDL's 2D renderer (GL back ends; software as the last fallback).
// Design space is 1024 x 768 points, y up; the renderer maps it onto its output (exact fit).
#include <memory>
#include <string>

#include "Blend.h"
#include "Geometry.h"
#include "Image.h"

namespace eng {

class Texture;

class Renderer {
public:
    // A renderer for an existing SDL window (SDL_Window*), or with window null an off-screen
    // one: first SDL's GL back ends on the current video driver, then software.
    static std::unique_ptr<Renderer> create(void* sdlWindow);
    ~Renderer();

    const std::string& backendName() const { return backend_; }
    bool supportsAlphaOnlyErase() const { return alphaErase_; }
    void* sdlRenderer() const { return renderer_; }

    // Begins a frame into the window (or the off-screen frame) cleared to colour.
    void beginFrame(Color4B clear);
    void endFrame();  // presents
    // Draws the texture's full picture onto the quad given by its four corners in design
    // space (bottom-left, bottom-right, top-right, top-left), tinted by opacity 0..1.
    void drawQuad(Texture& texture, const Vec2 corners[4], float opacity, BlendFunc blend,
                  bool flipX, bool flipY, bool alphaOnlyErase = false);
    // Redirects drawing into a render target (SDL_Texture*), null for the frame again.
    void setTarget(void* sdlTexture, int width, int height);
    // The current frame as an upright image.
    Image readFrame();

private:
    Renderer() = default;
    void* renderer_ = nullptr;
    void* window_ = nullptr;
    void* offscreen_ = nullptr;  // target texture of an off-screen frame
    std::string backend_;
    bool alphaErase_ = false;
    int targetW_ = 1024, targetH_ = 768;
};

}  // namespace eng
