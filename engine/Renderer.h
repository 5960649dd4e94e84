#pragma once
// Draws textured quads on SDL's 2D renderer (GL back ends; software as the last fallback).
// Design space is the director's, in points, y up; the renderer maps it onto its output (exact
// fit).
#include <memory>
#include <string>
#include <vector>

#include "Blend.h"
#include "CachedLayer.h"
#include "FrameDamage.h"
#include "Geometry.h"
#include "Image.h"
#include "PictureAtlas.h"
#include "VisibleBox.h"

namespace eng {

class Texture;

class Renderer {
  public:
    // A renderer for an existing SDL window (SDL_Window*), or with window null an off-screen
    // one: first SDL's GL back ends on the current video driver, then software.
    static std::unique_ptr<Renderer> create(void* sdlWindow);
    // An off-screen frame of width x height pixels (what a window of that size would show):
    // SDL's GL back ends on a hidden window of the current video driver, then software.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // An off-screen frame on SDL's software renderer (no GL needed).
    static std::unique_ptr<Renderer> createSoftware(int width, int height);
    ~Renderer();

    const std::string& backendName() const { return backend_; }
    bool supportsAlphaOnlyErase() const { return alphaErase_; }
    void* sdlRenderer() const { return renderer_; }

    // Begins a frame into the window (or the off-screen frame) cleared to colour.
    void beginFrame(Color4B clear);
    void endFrame();  // presents
    // While on, a frame's draws are kept until it ends and only the pixels where they differ
    // from the last frame's are drawn again, into a picture of the last frame that is then
    // copied to the frame. On by default for a window on a GL back end; shots drawn off-screen
    // from a window are drawn whole.
    void setRedrawChangesOnly(bool on);
    // Where the window keeps its pixels from one frame to the next (a WebGL canvas that
    // preserves its drawing buffer, a desktop window that swaps by copying), a kept frame draws
    // what changed straight onto the window, with no picture to copy, and a frame where nothing
    // changed draws nothing. Frames are then always kept, and drawn whole while redrawing only
    // changes is off.
    void setWindowKeepsPixels(bool on);
    bool windowKeepsPixels() const { return windowKeepsPixels_; }
    // The pixels the last kept frame drew again (all of them where it was drawn whole).
    long long redrawnPixels() const { return redrawnPixels_; }
    // Draws the texture's full picture onto the quad given by its four corners in design
    // space (bottom-left, bottom-right, top-right, top-left), tinted by opacity 0..1. Only the
    // picture's visible box (and a texel around it) is sent where its fully transparent texels
    // would leave the target as it is (GL back ends), and an opaque picture drawn whole over the
    // target is drawn without blending: the look is the same, the fill less.
    void drawQuad(Texture& texture, const Vec2 corners[4], float opacity, BlendFunc blend,
                  bool flipX, bool flipY, bool alphaOnlyErase = false);
    // The same for a backend texture (SDL_Texture*) of the given size in pixels.
    // keep holds what owns the texture while a recording keeps the quad. With a drawn box
    // (texels of the texture that anything was drawn into, the rest clear), only that box is
    // sent where the clear rest would leave the target as it is.
    void drawNativeQuad(void* sdlTexture, const Vec2 corners[4], float opacity, BlendFunc blend,
                        bool flipX, bool flipY, bool alphaOnlyErase = false,
                        std::shared_ptr<const void> keep = nullptr,
                        const VisibleBox* drawnBox = nullptr, Size textureSize = Size());
    // A filled rectangle in design space, blended (overlays of the window).
    void fillRect(const Rect& rect, Color4B color);
    // Redirects drawing into a render target (SDL_Texture*), null for the frame again. In a
    // render target one design point is one pixel, y up from its bottom edge.
    void setTarget(void* sdlTexture, int width, int height);
    void* target() const { return target_; }
    int targetWidth() const { return targetW_; }
    int targetHeight() const { return targetH_; }
    // Clears the current target (frame or render target) to the colour.
    void clear(Color4B color);
    // The current target as an upright image.
    Image readFrame();
    // The same into the renderer's own buffer, which is kept for the next read (a frame is
    // megabytes: allocating it for every capture costs more than the read). Valid until the
    // next call; empty when there is no renderer.
    const Image& readFrameReused();

    // While on, every quad is drawn with the alpha-only erase.
    void setEraseMode(bool on) { eraseMode_ = on; }
    bool eraseMode() const { return eraseMode_; }
    // Erases on the CPU even where the back end has the erase blend mode (the path of back
    // ends without it; tests compare both).
    void setForceCpuErase(bool on) { forceCpuErase_ = on; }
    // Sends every picture's whole quad, blended and sampled linearly (the plain path; tests
    // compare both).
    void setDrawWholePictures(bool on) {
        drawWhole_ = on;
        keptValid_ = false;
    }
    // Pictures drawn under blends that leave the target as it was under a clear texel show
    // only their visible boxes (not on the software renderer, nor while whole ones are drawn).
    bool trimsPictures() const { return trimPictures_ && !drawWhole_; }
    // While on, the frame is an off-screen picture of the design size even on a window (shots).
    // Off-screen renderers always draw this way.
    void useOffscreenFrame(bool on);
    // The part of a picture a quad shows, in picture coordinates 0..1, rows top down.
    struct PicturePart {
        float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
        bool whole() const {
            return left == 0.0f && top == 0.0f && right == 1.0f && bottom == 1.0f;
        }
    };
    // --- recording (render textures) ---------------------------------------------------------
    // A quad kept to be drawn later: what was drawn, and a hold on its picture.
    struct RecordedQuad {
        std::shared_ptr<const void> keep;
        void* texture = nullptr;
        Vec2 corners[4];  // of the part drawn
        PicturePart part;
        bool opaque = false;               // drawn without blending
        const Texture* picture = nullptr;  // for the quad log; kept alive by keep
        float opacity = 1.0f;
        BlendFunc blend;
        bool flipX = false, flipY = false, erase = false;
        // The package or engine picture and the corners it was asked to be drawn on, for a
        // render texture to draw it again on a renderer made anew (null for a render
        // texture's own picture).
        std::shared_ptr<Texture> source;
        Vec2 given[4];
    };
    // While a recording is set, quads are appended to its list instead of drawn: a render
    // texture collects what a frame step draws into it and draws it all at once when the
    // picture is next needed, so the game's touch handlers never wait for the GPU.
    struct Recording {
        std::vector<RecordedQuad>* quads = nullptr;
        void* target = nullptr;  // the render target (SDL_Texture*) they are meant for
    };
    // Sets the recording and returns the one it replaces (to be set again afterwards).
    Recording startRecording(Recording recording);
    const Recording& recording() const { return recording_; }
    // Draws the quads into the render target (SDL_Texture*) of width x height now; the current
    // target and recording stay as they were. Returns the target's texels they may have drawn
    // on, erasing quads left out.
    VisibleBox replay(void* target, int width, int height, const std::vector<RecordedQuad>& quads);

    // One quad as it was handed to SDL: its texture (SDL_Texture*), corners in output pixels,
    // picture coordinates, alpha and blend mode (SDL_BlendMode). Benchmarks replay a frame's
    // quads with bare SDL calls to measure what the engine adds.
    struct DrawnQuad {
        void* texture = nullptr;
        const Texture* picture = nullptr;          // the picture shown; null for a render texture
        float area[4] = {0.0f, 0.0f, 1.0f, 1.0f};  // where it lies on texture: u, v, width, height
        float xy[4][2] = {};
        float uv[4][2] = {};
        uint8_t alpha = 255;
        int sdlBlendMode = 0;
        bool nearest = false;    // sampled nearest (it shows its texels one to one), else linear
        void* target = nullptr;  // the render target drawn into, null for the frame
    };
    // While set, every quad drawn is appended to log.
    void setQuadLog(std::vector<DrawnQuad>* log) { quadLog_ = log; }
    // Quads drawn since the last beginFrame.
    unsigned drawCalls() const { return drawCalls_; }
    // Expires when this renderer goes: the textures it made are gone then.
    std::weak_ptr<void> lifeToken() const { return life_; }
    // The driver lost the pixels of every render target (SDL_RENDER_TARGETS_RESET): the last
    // frame is no longer kept, and each render texture draws its picture again when next used.
    void loseTargetPixels() {
        ++targetsLost_;
        keptValid_ = false;
    }
    // Counts the losses: a render target made or drawn again under an older count lost its
    // pixels since.
    unsigned targetsLost() const { return targetsLost_; }
    // The pages small pictures share (GL back ends only; null on the software renderer, whose
    // rectangle copies read a picture best from a texture of its own).
    std::shared_ptr<PictureAtlas> atlas() const { return atlas_; }

    // --- cached layers (CachedLayer.cpp) -----------------------------------------------------
    // Pictures that stand still may be drawn from cached layers now: on a GL back end, into
    // the frame, with nothing recorded or erased, and not in a window's shot (drawn whole).
    bool drawsCachedLayers() const;
    // On by default; off, every picture is drawn on its own (tests compare both).
    void setDrawCachedLayers(bool on) { cachedLayers_ = on; }
    // The layer still holds what was drawn into it, for a frame of the current size.
    bool holdsPixels(const CachedLayer& layer) const;
    // Clears the layer and draws what follows into it until endCachedLayer, in the frame's
    // space and pixels: as the frame would show it. False where no layer can be had (the
    // pictures are then drawn straight into the frame, as before).
    bool beginCachedLayer(CachedLayer& layer);
    void endCachedLayer(CachedLayer& layer);
    // Draws what the layer holds onto the frame at the place of its pictures.
    void drawCachedLayer(const std::shared_ptr<CachedLayer>& layer);
    // Counts the layers drawn into since the renderer was made.
    unsigned long long cachedLayerRedraws() const { return layerRedraws_; }

  private:
    // The design space is the director's when the renderer is made.
    Renderer();
    float designW() const { return design_.width; }
    float designH() const { return design_.height; }
    bool finishSetup();
    // A page without WebGL: SDL's software renderer on a picture of the canvas's own pixels,
    // put on the canvas at every present. SDL's own software window would draw at the
    // canvas's size in CSS pixels, into the top left of a canvas that has devicePixelRatio
    // times as many.
    static std::unique_ptr<Renderer> createCanvasSoftware(void* sdlWindow);
    bool makeCanvasPicture();
    // Makes the picture again at the canvas's size when that changed; the pictures on the old
    // renderer go with it (they upload again when next drawn).
    void followCanvasSize();
    void updateMapping();
    // Samples the texture nearest where the quad shows its texels one to one on whole pixels
    // (the same pixels as linear there, for less fill work) and nearestWhereExact, linearly
    // elsewhere.
    void chooseSampling(void* sdlTexture, const void* vertices, bool nearestWhereExact);
    void cpuErase(void* sdlTexture, const void* vertices, const int* indices);
    // A frame being kept: drawing into the frame (not a render target) is put off to its end
    // (KeptFrame.cpp).
    bool keepingFrame() const { return collecting_ && !target_; }
    void keepDraw(FrameDraw look, RecordedQuad quad, bool fill, const Rect& rect, Color4B color);
    // Draws what changed of a kept frame into the picture of the last frame and copies that
    // to the frame, or onto the window where it keeps its pixels.
    void composeFrame();
    // Makes the picture of the last frame the size of the frame.
    void sizeKeptPicture(int width, int height);
    // Forgets the window's last frame where its size or view changed (its pixels went).
    void checkWindowShape();
    // The kept draws in the boxes only (each from the clear colour or from the last draw that
    // covers it opaquely), or the whole target cleared and every draw.
    void drawKept(const std::vector<PixelBox>& boxes);
    void drawKeptWhole();
    struct KeptDraw;
    void drawKeptOne(const KeptDraw& draw);
    // True where the draw alone gives every pixel of the box (nothing under it shows).
    bool coversOpaquely(const KeptDraw& draw, const PixelBox& box) const;
    // Remembers which texels of the current render target a draw may have changed.
    void markTargetChanged(const PixelBox& texels);
    void readInto(Image& image);
    // Notes what a quad drawn into the layer being drawn covers (opaque: with opaque texels).
    void noteLayerDraw(const float pixels[4][2], bool opaque);
    void logQuad(void* sdlTexture, const void* vertices, uint8_t alpha, int sdlBlendMode);
    // Draws the part of the picture onto the quad of that part; opaque draws it unblended.
    void drawPart(void* sdlTexture, const Vec2 corners[4], const PicturePart& part, bool opaque,
                  float opacity, BlendFunc blend, bool flipX, bool flipY, bool alphaOnlyErase,
                  std::shared_ptr<const void> keep);
    void* renderer_ = nullptr;
    void* window_ = nullptr;
    void* offscreen_ = nullptr;  // target texture of an off-screen frame
    std::string backend_;
    bool alphaErase_ = false;
    Size design_;
    int targetW_ = 0, targetH_ = 0;
    bool ownsWindow_ = false;
    bool canvasFrame_ = false;  // the frame is a picture put on the page's canvas
    bool canvasRefused_ = false;
    void* surface_ = nullptr;       // software renderer's picture (SDL_Surface*)
    void* target_ = nullptr;        // current render target, null for the frame
    void* eraseScratch_ = nullptr;  // brush coverage for the CPU erase
    int scratchW_ = 0, scratchH_ = 0;
    bool headless_ = false;
    bool offscreenFrame_ = false;
    bool eraseMode_ = false;
    bool forceCpuErase_ = false;
    bool drawWhole_ = false;
    bool trimPictures_ = false;       // parts are drawn as their visible box
    bool wholePixelCorners_ = false;  // quads go to the back end on whole pixels
    int frameW_ = 0, frameH_ = 0;     // size of the off-screen frame
    float scaleX_ = 1.0f, scaleY_ = 1.0f, designHeight_ = 0.0f;
    // A point of the current target's space in its pixels, rows top down.
    Vec2 toPixels(Vec2 p) const { return {p.x * scaleX_, (designHeight_ - p.y) * scaleY_}; }
    std::shared_ptr<void> life_;
    std::shared_ptr<PictureAtlas> atlas_;
    Image readBack_;
    std::vector<DrawnQuad>* quadLog_ = nullptr;
    const Texture* drawing_ = nullptr;  // the picture of the quad being drawn, for the log
    // The picture and the corners given for it, while a picture's quad is being drawn.
    Texture* source_ = nullptr;
    const Vec2* given_ = nullptr;
    unsigned targetsLost_ = 0;
    Recording recording_;
    unsigned drawCalls_ = 0;
    // --- the kept frame ---
    struct KeptDraw {
        RecordedQuad quad;
        bool fill = false;  // a filled rectangle rather than a quad
        Rect rect;
        Color4B color;
    };
    bool redrawChanges_ = false;
    bool windowKeepsPixels_ = false;
    bool collecting_ = false;  // this frame's draws are being kept
    // The picture (or the window that keeps its pixels) holds the last frame.
    bool keptValid_ = false;
    void* kept_ = nullptr;       // the picture of the last frame (SDL_Texture*)
    int keptW_ = 0, keptH_ = 0;  // its size, or the window's output size
    bool keptRefused_ = false;   // the driver could not make the picture at that size
    PixelBox keptView_;          // the window's view, where the window keeps its pixels
    Color4B frameClear_, lastClear_;
    std::vector<KeptDraw> frameDraws_;
    std::vector<FrameDraw> frameLooks_, lastLooks_;
    const Vec2* lookWhole_ = nullptr;  // the whole quad of a native texture being drawn
    // Render targets drawn into since the last frame, and the texels drawn on.
    std::vector<std::pair<const void*, std::vector<PixelBox>>> changedTargets_;
    long long redrawnPixels_ = 0;
    // --- cached layers ---
    bool cachedLayers_ = true;
    bool layersRefused_ = false;           // the driver cannot make or blend them
    CachedLayer* layerDrawing_ = nullptr;  // the layer being drawn into
    PixelBox layerOpaque_;                 // the largest box an opaque picture filled in it
    unsigned long long layerRedraws_ = 0;
};

}  // namespace eng
