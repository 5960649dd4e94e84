// The texture cache and the sprites that show its pictures.
#include "EngineTest.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using eng::Director;
using eng::Sprite;
using enginetest::EngineTest;

class TextureCacheTest : public EngineTest {
  protected:
    eng::TextureCache& cache() { return Director::instance().textureCache(); }
};

TEST_F(TextureCacheTest, OneTexturePerFileName) {
    auto a = cache().addImage("button.png");
    auto b = cache().addImage("button.png");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->name(), "button.png");
    EXPECT_EQ(a->size(), eng::Size(100, 60));
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_NE(cache().addImage("wide.png").get(), a.get());
    EXPECT_EQ(cache().size(), 2u);
}

TEST_F(TextureCacheTest, MissingOrRefusedPictureGivesAPlaceholder) {
    for (const char* name : {"no_such_picture.png", "../pictures/button.png"}) {
        auto t = cache().addImage(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->isPlaceholder()) << name;
        EXPECT_EQ(t->name(), name);
    }
}

TEST_F(TextureCacheTest, PurgeDropsOnlyWhatNoNodeShows) {
    auto shown = Sprite::create("button.png");
    auto animated = Sprite::create("wide.png");
    animated->setDisplayFrame("frame_a.png");  // wide.png is no longer shown
    cache().addImage("dot.png");               // loaded, never shown
    ASSERT_EQ(cache().size(), 4u);

    cache().removeUnusedTextures();
    EXPECT_TRUE(cache().contains("button.png"));
    EXPECT_TRUE(cache().contains("frame_a.png"));
    EXPECT_FALSE(cache().contains("wide.png"));
    EXPECT_FALSE(cache().contains("dot.png"));

    shown.reset();
    cache().removeUnusedTextures();
    EXPECT_FALSE(cache().contains("button.png"));
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(TextureCacheTest, EmptyingTheCacheKeepsPicturesOnScreen) {
    auto sprite = Sprite::create("button.png");
    const eng::Texture* before = sprite->texture().get();
    cache().removeAllTextures();
    EXPECT_EQ(cache().size(), 0u);
    ASSERT_EQ(sprite->texture().get(), before);
    EXPECT_EQ(sprite->textureName(), "button.png");
    EXPECT_EQ(sprite->texture()->size(), eng::Size(100, 60));
    // A new request loads the file again: a second texture of the same name.
    EXPECT_NE(cache().addImage("button.png").get(), before);
}

TEST_F(TextureCacheTest, TextureChangeKeepsTheSizeAndFramesBringTheirOwn) {
    auto sprite = Sprite::create("button.png");
    EXPECT_EQ(sprite->contentSize(), eng::Size(100, 60));
    sprite->setTexture("wide.png");
    EXPECT_EQ(sprite->textureName(), "wide.png");
    EXPECT_EQ(sprite->contentSize(), eng::Size(100, 60));
    sprite->setDisplayFrame("frame_b.png");
    EXPECT_EQ(sprite->textureName(), "frame_b.png");
    EXPECT_EQ(sprite->contentSize(), eng::Size(64, 48));
}

TEST_F(TextureCacheTest, SpriteFromAMadeTexture) {
    auto sprite = Sprite::createWithTexture(eng::Texture::fromImage(eng::Image(12, 7), "made"));
    EXPECT_EQ(sprite->contentSize(), eng::Size(12, 7));
    EXPECT_EQ(sprite->textureName(), "made");
    EXPECT_FALSE(cache().contains("made"));
}

TEST_F(TextureCacheTest, AnimationsHoldTheirFramesThroughEveryPurge) {
    eng::Node* scene = (startScene(), Director::instance().runningScene());
    auto* sprite = scene->add(Sprite::create("wide.png"));
    // A new frame every step, so each frame spends most steps shown by no sprite.
    sprite->runAction(eng::repeatForever(
        eng::animate({{"frame_a.png", "frame_b.png", "dot.png"}, 1.0f / 60.0f})));
    // Kept for a later restart, not running.
    auto kept = eng::animate({{"button.png", "button_pressed.png"}, 0.5f});
    const size_t loads = cache().loads();
    EXPECT_GE(loads, 6u) << "each frame is read when its animation is made";

    const char* held[] = {"frame_a.png", "frame_b.png", "dot.png", "button.png",
                          "button_pressed.png"};
    for (int i = 0; i < 120; ++i) {
        frames(1);
        cache().removeUnusedTextures();
        for (const char* name : held) ASSERT_TRUE(cache().contains(name)) << name << " step " << i;
    }
    EXPECT_EQ(cache().loads(), loads) << "a looping animation read a picture again";
    EXPECT_FALSE(cache().contains("wide.png")) << "the sprite's first picture is free again";

    // A restart from the kept animation reads nothing either.
    sprite->stopAllActions();
    sprite->runAction(kept->clone());
    frames(40);
    EXPECT_EQ(sprite->textureName(), "button_pressed.png");
    EXPECT_EQ(cache().loads(), loads);

    // The hold ends with the animation: stopped and dropped, its frames can go.
    sprite->stopAllActions();
    kept.reset();
    frames(1);
    cache().removeUnusedTextures();
    for (const char* name : {"frame_a.png", "frame_b.png", "dot.png", "button.png"})
        EXPECT_FALSE(cache().contains(name)) << name;
    EXPECT_TRUE(cache().contains("button_pressed.png")) << "still shown by the sprite";
}
