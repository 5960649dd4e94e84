/*
 * Turns a state dump into a flat list of sprites in screen coordinates and gives the means to draw
 * them. readDump folds each parent's scale, rotation, opacity and visibility into its children and
 * flips y, so later code needs no node tree. Pictures loads each file once and keeps both the
 * plain surface and the premultiplied texture, and draw puts a texture where a sprite says.
 * cornersOf holds the geometry that boundsOf relies on, and so do the off-screen test and the
 * boxes built from it.
 */
#include "PlainScene.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace plain {

namespace {

struct Placed {
    float scaleX = 1, scaleY = 1, rotation = 0;
    int opacity = 255;
    bool visible = true;
};

// Boxes that merely touch an edge from outside do not count: one with x + w = 0 has no pixel on
// the screen.
bool meetsScreen(const SDL_Rect& r) {
    return r.w > 0 && r.h > 0 && r.x < kWidth && r.y < kHeight && r.x + r.w > 0 && r.y + r.h > 0;
}

}  // namespace

Scene readDump(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    // With exceptions off, broken JSON comes back as a discarded value, caught by the test below.
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.contains("nodes") || !dump["nodes"].is_array())
        throw std::runtime_error(path + " is not a state dump");
    // Parents come before their children; a node's scale, rotation, opacity and visibility
    // are its parent's times its own. The layer's own ("") stands at the root.
    std::map<std::string, Placed> parents;
    Scene scene;
    for (const auto& node : dump["nodes"]) {
        const std::string name = node.value("name", "");
        const std::string parent = node.value("parent", "");
        const auto up = parents.find(parent);
        // A parent that was not recorded leaves the neutral values: scale 1, no turn, fully
        // opaque, visible.
        const Placed above = up != parents.end() ? up->second : Placed{};
        Placed own;
        own.scaleX = above.scaleX * node.value("scale_x", 1.0f);
        own.scaleY = above.scaleY * node.value("scale_y", 1.0f);
        own.rotation = above.rotation + node.value("rotation", 0.0f);
        // Opacities multiply as fractions of 255, rounded down: 128 under 128 gives 16384 / 255 =
        // 64.
        own.opacity = above.opacity * node.value("opacity", 255) / 255;
        own.visible = above.visible && node.value("visible", true);
        const std::string kind = node.value("kind", "");
        // Recorded before hidden nodes are skipped, so that children of a hidden parent are hidden
        // as well.
        if (kind == "layer" || kind == "menu" || kind == "node") parents[name] = own;
        if (!own.visible || own.opacity == 0) continue;
        Sprite s;
        s.name = name;
        if (node.contains("texture") && node["texture"].is_string()) s.file = node["texture"];
        const auto world = node.at("world");
        s.x = world.at(0).get<float>();
        // The world position is used as it is, with no parent added. Only y is turned from up to
        // down: 700 becomes 68.
        s.y = float(kHeight) - world.at(1).get<float>();
        s.w = node.value("width", 0.0f) * std::fabs(own.scaleX);
        s.h = node.value("height", 0.0f) * std::fabs(own.scaleY);
        s.ax = node.at("anchor").at(0).get<float>();
        s.ay = 1.0f - node.at("anchor").at(1).get<float>();
        s.rotation = own.rotation;
        s.opacity = Uint8(std::clamp(own.opacity, 0, 255));
        // Sizes are made positive above, so a negative scale lives on as a flip; together with the
        // node's own flip it cancels out.
        s.flipX = node.value("flip_x", false) != (own.scaleX < 0);
        s.flipY = node.value("flip_y", false) != (own.scaleY < 0);
        if ((kind == "sprite" || kind == "button") && !s.file.empty()) {
            if (meetsScreen(boundsOf(s))) scene.sprites.push_back(s);
        } else if (kind == "emitter" || kind == "render_texture") {
            s.kind = kind;
            // The number of sprites kept so far, which is this node's place in the drawing order:
            // with at = 3 it comes after sprites 0 to 2.
            s.at = scene.sprites.size();
            scene.others.push_back(s);
        }
    }
    return scene;
}

void cornersOf(const Sprite& s, SDL_FPoint out[4], const SDL_FRect& part) {
    // Offsets from the anchor, which is the point the sprite turns about. With w = 100, ax = 0.5
    // and a part from 0.25 that is 0.5 wide, x runs from -25 to 25.
    const float left = -s.ax * s.w + part.x * s.w, top = -s.ay * s.h + part.y * s.h;
    const float w = part.w * s.w, h = part.h * s.h;
    const float xs[4] = {left, left + w, left + w, left};
    const float ys[4] = {top, top, top + h, top + h};
    const double a = s.rotation * M_PI / 180.0;
    const float c = float(std::cos(a)), n = float(std::sin(a));
    // With y down a positive angle turns clockwise: at 90 degrees the offset (10, 0) becomes (0,
    // 10), below the anchor.
    for (int i = 0; i < 4; ++i) out[i] = {s.x + xs[i] * c - ys[i] * n, s.y + xs[i] * n + ys[i] * c};
}

SDL_Rect boundsOf(const Sprite& s) {
    SDL_FPoint p[4];
    cornersOf(s, p);
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    // One pixel more on each side: linear filtering reaches half a texel out.
    const int l = int(std::floor(x0)) - 1, t = int(std::floor(y0)) - 1;
    // Edges at 10.2 and 20.5 give l = 9 and a width of 21 + 1 - 9 = 13.
    return {l, t, int(std::ceil(x1)) + 1 - l, int(std::ceil(y1)) + 1 - t};
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

Pictures::Pictures(SDL_Renderer* renderer, std::string folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

Pictures::~Pictures() {
    // The textures belong to the renderer, so this must run before it is destroyed.
    for (auto& [file, t] : textures_) SDL_DestroyTexture(t);
    for (auto& [file, s] : surfaces_) SDL_FreeSurface(s);
}

// The surface stays owned by the cache and keeps its colours unmultiplied; callers must neither
// free nor change it.
SDL_Surface* Pictures::surface(const std::string& file) {
    const auto found = surfaces_.find(file);
    if (found != surfaces_.end()) return found->second;
    SDL_Surface* loaded = IMG_Load((folder_ + "/" + file).c_str());
    if (!loaded) throw std::runtime_error("cannot read " + file + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("cannot convert " + file + ": " + SDL_GetError());
    surfaces_[file] = rgba;
    return rgba;
}

SDL_Texture* Pictures::get(const std::string& file) {
    const auto found = textures_.find(file);
    if (found != textures_.end()) return found->second;
    // Colours multiplied by their alpha before upload: linear filtering then never brings in
    // the colour of clear texels at a picture's edges.
    SDL_Surface* s = SDL_DuplicateSurface(surface(file));
    if (!s) throw std::runtime_error("cannot copy " + file + ": " + SDL_GetError());
    bool opaque = true;
    for (int y = 0; y < s->h; ++y) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + x * 4;
            if (p[3] == 255) continue;
            opaque = false;
            for (int k = 0; k < 3; ++k) p[k] = Uint8((p[k] * p[3] + 127) / 255);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t) throw std::runtime_error("cannot upload " + file + ": " + SDL_GetError());
    // A picture without a translucent pixel is copied without blending.
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : premultiplied());
    textures_[file] = t;
    return t;
}

SDL_BlendMode premultiplied() {
    // The result is source + target * (1 - alpha): the source colour is not multiplied again, as
    // it already holds its alpha.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Sprite pictureAt(Pictures& pictures, const std::string& file, float x, float y) {
    const SDL_Surface* picture = pictures.surface(file);
    Sprite s;
    s.name = file;
    s.file = file;
    s.x = x;
    s.y = float(kHeight) - y;
    s.w = float(picture->w);
    s.h = float(picture->h);
    return s;
}

void draw(SDL_Renderer* renderer, SDL_Texture* texture, const Sprite& s) {
    const SDL_FRect dst{s.x - s.ax * s.w, s.y - s.ay * s.h, s.w, s.h};
    const SDL_FPoint centre{s.ax * s.w, s.ay * s.h};
    const int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
    // The texture is shared by all sprites of its picture, so its mode is remembered and put back
    // below; otherwise the next one would be drawn faded too.
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    // A translucent sprite blends even where its picture is opaque; premultiplied, its
    // opacity scales the colours as well.
    if (s.opacity < 255) {
        SDL_SetTextureBlendMode(texture, premultiplied());
        SDL_SetTextureAlphaMod(texture, s.opacity);
        SDL_SetTextureColorMod(texture, s.opacity, s.opacity, s.opacity);
    }
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, s.rotation, &centre,
                      SDL_RendererFlip(flip));
    if (s.opacity < 255) {
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
    }
}

}  // namespace plain
