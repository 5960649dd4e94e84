/*
 * Sets up SDL, lets a program draw the dumped moment, measures how far that picture is from the
 * shot, then times the program's later frames and writes the results as JSON. Everything is drawn
 * into one render target that keeps its content, so a step may redraw only what moved. Layers are
 * drawn once, while the target is switched to their own texture, and then copied box by box into
 * the frame. Errors anywhere are thrown as exceptions and end in run, which prints them and
 * returns 1.
 */
#include "PlainRun.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace plain {

namespace {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Interpolates between the two nearest sorted values: for 200 values and q = 0.5, at is 99.5, so
// the result is the mean of v[99] and v[100]. The list must not be empty, since size() - 1 would
// wrap round.
double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const size_t lo = size_t(std::floor(at)), hi = size_t(std::ceil(at));
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

// Reads whatever render target is current, so the frame must be set as the target. The buffer must
// already hold kWidth * kHeight * 4 bytes.
void readBack(SDL_Renderer* renderer, std::vector<Uint8>& pixels) {
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             kWidth * 4) != 0)
        throw std::runtime_error(std::string("read back: ") + SDL_GetError());
}

struct Match {
    int maxDiff = 0, pixelsOff = 0;
    double meanDiff = 0;
};

// Colour channels only: the shot's alpha says nothing a player sees.
Match compare(const std::vector<Uint8>& frame, const std::string& shotPath) {
    SDL_Surface* loaded = IMG_Load(shotPath.c_str());
    if (!loaded) throw std::runtime_error("cannot read " + shotPath + ": " + IMG_GetError());
    // Gives the shot the byte order readBack asks for, so the two can be compared byte by byte.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!shot || shot->w != kWidth || shot->h != kHeight) {
        SDL_FreeSurface(shot);
        throw std::runtime_error(shotPath + " is not a 1024 x 768 picture");
    }
    Match m;
    double sum = 0;
    for (int y = 0; y < kHeight; ++y) {
        const Uint8* a = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        const Uint8* b = frame.data() + size_t(y) * kWidth * 4;
        for (int x = 0; x < kWidth; ++x) {
            // A pixel counts once by its worst channel, while the mean takes in every channel.
            // Differences of 3, 20 and 5 add 28 to the sum and one to pixelsOff.
            int worst = 0;
            for (int k = 0; k < 3; ++k) {
                const int d = std::abs(int(a[x * 4 + k]) - int(b[x * 4 + k]));
                worst = std::max(worst, d);
                sum += d;
            }
            m.maxDiff = std::max(m.maxDiff, worst);
            if (worst > 16) ++m.pixelsOff;
        }
    }
    SDL_FreeSurface(shot);
    m.meanDiff = sum / (3.0 * kWidth * kHeight);
    return m;
}

void savePng(const std::vector<Uint8>& pixels, const std::string& path) {
    // The surface only borrows the pixels; freeing it leaves the vector's memory alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Uint8*>(pixels.data()), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_RGBA32);
    const int failed = s ? IMG_SavePNG(s, path.c_str()) : -1;
    SDL_FreeSurface(s);
    if (failed) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

void writeJson(const nlohmann::json& out, const std::string& path) {
    // Written beside the target and renamed at the end, so a failed write never leaves half a file
    // under the final name.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out.dump(2) << "\n";
        // Closed before the test, so that an error in flushing the last bytes is noticed too.
        file.close();
        if (!file) throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot rename " + temporary + " to " + path);
}

// Owns the SDL objects and takes them down in reverse order of their making, also when a later
// step of the setup throws; what was not made yet is null and is skipped.
struct Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
    ~Sdl() {
        if (frame) SDL_DestroyTexture(frame);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        IMG_Quit();
        SDL_Quit();
    }
};

constexpr int kWarmFrames = 5, kTimedFrames = 200;

}  // namespace

std::vector<Sprite> slice(const Scene& scene, size_t from, size_t to) {
    return {scene.sprites.begin() + std::ptrdiff_t(from),
            scene.sprites.begin() + std::ptrdiff_t(to)};
}

Layer::Layer(Context& c, const std::vector<Sprite>& sprites, bool opaque) {
    texture_ = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 kWidth, kHeight);
    if (!texture_) throw std::runtime_error(std::string("cached layer: ") + SDL_GetError());
    // The layer is copied pixel for pixel, so the linear default would gain nothing.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(c.renderer, texture_);
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, opaque ? 255 : 0);
    SDL_RenderClear(c.renderer);
    for (const Sprite& s : sprites) {
        draw(c.renderer, c.pictures->get(s.file), s);
        // covered_ starts empty, which unite ignores. It may reach past the screen; copy cuts it
        // there.
        covered_ = unite(covered_, boundsOf(s));
    }
    if (opaque) covered_ = {0, 0, kWidth, kHeight};
    // Premultiplied pictures drawn over clear leave a premultiplied layer: drawn over in turn,
    // it gives what drawing its sprites there would.
    SDL_SetTextureBlendMode(texture_, opaque ? SDL_BLENDMODE_NONE : premultiplied());
    // Hands the frame back as the target, so a program can go on drawing into it after making a
    // layer.
    SDL_SetRenderTarget(c.renderer, c.frame);
}

Layer::~Layer() {
    SDL_DestroyTexture(texture_);
}

void Layer::copy(Context& c, const SDL_Rect& box) const {
    const SDL_Rect screen{0, 0, kWidth, kHeight};
    SDL_Rect covered, part;
    // Source and destination are the same box. With a covered box of {-1, -1, 102, 102}, cut to
    // {0, 0, 101, 101}, a request for {90, 90, 50, 50} copies {90, 90, 11, 11}; without an overlap
    // nothing is drawn.
    if (SDL_IntersectRect(&covered_, &screen, &covered) && SDL_IntersectRect(&box, &covered, &part))
        SDL_RenderCopy(c.renderer, texture_, &part, &part);
}

bool spanOf(const Scene& scene, const std::string& prefix, size_t* first, size_t* end) {
    *first = scene.sprites.size();
    *end = 0;
    // The span can hold sprites of other names: for a, b1, c, b2 and the prefix b it is [1, 4),
    // with c inside. Without a match first is the sprite count and end is 0.
    for (size_t i = 0; i < scene.sprites.size(); ++i)
        if (scene.sprites[i].name.rfind(prefix, 0) == 0) {
            *first = std::min(*first, i);
            *end = i + 1;
        }
    return *end > 0;
}

int run(int argc, char** argv, const std::function<std::unique_ptr<Program>()>& make) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s RESOURCES DUMP SHOT OUT_JSON [OUT_PNG]\n", argv[0]);
        return 2;
    }
    try {
        // The hints must be set before the renderer is created, which is when SDL reads them.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        // SDL sends consecutive draws of one texture and blend as one only when asked to,
        // once a driver was named.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        // Turned and scaled pictures are sampled linearly; the cached layers, copied one to
        // one, nearest.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
        // Declared before the pictures and the program, so it is destroyed after them: their
        // textures must go while the renderer still exists.
        Sdl sdl;
        if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) !=
            (IMG_INIT_PNG | IMG_INIT_JPG))
            throw std::runtime_error(std::string("IMG_Init: ") + IMG_GetError());
        sdl.window = SDL_CreateWindow("plain", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                      kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!sdl.window) throw std::runtime_error(std::string("window: ") + SDL_GetError());
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl.renderer) throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
        SDL_RendererInfo info;
        SDL_GetRendererInfo(sdl.renderer, &info);
        // Which GL the renderer draws with (llvmpipe on a machine without a GPU).
        using GetString = const unsigned char* (*)(unsigned int);
        // Asked for only now, because glGetString needs the GL context the renderer has made
        // current.
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* gl = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
        sdl.frame = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        if (!sdl.frame) throw std::runtime_error(std::string("frame: ") + SDL_GetError());
        Pictures pictures(sdl.renderer, argv[1]);
        Context c;
        c.renderer = sdl.renderer;
        c.frame = sdl.frame;
        c.pictures = &pictures;
        c.scene = readDump(argv[2]);
        SDL_SetRenderTarget(c.renderer, c.frame);
        const std::unique_ptr<Program> program = make();
        program->prepare(c);
        // prepare may have left another target set, and the read back below must see the frame.
        SDL_SetRenderTarget(c.renderer, c.frame);
        std::vector<Uint8> pixels(size_t(kWidth) * kHeight * 4);
        // Read before any step, so the match is for the dumped moment itself.
        readBack(c.renderer, pixels);
        const Match match = compare(pixels, argv[3]);
        if (argc == 6) savePng(pixels, argv[5]);
        std::vector<double> ms;
        // Frame 0 is what prepare drew. Steps 1 to 5 only warm up; 6 to 205 give the 200 times.
        for (int i = 1; i <= kWarmFrames + kTimedFrames; ++i) {
            const double t0 = nowMs();
            program->step(c, i);
            readBack(c.renderer, pixels);
            if (i > kWarmFrames) ms.push_back(nowMs() - t0);
        }
        nlohmann::json out{{"frame_ms", quantile(ms, 0.5)},
                           {"frame_ms_low", quantile(ms, 0.25)},
                           {"frame_ms_high", quantile(ms, 0.75)},
                           {"frames", ms.size()},
                           {"max_diff", match.maxDiff},
                           {"mean_diff", match.meanDiff},
                           {"pixels_off", match.pixelsOff},
                           {"renderer", info.name},
                           {"gl_renderer", gl ? reinterpret_cast<const char*>(gl) : ""}};
        writeJson(out, argv[4]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
}

}  // namespace plain
