// Screenshots of the running scene are 1024 x 768 PNGs of what the frame shows.
#include "RenderTest.h"
#include "engine/Layer.h"

namespace {

TEST(Screenshot, SavesTheRunningSceneAsADesignSizedPng) {
    rendertest::useRenderer(rendertest::Backend::Gl);
    eng::Director& director = eng::Director::instance();
    auto scene = std::make_unique<eng::Scene>();
    auto* mark = scene->add(
        rendertest::spriteOf(rendertest::solidImage(40, 40, {255, 200, 0, 255}), "mark"));
    mark->setPosition(900, 100);
    // The director takes ownership of the scene here, so the local pointer is empty afterwards.
    director.runWithScene(std::move(scene));
    director.tick();
    const std::string path = rendertest::freshDir("screenshot") + "/shot.png";
    ASSERT_TRUE(rendertest::runtime().saveScreenshot(path));
    const eng::Image shot = eng::Image::load(path);
    EXPECT_EQ(shot.width(), 1024);
    EXPECT_EQ(shot.height(), 768);
    // Positions count y up and image rows run down, so the mark's y of 100 is row 768 - 100 = 668.
    EXPECT_TRUE(rendertest::colorNear(rendertest::pixelAt(shot, 900, 668), {255, 200, 0, 255}, 2));
    // A picture saved upside down would show the mark in this row instead of opaque black.
    EXPECT_TRUE(rendertest::colorNear(rendertest::pixelAt(shot, 900, 100), {0, 0, 0, 255}, 2));
    director.reset();
}

}  // namespace
