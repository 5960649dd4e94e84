// A GPU that loses what it held, as SDL tells a window: after a device reset the game draws on a
// renderer made anew, and after either reset the frame is the one before: pictures read again
// from their files, a render texture with a picture and the scratches of an erasing brush
// drawn again, though the driver had lost its pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/RendererReset.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/WindowView.h"

namespace {

eng::Image pattern(int w, int h) {
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixels().data() + (size_t(y) * w + x) * 4;
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = (x / 16 + y / 16) % 2 ? 200 : 40;
            p[3] = 255;
        }
    }
    return image;
}

eng::Image disc(int side) {
    eng::Image image(side, side);
    const float r = side / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = image.pixels().data() + (size_t(y) * side + x) * 4;
            const bool in = std::hypot(x + 0.5f - r, y + 0.5f - r) <= r;
            p[0] = p[1] = p[2] = 255;
            p[3] = in ? 255 : 0;
        }
    }
    return image;
}

// Mean difference per channel (of 255) and the share of pixels with a channel more than 16
// apart.
struct Difference {
    double mean = 0.0, off = 1.0;
};
Difference difference(const eng::Image& a, const eng::Image& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.width() == 0) return {};
    const std::vector<uint8_t>& pa = a.pixels();
    const std::vector<uint8_t>& pb = b.pixels();
    double sum = 0.0;
    size_t off = 0;
    for (size_t i = 0; i < pa.size(); i += 4) {
        bool far = false;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(pa[i + c]) - int(pb[i + c]));
            sum += d;
            far = far || d > 16;
        }
        off += far ? 1 : 0;
    }
    const double pixels = double(pa.size() / 4);
    return {sum / (3.0 * pixels), double(off) / pixels};
}

struct ResetCase {
    const char* name;
    Uint32 event;
    int strokes;  // of the erasing brush; past 2048 the render texture keeps a read-back picture
    bool newRenderer;
};
void PrintTo(const ResetCase& c, std::ostream* out) {
    *out << c.name << " after " << c.strokes << " strokes";
}

class RendererResetTest : public ::testing::TestWithParam<ResetCase> {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        folder_ = std::string(FANGCOIF_TEST_TMP) + "/renderer-reset";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        window_ = SDL_CreateWindow("reset", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        director.setRenderer(nullptr);
        director.setRenderer(eng::makeWindowRenderer(window_));
        ASSERT_NE(director.renderer(), nullptr);
        eng::showWindowView(window_);
    }
    void TearDown() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setRenderer(nullptr);
        if (window_) SDL_DestroyWindow(window_);
        director.setRenderer(eng::Renderer::create(nullptr));
    }

    // A picture from its file behind a render texture that holds the same picture, half
    // scratched away by the brush.
    void buildScene(int strokes) {
        const std::string file = folder_ + "/pattern.png";
        ASSERT_TRUE(pattern(256, 192).savePng(file));
        auto picture = eng::Texture::load(file, "pattern.png");
        auto scene = std::make_unique<eng::Scene>();
        auto back = eng::Sprite::createWithTexture(picture);
        back->setPosition(512, 384);
        back->setScale(4.0f, 4.0f);
        scene->add(std::move(back));

        // Window-sized at the window's centre, as the bath's: what is drawn into it lands
        // where it would on the window.
        auto scratch = eng::RenderTexture::create(1024, 768);
        scratch->setPosition(512, 384);
        scratch_ = scene->add(std::move(scratch));
        auto inside = eng::Sprite::createWithTexture(picture);
        inside->setPosition(512, 384);
        inside->setScale(-2.0f, 2.0f);  // mirrored, so it shows apart from the picture behind
        auto brush = eng::Sprite::createWithTexture(eng::Texture::fromImage(disc(24), "brush"));
        scratch_->clear(0, 0, 0, 1);
        scratch_->begin();
        scratch_->drawNode(inside.get());
        scratch_->end();
        scratch_->setAlphaOnlyErase(true);
        for (int i = 0; i < strokes; ++i) {
            // Back and forth along a line across the picture's top half.
            const float t = float(i % 200) / 199.0f;
            brush->setPosition(300 + 400 * (i / 200 % 2 ? 1.0f - t : t), 400 + 4.0f * (i / 200));
            scratch_->begin();
            scratch_->drawNode(brush.get());
            scratch_->end();
        }
        scratch_->setAlphaOnlyErase(false);
        eng::Director::instance().runWithScene(std::move(scene));
        eng::Director::instance().tick();
    }

    eng::Image frame(std::vector<eng::Renderer::DrawnQuad>* quads = nullptr) {
        eng::Director& director = eng::Director::instance();
        eng::Renderer* renderer = director.renderer();
        renderer->setQuadLog(quads);
        director.drawScene();
        eng::Image image = renderer->readFrame();
        renderer->endFrame();
        renderer->setQuadLog(nullptr);
        return image;
    }

    // What a driver's reset leaves: the render texture's pixels gone (here, painted over).
    void losePixels(void* scratchTexture) {
        SDL_Renderer* r =
            static_cast<SDL_Renderer*>(eng::Director::instance().renderer()->sdlRenderer());
        SDL_Texture* before = SDL_GetRenderTarget(r);
        ASSERT_EQ(SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(scratchTexture)), 0);
        SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
        SDL_RenderClear(r);
        SDL_RenderFlush(r);
        SDL_SetRenderTarget(r, before);
    }

    std::string folder_;
    SDL_Window* window_ = nullptr;
    eng::RenderTexture* scratch_ = nullptr;
};

TEST_P(RendererResetTest, TheFrameAfterIsTheFrameBefore) {
    const ResetCase& c = GetParam();
    buildScene(c.strokes);
    std::vector<eng::Renderer::DrawnQuad> quads;
    frame(&quads);  // the first frame draws whole; the next is a kept frame's, as in play
    const eng::Image before = frame();
    void* scratchTexture = nullptr;
    for (const auto& q : quads)
        if (!q.picture && !q.target) scratchTexture = q.texture;
    ASSERT_NE(scratchTexture, nullptr) << "the frame shows the render texture";

    eng::Renderer* old = eng::Director::instance().renderer();
    const std::weak_ptr<void> oldLife = old->lifeToken();
    losePixels(scratchTexture);
    SDL_Event event{};
    event.type = c.event;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    int handled = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handled += eng::handleRenderReset(e, window_) ? 1 : 0;
    EXPECT_EQ(handled, 1);
    ASSERT_NE(eng::Director::instance().renderer(), nullptr);
    EXPECT_EQ(oldLife.expired(), c.newRenderer) << "a device reset makes the renderer anew";

    const eng::Image after = frame();
    const Difference d = difference(before, after);
    EXPECT_LE(d.mean, 0.5) << c.name;
    EXPECT_LE(d.off, 0.002) << c.name;
    if (d.mean > 0.5 || d.off > 0.002) {
        before.savePng(folder_ + "/before.png");
        after.savePng(folder_ + "/after.png");
    }
    // And play goes on: the picture takes new scratches on the new renderer.
    scratch_->setAlphaOnlyErase(true);
    auto brush = eng::Sprite::createWithTexture(eng::Texture::fromImage(disc(24), "brush"));
    brush->setPosition(200, 100);
    scratch_->begin();
    scratch_->drawNode(brush.get());
    scratch_->end();
    scratch_->setAlphaOnlyErase(false);
    EXPECT_GT(difference(after, frame()).mean, 0.0) << "a scratch after the reset shows";
}

INSTANTIATE_TEST_SUITE_P(
    Resets, RendererResetTest,
    ::testing::Values(ResetCase{"device reset", SDL_RENDER_DEVICE_RESET, 60, true},
                      ResetCase{"targets reset", SDL_RENDER_TARGETS_RESET, 60, false},
                      ResetCase{"device reset after long scratching", SDL_RENDER_DEVICE_RESET, 2300,
                                true}),
    [](const ::testing::TestParamInfo<ResetCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
