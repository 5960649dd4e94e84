// The bath mid-cream, as a plain SDL program draws it: the scratch picture is a render target
// of its own (the snapshot of the background, face, body and hair over opaque black, which
// each touch move makes clear under the brush by writing alpha only); what lies under it is
// one cached layer and what lies over it (the hair, the buttons, the valve) another. A frame
// stamps the brush into the scratch picture and composes only the brush's box again: the
// layer under, the scratch picture, the layer over.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FingerPaths.h"
#include "PlainRun.h"

namespace {

const char* const kSnapshot[] = {"Background_Sprite", "Face_Sprite", "Body_Sprite", "Hair_Sprite"};

class Cream : public plain::Program {
  public:
    void prepare(plain::Context& c) override {
        const plain::Sprite* scratch = nullptr;
        for (const auto& o : c.scene.others)
            if (o.name == "Scratch_Texture") scratch = &o;
        if (!scratch) throw std::runtime_error("the dump shows no scratch picture");
        const size_t at = scratch->at;
        under_ = std::make_unique<plain::Layer>(c, plain::slice(c.scene, 0, at), true);
        over_ = std::make_unique<plain::Layer>(c, plain::slice(c.scene, at, c.scene.sprites.size()),
                                               false);
        for (const auto& s : c.scene.sprites)
            if (s.name == "Brush_Sprite") brush_ = s;
        if (brush_.file.empty()) throw std::runtime_error("the dump shows no brush");
        // The snapshot the cream's pick took.
        std::vector<plain::Sprite> snapshot;
        for (const char* name : kSnapshot)
            for (const auto& s : c.scene.sprites)
                if (s.name == name) snapshot.push_back(s);
        scratch_ = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     plain::kWidth, plain::kHeight);
        if (!scratch_) throw std::runtime_error(std::string("scratch: ") + SDL_GetError());
        SDL_SetTextureScaleMode(scratch_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(c.renderer, scratch_);
        SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
        SDL_RenderClear(c.renderer);
        for (const auto& s : snapshot) plain::draw(c.renderer, c.pictures->get(s.file), s);
        SDL_SetRenderTarget(c.renderer, c.frame);
        // The moves so far.
        last_ = paths::creamAt(0);
        for (int f = 1; f <= paths::kCreamMovesBefore; ++f) stamp(c, paths::creamAt(f));
        compose(c, {0, 0, plain::kWidth, plain::kHeight});
    }
    void step(plain::Context& c, int i) override {
        const SDL_Rect box = stamp(c, paths::creamAt(paths::kCreamMovesBefore + i));
        compose(c, box);
    }
    ~Cream() override { SDL_DestroyTexture(scratch_); }

  private:
    // A move more than a point from the last stamp stamps the brush there: the scratch
    // picture's alpha is multiplied by one minus the brush's, its colours stay.
    SDL_Rect stamp(plain::Context& c, paths::Point p) {
        if (std::hypot(p.x - last_.x, p.y - last_.y) <= 1.0f) return {};
        last_ = p;
        plain::Sprite brush = brush_;
        brush.x = p.x;
        brush.y = float(plain::kHeight) - p.y;
        SDL_Texture* t = c.pictures->get(brush.file);
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(t, &mode);
        SDL_SetTextureBlendMode(
            t, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD));
        SDL_SetRenderTarget(c.renderer, scratch_);
        plain::draw(c.renderer, t, brush);
        SDL_SetRenderTarget(c.renderer, c.frame);
        SDL_SetTextureBlendMode(t, mode);
        return plain::boundsOf(brush);
    }
    void compose(plain::Context& c, const SDL_Rect& box) {
        if (box.w <= 0 || box.h <= 0) return;
        under_->copy(c, box);
        SDL_RenderCopy(c.renderer, scratch_, &box, &box);
        over_->copy(c, box);
    }

    std::unique_ptr<plain::Layer> under_;
    std::unique_ptr<plain::Layer> over_;
    SDL_Texture* scratch_ = nullptr;
    plain::Sprite brush_;
    paths::Point last_{};
};

}  // namespace

int main(int argc, char** argv) {
    return plain::run(argc, argv, [] { return std::make_unique<Cream>(); });
}
