#include "Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "BrowserCanvas.h"
#include "Director.h"
#include "Log.h"
#include "TexelMapping.h"
#include "Texture.h"

namespace eng {

namespace {

SDL_Renderer* sdl(void* r) {
    return static_cast<SDL_Renderer*>(r);
}
SDL_Texture* tex(void* t) {
    return static_cast<SDL_Texture*>(t);
}

// Leaves colour alone and multiplies the target's alpha by one minus the source alpha.
SDL_BlendMode eraseBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One:
            return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

// The colour factors are the picture's; alpha accumulates as in SDL's own blend (source alpha
// counted once), so pictures drawn into a render texture keep a usable alpha channel.
SDL_BlendMode sdlBlendMode(BlendFunc f) {
    if (f == BlendFunc{}) return SDL_BLENDMODE_BLEND;
    const SDL_BlendFactor alphaSrc =
        f.src == BlendFactor::SrcAlpha ? SDL_BLENDFACTOR_ONE : sdlFactor(f.src);
    return SDL_ComposeCustomBlendMode(sdlFactor(f.src), sdlFactor(f.dst), SDL_BLENDOPERATION_ADD,
                                      alphaSrc, sdlFactor(f.dst), SDL_BLENDOPERATION_ADD);
}

// The nearest of SDL's fixed modes, for back ends without custom blending.
SDL_BlendMode fixedBlendMode(BlendFunc f) {
    if (f.dst == BlendFactor::One) return SDL_BLENDMODE_ADD;
    return SDL_BLENDMODE_BLEND;
}

// The two triangles of a quad whose corners come bottom-left, bottom-right, top-right, top-left.
// Both end on the corner that shows the picture's first pixel (texture coordinate 0, 0): SDL's
// software rasteriser multiplies the last corner's pixel coordinate by the triangle's area in
// 32 bits, which overflows for a picture the size of the window and draws that triangle from
// the wrong place of the picture (or reads past it). Their shared edge runs from that corner
// to the opposite one, so an upright, unflipped quad is also one SDL copies as a rectangle.
struct QuadIndices {
    int index[6];
};
QuadIndices quadIndices(bool flipX, bool flipY) {
    static const int kFirstPixelCorner[2][2] = {{3, 2}, {0, 1}};  // [flipY][flipX]
    const int z = kFirstPixelCorner[flipY ? 1 : 0][flipX ? 1 : 0];
    const int a = (z + 1) % 4, o = (z + 2) % 4, b = (z + 3) % 4;
    return {{a, o, z, o, b, z}};
}

// Blends under which a fully transparent texel leaves the target as it was, colour and alpha:
// the source factor makes it nothing and the target's factor is one where its alpha is 0.
bool clearTexelsKeepTarget(BlendFunc f) {
    return (f.src == BlendFactor::SrcAlpha || f.src == BlendFactor::Zero) &&
           (f.dst == BlendFactor::OneMinusSrcAlpha || f.dst == BlendFactor::One);
}

// The visible box with its texel of margin, in picture coordinates.
Renderer::PicturePart visiblePart(const VisibleBox& box, Size size) {
    const int w = int(size.width), h = int(size.height);
    if (w <= 0 || h <= 0) return {};
    const VisibleBox part = box.withMargin(w, h);
    return {float(part.x) / float(w), float(part.y) / float(h),
            float(part.x + part.width) / float(w), float(part.y + part.height) / float(h)};
}

Vec2 lerp(Vec2 p, Vec2 q, float t) {
    if (t == 0.0f) return p;
    if (t == 1.0f) return q;
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
}

// The corners of the part on the picture's quad (bottom-left, bottom-right, top-right,
// top-left), where the picture may be mirrored on the quad.
void partCorners(const Vec2 corners[4], const Renderer::PicturePart& part, bool flipX, bool flipY,
                 Vec2 out[4]) {
    // Fractions along the quad's bottom edge (left to right) and up its left edge.
    const float a0 = flipX ? 1.0f - part.right : part.left;
    const float a1 = flipX ? 1.0f - part.left : part.right;
    const float b0 = flipY ? part.top : 1.0f - part.bottom;
    const float b1 = flipY ? part.bottom : 1.0f - part.top;
    const auto at = [&](float a, float b) {
        return lerp(lerp(corners[0], corners[1], a), lerp(corners[3], corners[2], a), b);
    };
    out[0] = at(a0, b0);
    out[1] = at(a1, b0);
    out[2] = at(a1, b1);
    out[3] = at(a0, b1);
}

Uint8 vertexAlpha(float opacity) {
    return Uint8(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

int driverIndex(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

SDL_Renderer* createGlRenderer(SDL_Window* window, Uint32 flags) {
    // SDL batches draws on a driver picked by index or by name only when asked to.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A driver the user names (SDL_RENDER_DRIVER) is SDL's to pick: an index would override it.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (named && named[0]) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
        warn("renderer %s unavailable: %s", named, SDL_GetError());
        return nullptr;
    }
    for (const char* name : {"opengl", "opengles2"}) {
        const int index = driverIndex(name);
        if (index < 0) continue;
        if (SDL_Renderer* r = SDL_CreateRenderer(window, index, flags)) return r;
        warn("renderer %s unavailable: %s", name, SDL_GetError());
    }
    return nullptr;
}

#if defined(__SANITIZE_ADDRESS__)
// SDL unloads Mesa's drivers when it closes GL, and what they never freed is then reported
// without a library name, so the leak check could not tell it from ours. Under
// AddressSanitizer every library loaded by now stays mapped until the process ends.
void keepLibrariesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepLibrariesLoaded() {}
#endif

}  // namespace

Renderer::Renderer() : design_(Director::instance().winSize()) {}

std::unique_ptr<Renderer> Renderer::create(void* sdlWindow) {
    const Size design = Director::instance().winSize();
    if (!sdlWindow) return createOffscreen(int(design.width), int(design.height));
    SDL_Window* window = static_cast<SDL_Window*>(sdlWindow);
    SDL_Renderer* renderer = createGlRenderer(
        window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
#ifdef __EMSCRIPTEN__
    if (!renderer) return createCanvasSoftware(window);
#endif
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        warn("cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = window;
    r->renderer_ = renderer;
    return r->finishSetup() ? std::move(r) : nullptr;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->headless_ = true;
    r->offscreenFrame_ = true;
    r->frameW_ = std::max(1, width);
    r->frameH_ = std::max(1, height);
    // A hidden window gives the GL context; drawing goes into a target texture.
    SDL_Window* window =
        SDL_CreateWindow("", 0, 0, r->frameW_, r->frameH_, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) window = SDL_CreateWindow("", 0, 0, r->frameW_, r->frameH_, SDL_WINDOW_HIDDEN);
    if (window) {
        r->window_ = window;
        r->ownsWindow_ = true;
        r->renderer_ =
            createGlRenderer(window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (r->renderer_ && r->finishSetup()) return r;
        if (r->renderer_) SDL_DestroyRenderer(sdl(r->renderer_));
        r->renderer_ = nullptr;
        SDL_DestroyWindow(window);
        r->window_ = nullptr;
        r->ownsWindow_ = false;
    } else {
        warn("no hidden window for GL drawing: %s", SDL_GetError());
    }
    warn("no GL renderer off-screen; drawing with the software renderer");
    return createSoftware(width, height);
}

std::unique_ptr<Renderer> Renderer::createSoftware(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->headless_ = true;
    r->offscreenFrame_ = true;
    r->frameW_ = std::max(1, width);
    r->frameH_ = std::max(1, height);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, r->frameW_, r->frameH_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        warn("cannot create the software frame: %s", SDL_GetError());
        return nullptr;
    }
    r->surface_ = surface;
    r->renderer_ = SDL_CreateSoftwareRenderer(surface);
    if (!r->renderer_) {
        warn("cannot create the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    return r->finishSetup() ? std::move(r) : nullptr;
}

std::unique_ptr<Renderer> Renderer::createCanvasSoftware(void* sdlWindow) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = sdlWindow;
    r->canvasFrame_ = true;
    // A canvas that gives neither WebGL nor 2D drawing shows nothing: the game cannot start.
    if (!browser::canvasDrawsIn2D()) {
        warn("the canvas has no 2D drawing for the software renderer");
        return nullptr;
    }
    if (!r->makeCanvasPicture()) return nullptr;
    return r->finishSetup() ? std::move(r) : nullptr;
}

bool Renderer::makeCanvasPicture() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(static_cast<SDL_Window*>(window_), &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        warn("cannot create the canvas's picture (%dx%d): %s", w, h, SDL_GetError());
        return false;
    }
    surface_ = surface;
    renderer_ = SDL_CreateSoftwareRenderer(surface);
    if (!renderer_) {
        warn("cannot create the software renderer: %s", SDL_GetError());
        return false;
    }
    return true;
}

void Renderer::followCanvasSize() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(static_cast<SDL_Window*>(window_), &w, &h);
    const SDL_Surface* surface = static_cast<SDL_Surface*>(surface_);
    if (!surface || (surface->w == std::max(1, w) && surface->h == std::max(1, h))) return;
    // The textures made on the old renderer learn that it went before SDL frees them with it.
    life_.reset();
    frameDraws_.clear();
    if (eraseScratch_) SDL_DestroyTexture(tex(eraseScratch_));
    if (offscreen_) SDL_DestroyTexture(tex(offscreen_));
    eraseScratch_ = offscreen_ = nullptr;
    scratchW_ = scratchH_ = 0;
    SDL_DestroyRenderer(sdl(renderer_));
    SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
    renderer_ = nullptr;
    surface_ = nullptr;
    if (!makeCanvasPicture() || !finishSetup()) {
        warn("the canvas shows no frame from now on");
        if (renderer_) SDL_DestroyRenderer(sdl(renderer_));
        renderer_ = nullptr;
    }
}

bool Renderer::finishSetup() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl(renderer_), &info) == 0) backend_ = info.name;
    if (backend_ != "software") keepLibrariesLoaded();
    // SDL's software renderer cuts the fraction off every corner, which moves pictures up to a
    // pixel up and left of where GL draws them; corners rounded first land within half a pixel.
    wholePixelCorners_ = backend_ == "software";
    // Its rounded corners and nearest texels would map a picture's part a texel off the whole
    // picture, so it draws every picture whole.
    trimPictures_ = backend_ != "software";
    life_ = std::make_shared<int>(0);
    if (backend_ != "software") atlas_ = std::make_shared<PictureAtlas>(renderer_);
    redrawChanges_ = !headless_ && backend_ != "software";

    // The erase mode works only where SDL accepts custom blend modes (its GL back ends).
    SDL_Texture* probe =
        SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    alphaErase_ = probe && SDL_SetTextureBlendMode(probe, eraseBlendMode()) == 0;
    if (probe) SDL_DestroyTexture(probe);

    if (offscreenFrame_) {
        offscreen_ = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
        if (!offscreen_) {
            warn("cannot create the off-screen frame on %s: %s", backend_.c_str(), SDL_GetError());
            return false;
        }
    }
    setTarget(nullptr, 0, 0);
    return true;
}

Renderer::~Renderer() {
    life_.reset();
    frameDraws_.clear();  // the pictures a kept frame holds go while the renderer is whole
    atlas_.reset();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (eraseScratch_) SDL_DestroyTexture(tex(eraseScratch_));
        if (kept_) SDL_DestroyTexture(tex(kept_));
        if (offscreen_) SDL_DestroyTexture(tex(offscreen_));
        if (renderer_) SDL_DestroyRenderer(sdl(renderer_));
        if (ownsWindow_ && window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    } else if (renderer_ && surface_) {
        // A software renderer lives on our surface, not on a window: SDL_Quit left it alone.
        SDL_DestroyRenderer(sdl(renderer_));
    }
    if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
}

void Renderer::useOffscreenFrame(bool on) {
    if (headless_ || on == offscreenFrame_) return;
    if (on && !offscreen_) {
        offscreen_ = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_TARGET, int(designW()), int(designH()));
        if (!offscreen_) {
            warn("cannot create an off-screen frame: %s", SDL_GetError());
            return;
        }
    }
    offscreenFrame_ = on;
    if (!target_) setTarget(nullptr, 0, 0);
}

void Renderer::setTarget(void* sdlTexture, int width, int height) {
    if (!renderer_) return;
    target_ = sdlTexture;
    if (sdlTexture) {
        SDL_SetRenderTarget(sdl(renderer_), tex(sdlTexture));
        targetW_ = width;
        targetH_ = height;
    } else if (offscreenFrame_) {
        SDL_SetRenderTarget(sdl(renderer_), tex(offscreen_));
        targetW_ = frameW_;
        targetH_ = frameH_;
    } else {
        SDL_SetRenderTarget(sdl(renderer_), nullptr);
        // The frame is the window's viewport: all of it, or the box of a letterboxed view.
        SDL_Rect viewport{0, 0, int(designW()), int(designH())};
        SDL_RenderGetViewport(sdl(renderer_), &viewport);
        targetW_ = viewport.w;
        targetH_ = viewport.h;
    }
    updateMapping();
}

void Renderer::updateMapping() {
    // A cached layer is the frame's size and holds its pixels where the frame would.
    const bool intoLayer = layerDrawing_ && target_ == layerDrawing_->texture_;
    if (target_ && !intoLayer) {
        scaleX_ = scaleY_ = 1.0f;
        designHeight_ = float(targetH_);
    } else {
        // Exact fit: the design space is stretched to the frame in x and y independently.
        scaleX_ = float(targetW_) / designW();
        scaleY_ = float(targetH_) / designH();
        designHeight_ = designH();
    }
}

void Renderer::setRedrawChangesOnly(bool on) {
    // The kept picture and the last kept frame's draws stay as they are: frames drawn whole
    // meanwhile do not touch them, and render targets drawn into meanwhile are still noted.
    redrawChanges_ = on && renderer_ && backend_ != "software";
}

void Renderer::setWindowKeepsPixels(bool on) {
    windowKeepsPixels_ = on && renderer_ && backend_ != "software";
    keptValid_ = false;
}

void Renderer::beginFrame(Color4B color) {
    drawCalls_ = 0;
    if (canvasFrame_ && !offscreenFrame_) followCanvasSize();
    if (!renderer_) return;
    setTarget(nullptr, 0, 0);
    // A shot that a window draws off-screen is drawn whole and leaves the kept frame alone.
    collecting_ = (redrawChanges_ || windowKeepsPixels_) && !(offscreenFrame_ && !headless_);
    if (collecting_) {
        frameDraws_.clear();
        frameLooks_.clear();
        frameClear_ = color;
        return;
    }
    clear(color);
}

void Renderer::endFrame() {
    if (!renderer_) return;
    composeFrame();
    if (headless_ || offscreenFrame_) {
        SDL_RenderFlush(sdl(renderer_));
    } else {
        SDL_RenderPresent(sdl(renderer_));
        if (canvasFrame_) {
            const SDL_Surface* frame = static_cast<SDL_Surface*>(surface_);
            const bool shown = browser::showOnCanvas(static_cast<const uint8_t*>(frame->pixels),
                                                     frame->w, frame->h, frame->pitch);
            if (!shown && !canvasRefused_) warn("the canvas takes no frame: it has no 2D drawing");
            canvasRefused_ = !shown;
        }
    }
}

void Renderer::clear(Color4B c) {
    if (!renderer_) return;
    if (keepingFrame()) {
        // Nothing drawn before a clear shows.
        frameDraws_.clear();
        frameLooks_.clear();
        frameClear_ = c;
        return;
    }
    if (target_) markTargetChanged({0, 0, targetW_, targetH_});
    SDL_SetRenderDrawColor(sdl(renderer_), c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl(renderer_));
}

void Renderer::fillRect(const Rect& rect, Color4B c) {
    if (!renderer_) return;
    SDL_FRect r{rect.minX() * scaleX_, (designHeight_ - rect.maxY()) * scaleY_,
                rect.size.width * scaleX_, rect.size.height * scaleY_};
    const float corners[4][2] = {
        {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    if (keepingFrame()) {
        FrameDraw look;
        const float values[8] = {rect.minX(), rect.minY(), rect.size.width, rect.size.height,
                                 float(c.r),  float(c.g),  float(c.b),      float(c.a)};
        std::memcpy(look.values, values, sizeof values);
        look.flags = 1;
        look.bounds = boxAround(corners);
        keepDraw(std::move(look), RecordedQuad(), true, rect, c);
        return;
    }
    if (target_) markTargetChanged(boxAround(corners));
    if (layerDrawing_) noteLayerDraw(corners, false);
    SDL_SetRenderDrawBlendMode(sdl(renderer_), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl(renderer_), c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(sdl(renderer_), &r);
}

void Renderer::drawQuad(Texture& texture, const Vec2 corners[4], float opacity, BlendFunc blend,
                        bool flipX, bool flipY, bool alphaOnlyErase) {
    if (!renderer_) return;
    void* handle = texture.nativeHandle(*this);
    if (!handle) return;
    const VisibleBox& box = texture.visibleBox();
    const bool erase = alphaOnlyErase || eraseMode_;
    PicturePart part;
    bool opaque = false;
    Vec2 drawn[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (!drawWhole_) {
        if (erase || clearTexelsKeepTarget(blend)) {
            if (box.empty()) return;  // nothing of it shows
            if (trimPictures_) {
                part = visiblePart(box, texture.size());
                if (!part.whole()) partCorners(corners, part, flipX, flipY, drawn);
            }
        }
        // Blending an opaque texel over the target gives the texel, alpha 255 included.
        opaque = box.opaque && !erase && blend == BlendFunc{} && vertexAlpha(opacity) == 255;
    }
    // A picture kept on the driver as its visible box only, drawn whole here: its clear
    // borders are needed after all.
    if (part.whole() && texture.handleIsTrimmed()) {
        handle = texture.wholeHandle(*this);
        if (!handle) return;
    }
    const Texture::HandleArea area = texture.handleArea();
    part = {area.u + part.left * area.width, area.v + part.top * area.height,
            area.u + part.right * area.width, area.v + part.bottom * area.height};
    if (texture.handleIsTrimmed()) {
        // The visible box is all of the handle; rounding must not step past its edges.
        part.left = std::clamp(part.left, 0.0f, 1.0f);
        part.top = std::clamp(part.top, 0.0f, 1.0f);
        part.right = std::clamp(part.right, 0.0f, 1.0f);
        part.bottom = std::clamp(part.bottom, 0.0f, 1.0f);
    }
    drawing_ = &texture;
    source_ = &texture;
    given_ = corners;
    drawPart(handle, drawn, part, opaque, opacity, blend, flipX, flipY, alphaOnlyErase,
             recording_.quads || keepingFrame() ? texture.weak_from_this().lock() : nullptr);
    drawing_ = nullptr;
    source_ = nullptr;
    given_ = nullptr;
}

Renderer::Recording Renderer::startRecording(Recording recording) {
    Recording previous = recording_;
    recording_ = recording;
    return previous;
}

VisibleBox Renderer::replay(void* target, int width, int height,
                            const std::vector<RecordedQuad>& quads) {
    if (!renderer_ || quads.empty()) return {};
    const Recording recording = recording_;
    const bool erase = eraseMode_;
    void* previous = target_;
    const int pw = targetW_, ph = targetH_;
    recording_ = Recording();
    eraseMode_ = false;
    setTarget(target, width, height);
    float minX = float(width), minY = float(height), maxX = 0.0f, maxY = 0.0f;
    for (const RecordedQuad& q : quads) {
        drawing_ = q.picture;
        drawPart(q.texture, q.corners, q.part, q.opaque, q.opacity, q.blend, q.flipX, q.flipY,
                 q.erase, nullptr);
        if (q.erase) continue;
        for (const Vec2& c : q.corners) {
            const Vec2 at = toPixels(c);
            minX = std::min(minX, at.x);
            maxX = std::max(maxX, at.x);
            minY = std::min(minY, at.y);
            maxY = std::max(maxY, at.y);
        }
    }
    drawing_ = nullptr;
    setTarget(previous, pw, ph);
    eraseMode_ = erase;
    recording_ = recording;
    // Whole texels around what the quads covered: a quad's edge may cut a texel.
    VisibleBox box;
    box.x = std::max(0, int(std::floor(minX)));
    box.y = std::max(0, int(std::floor(minY)));
    box.width = std::min(width, int(std::ceil(maxX))) - box.x;
    box.height = std::min(height, int(std::ceil(maxY))) - box.y;
    if (box.empty()) return {};
    return box;
}

void Renderer::logQuad(void* sdlTexture, const void* vertices, uint8_t alpha, int sdlBlendMode) {
    const SDL_Vertex* v = static_cast<const SDL_Vertex*>(vertices);
    DrawnQuad q;
    q.texture = sdlTexture;
    q.picture = drawing_;
    if (drawing_) {
        const Texture::HandleArea a = drawing_->handleArea();
        q.area[0] = a.u;
        q.area[1] = a.v;
        q.area[2] = a.width;
        q.area[3] = a.height;
    }
    for (int i = 0; i < 4; ++i) {
        q.xy[i][0] = v[i].position.x;
        q.xy[i][1] = v[i].position.y;
        q.uv[i][0] = v[i].tex_coord.x;
        q.uv[i][1] = v[i].tex_coord.y;
    }
    q.alpha = alpha;
    q.sdlBlendMode = sdlBlendMode;
    SDL_ScaleMode filter = SDL_ScaleModeLinear;
    q.nearest =
        SDL_GetTextureScaleMode(tex(sdlTexture), &filter) == 0 && filter == SDL_ScaleModeNearest;
    q.target = target_;
    quadLog_->push_back(q);
}

void Renderer::drawNativeQuad(void* sdlTexture, const Vec2 corners[4], float opacity,
                              BlendFunc blend, bool flipX, bool flipY, bool alphaOnlyErase,
                              std::shared_ptr<const void> keep, const VisibleBox* drawnBox,
                              Size textureSize) {
    PicturePart part;
    Vec2 drawn[4] = {corners[0], corners[1], corners[2], corners[3]};
    // A recorded quad is drawn later, when more may have been drawn into the texture: it is
    // sent whole.
    if (drawnBox && trimsPictures() && !recording_.quads && !alphaOnlyErase && !eraseMode_ &&
        clearTexelsKeepTarget(blend)) {
        if (drawnBox->empty()) return;  // nothing was drawn into it
        part = visiblePart(*drawnBox, textureSize);
        if (!part.whole()) partCorners(corners, part, flipX, flipY, drawn);
    }
    // A kept frame knows the draw by its whole quad: the part drawn grows with what is drawn
    // into the texture, and those texels are noted as changed where they are drawn.
    lookWhole_ = corners;
    drawPart(sdlTexture, drawn, part, false, opacity, blend, flipX, flipY, alphaOnlyErase,
             std::move(keep));
    lookWhole_ = nullptr;
}

void Renderer::chooseSampling(void* sdlTexture, const void* vertices, bool nearestWhereExact) {
    const SDL_Vertex* v = static_cast<const SDL_Vertex*>(vertices);
    int w = 0, h = 0;
    if (SDL_QueryTexture(tex(sdlTexture), nullptr, nullptr, &w, &h) != 0) return;
    QuadCorner corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {v[i].position.x, v[i].position.y, v[i].tex_coord.x, v[i].tex_coord.y};
    const SDL_ScaleMode want = nearestWhereExact && showsTexelsOneToOne(corners, w, h)
                                   ? SDL_ScaleModeNearest
                                   : SDL_ScaleModeLinear;
    SDL_ScaleMode now;
    if (SDL_GetTextureScaleMode(tex(sdlTexture), &now) != 0 || now == want) return;
    // SDL sets a texture's filter at once rather than in its queue of draws, and binds the
    // texture behind the back of its record of what is bound: binding it first sends the draws
    // queued with the old filter, and unbinding it after makes the next draw bind again.
    if (SDL_GL_BindTexture(tex(sdlTexture), nullptr, nullptr) != 0) return;
    SDL_SetTextureScaleMode(tex(sdlTexture), want);
    SDL_GL_UnbindTexture(tex(sdlTexture));
}

void Renderer::drawPart(void* sdlTexture, const Vec2 corners[4], const PicturePart& part,
                        bool opaque, float opacity, BlendFunc blend, bool flipX, bool flipY,
                        bool alphaOnlyErase, std::shared_ptr<const void> keep) {
    if (!renderer_ || !sdlTexture) return;
    const float o = std::clamp(opacity, 0.0f, 1.0f);
    if (o <= 0.0f) return;
    if (recording_.quads || keepingFrame()) {
        RecordedQuad q;
        q.keep = std::move(keep);
        q.texture = sdlTexture;
        for (int i = 0; i < 4; ++i) q.corners[i] = corners[i];
        q.part = part;
        q.opaque = opaque;
        q.picture = drawing_;
        q.opacity = opacity;
        q.blend = blend;
        q.flipX = flipX;
        q.flipY = flipY;
        q.erase = alphaOnlyErase || eraseMode_;
        if (recording_.quads) {
            if (source_ && given_) {
                q.source = source_->shared_from_this();
                for (int i = 0; i < 4; ++i) q.given[i] = given_[i];
            }
            recording_.quads->push_back(std::move(q));
            return;
        }
        FrameDraw look;
        look.texture = sdlTexture;
        look.keep = q.keep;
        look.owner = q.keep.get();
        const Vec2* seen = lookWhole_ ? lookWhole_ : corners;
        const PicturePart seenPart = lookWhole_ ? PicturePart() : part;
        float pixels[4][2];
        for (int i = 0; i < 4; ++i) {
            const Vec2 at = toPixels(seen[i]);
            pixels[i][0] = at.x;
            pixels[i][1] = at.y;
            look.values[2 * i] = seen[i].x;
            look.values[2 * i + 1] = seen[i].y;
        }
        const float rest[5] = {seenPart.left, seenPart.top, seenPart.right, seenPart.bottom,
                               opacity};
        std::memcpy(look.values + 8, rest, sizeof rest);
        look.flags = 2 | int(blend.src) << 2 | int(blend.dst) << 5 | (opaque ? 1 << 8 : 0) |
                     (flipX ? 1 << 9 : 0) | (flipY ? 1 << 10 : 0) | (q.erase ? 1 << 11 : 0);
        look.bounds = boxAround(pixels);
        keepDraw(std::move(look), std::move(q), false, Rect(), Color4B());
        return;
    }
    const Uint8 alpha = vertexAlpha(o);
    // Corners come bottom-left, bottom-right, top-right, top-left; picture rows run top down.
    const float u0 = flipX ? part.right : part.left, u1 = flipX ? part.left : part.right;
    const float vTop = flipY ? part.bottom : part.top, vBottom = flipY ? part.top : part.bottom;
    const float uv[4][2] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = toPixels(corners[i]);
        v[i].position = {at.x, at.y};
        if (wholePixelCorners_)
            v[i].position = {std::round(v[i].position.x), std::round(v[i].position.y)};
        v[i].color = {255, 255, 255, alpha};
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    const QuadIndices triangles = quadIndices(flipX, flipY);
    if (!wholePixelCorners_) chooseSampling(sdlTexture, v, !drawWhole_);
    if (target_) {
        const float pixels[4][2] = {{v[0].position.x, v[0].position.y},
                                    {v[1].position.x, v[1].position.y},
                                    {v[2].position.x, v[2].position.y},
                                    {v[3].position.x, v[3].position.y}};
        markTargetChanged(boxAround(pixels));
        if (layerDrawing_) noteLayerDraw(pixels, opaque && !alphaOnlyErase && !eraseMode_);
    }

    if (alphaOnlyErase || eraseMode_) {
        if (alphaErase_ && !forceCpuErase_) {
            if (SDL_SetTextureBlendMode(tex(sdlTexture), eraseBlendMode()) == 0) {
                SDL_RenderGeometry(sdl(renderer_), tex(sdlTexture), v, 4, triangles.index, 6);
                ++drawCalls_;
                if (quadLog_) logQuad(sdlTexture, v, alpha, int(eraseBlendMode()));
                return;
            }
        }
        cpuErase(sdlTexture, v, triangles.index);
        return;
    }
    SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : sdlBlendMode(blend);
    if (SDL_SetTextureBlendMode(tex(sdlTexture), mode) != 0) {
        mode = fixedBlendMode(blend);
        SDL_SetTextureBlendMode(tex(sdlTexture), mode);
    }
    SDL_RenderGeometry(sdl(renderer_), tex(sdlTexture), v, 4, triangles.index, 6);
    ++drawCalls_;
    if (quadLog_) logQuad(sdlTexture, v, alpha, int(mode));
}

// The erase without a custom blend mode: the brush's coverage is drawn into a scratch target,
// then the target's alpha under it is scaled on the CPU and written back.
void Renderer::cpuErase(void* sdlTexture, const void* vertices, const int* indices) {
    const SDL_Vertex* v = static_cast<const SDL_Vertex*>(vertices);
    SDL_Texture* target = tex(target_ ? target_ : offscreen_);
    if (!target) {
        warn("alpha-only erase needs a render target");
        return;
    }
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    SDL_Rect area;
    area.x = std::max(0, int(std::floor(minX)));
    area.y = std::max(0, int(std::floor(minY)));
    area.w = std::min(targetW_, int(std::ceil(maxX)) + 1) - area.x;
    area.h = std::min(targetH_, int(std::ceil(maxY)) + 1) - area.y;
    if (area.w <= 0 || area.h <= 0) return;

    if (!eraseScratch_ || scratchW_ < targetW_ || scratchH_ < targetH_) {
        if (eraseScratch_) SDL_DestroyTexture(tex(eraseScratch_));
        scratchW_ = std::max(scratchW_, targetW_);
        scratchH_ = std::max(scratchH_, targetH_);
        eraseScratch_ = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
        if (!eraseScratch_) {
            warn("cannot create the erase scratch picture: %s", SDL_GetError());
            scratchW_ = scratchH_ = 0;
            return;
        }
    }
    SDL_Renderer* r = sdl(renderer_);
    const size_t count = size_t(area.w) * area.h * 4;
    std::vector<Uint8> brush(count), pixels(count);

    SDL_SetRenderTarget(r, tex(eraseScratch_));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &area);
    SDL_SetTextureBlendMode(tex(sdlTexture), SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, tex(sdlTexture), v, 4, indices, 6);
    const bool readBrush =
        SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, brush.data(), area.w * 4) == 0;

    SDL_SetRenderTarget(r, target);
    if (!readBrush ||
        SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, pixels.data(), area.w * 4) != 0) {
        warn("alpha-only erase cannot read back: %s", SDL_GetError());
        return;
    }
    for (size_t i = 3; i < count; i += 4) {
        pixels[i] = Uint8((unsigned(pixels[i]) * (255u - brush[i]) + 127u) / 255u);
    }
    if (SDL_UpdateTexture(target, &area, pixels.data(), area.w * 4) == 0) return;

    // Some back ends refuse to update a render target: copy through a streaming picture.
    SDL_Texture* copy =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
    if (!copy) {
        warn("alpha-only erase cannot write back: %s", SDL_GetError());
        return;
    }
    SDL_UpdateTexture(copy, nullptr, pixels.data(), area.w * 4);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, copy, nullptr, &area);
    SDL_DestroyTexture(copy);
}

Image Renderer::readFrame() {
    Image image;
    readInto(image);
    return image;
}

const Image& Renderer::readFrameReused() {
    readInto(readBack_);
    return readBack_;
}

void Renderer::readInto(Image& image) {
    if (keepingFrame()) composeFrame();
    image.reshape(targetW_, targetH_);
    if (!renderer_) return;
    if (SDL_RenderReadPixels(sdl(renderer_), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                             targetW_ * 4) != 0) {
        warn("cannot read the frame back: %s", SDL_GetError());
    }
}

}  // namespace eng
