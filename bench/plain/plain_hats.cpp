// The dress-up with its stack of hats, the newest one turning, as a plain SDL program draws it:
// everything under the turning hat is one cached layer, everything over it (the top buttons)
// another, and a frame copies back only the box the hat left and the box it now covers, draws
// the hat there and the top layer over it. What does not move costs nothing a frame, however
// many hats there are.
#include <memory>
#include <stdexcept>
#include <vector>

#include "PlainRun.h"

namespace {

class TurningHat : public plain::Program {
  public:
    void prepare(plain::Context& c) override {
        size_t first, end;
        if (!plain::spanOf(c.scene, "Placed_Hat", &first, &end))
            throw std::runtime_error("the dump shows no placed hat");
        hat_ = end - 1;  // the newest hat, which the rotate control turns
        // The dump leaves out the camera the dress-up adds over everything: its button stands
        // at the top bar's (190, 714).
        c.scene.sprites.push_back(plain::pictureAt(*c.pictures, "camera_button.png", 190, 714));
        under_ = std::make_unique<plain::Layer>(c, plain::slice(c.scene, 0, hat_), true);
        over_ = std::make_unique<plain::Layer>(
            c, plain::slice(c.scene, hat_ + 1, c.scene.sprites.size()), false);
        start_ = c.scene.sprites[hat_].rotation;
        drawn_ = {0, 0, plain::kWidth, plain::kHeight};
        redraw(c, c.scene.sprites[hat_]);
    }
    void step(plain::Context& c, int i) override {
        plain::Sprite hat = c.scene.sprites[hat_];
        hat.rotation = start_ + kDegreesAFrame * float(i);
        redraw(c, hat);
    }

  private:
    // The rotate control turns the hat by a few degrees a frame while it is held.
    static constexpr float kDegreesAFrame = 3.0f;

    void redraw(plain::Context& c, const plain::Sprite& hat) {
        const SDL_Rect now = plain::boundsOf(hat);
        const SDL_Rect box = plain::unite(drawn_, now);
        under_->copy(c, box);
        plain::draw(c.renderer, c.pictures->get(hat.file), hat);
        over_->copy(c, box);
        drawn_ = now;
    }

    size_t hat_ = 0;
    std::unique_ptr<plain::Layer> under_;
    std::unique_ptr<plain::Layer> over_;
    float start_ = 0;
    SDL_Rect drawn_{};
};

}  // namespace

int main(int argc, char** argv) {
    return plain::run(argc, argv, [] { return std::make_unique<TurningHat>(); });
}
