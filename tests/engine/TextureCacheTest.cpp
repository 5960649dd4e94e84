// The texture cache and the sprites that show its pictures.
#include "EngineTest.h"
#include "engine/ParticleSnow.h"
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

TEST_F(TextureCacheTest, PurgeAmongHundredsDropsExactlyTheReleasedPictures) {
    // Missing files give cached placeholders: as many pictures as a long salon session.
    const int count = 2100;
    auto name = [](int i) { return "picture_" + std::to_string(i) + ".png"; };
    std::vector<std::shared_ptr<eng::Texture>> held;
    for (int i = 0; i < count; ++i) held.push_back(cache().addImage(name(i)));
    const size_t loads = cache().loads();
    auto check = [&](const char* phase) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(cache().contains(name(i)), held[size_t(i)] != nullptr) << phase << " " << i;
    };

    struct Phase {
        const char* what;
        int every, from;
    } phases[] = {
        {"more releases than the log keeps", 2, 1},  // 1050 between two purges
        {"a few hundred", 4, 0},
        {"one", count, 6},
    };
    for (const Phase& p : phases) {
        for (int i = p.from; i < count; i += p.every) held[size_t(i)].reset();
        // Given up and taken again before the purge: kept, and not read again.
        const eng::Texture* before = held[2].get();
        held[2].reset();
        held[2] = cache().addImage(name(2));
        EXPECT_EQ(held[2].get(), before) << p.what;
        cache().removeUnusedTextures();
        check(p.what);
        cache().removeUnusedTextures();  // a purge with nothing released changes nothing
        check(p.what);
    }
    EXPECT_EQ(cache().loads(), loads);
}

TEST_F(TextureCacheTest, PurgeKeepsWhatSpritesEmittersAndAnimationsHold) {
    eng::SnowDef snow;
    snow.texture = "dot.png";
    auto emitter = eng::ParticleSnow::create(snow);
    auto sprite = Sprite::create("button.png");
    auto animation = eng::animate({{"frame_a.png", "frame_b.png"}, 0.1f});
    auto shared = Sprite::create("wide.png");
    auto sharedToo = Sprite::create("wide.png");
    shared->setTexture("button_pressed.png");  // wide.png still shown by the other one
    cache().removeUnusedTextures();
    for (const char* name :
         {"dot.png", "button.png", "frame_a.png", "frame_b.png", "wide.png", "button_pressed.png"})
        EXPECT_TRUE(cache().contains(name)) << name;

    sharedToo.reset();
    emitter.reset();
    animation.reset();
    cache().removeUnusedTextures();
    for (const char* name : {"dot.png", "frame_a.png", "frame_b.png", "wide.png"})
        EXPECT_FALSE(cache().contains(name)) << name;
    EXPECT_TRUE(cache().contains("button.png"));
    EXPECT_TRUE(cache().contains("button_pressed.png"));
}

TEST_F(TextureCacheTest, APictureFromBeforeEmptyingTheCacheDoesNotPurgeItsSuccessor) {
    auto old = Sprite::create("button.png");
    cache().removeAllTextures();
    auto fresh = Sprite::create("button.png");
    ASSERT_NE(fresh->texture().get(), old->texture().get());
    old.reset();  // the old picture of the same name goes
    cache().removeUnusedTextures();
    ASSERT_TRUE(cache().contains("button.png"));
    EXPECT_EQ(cache().addImage("button.png").get(), fresh->texture().get());
    fresh.reset();
    cache().removeUnusedTextures();
    EXPECT_FALSE(cache().contains("button.png"));
}

// The coming scenes' pictures are held by the cache: no purge drops them, a scene that asks
// again gets the same texture without reading its file, and they go once no coming scene
// shows them.
TEST_F(TextureCacheTest, ComingPicturesOutlivePurgesUntilNoLongerNamed) {
    cache().setComingPictures({"button.png", "wide.png"});
    const eng::Texture* button = cache().addImage("button.png").get();
    // Kept alive here, so a new texture cannot take its address.
    const std::shared_ptr<eng::Texture> dot = cache().addImage("dot.png");
    EXPECT_TRUE(cache().holdsAhead("button.png"));
    EXPECT_FALSE(cache().holdsAhead("dot.png"));
    const size_t loads = cache().loads();

    // The scenes' purges, the sweep after a scene change, then emptying the cache.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way == 0 ? "purged" : way == 1 ? "swept" : "emptied");
        cache().addImage("frame_b.png");  // let go at once: neither shown nor coming
        if (way == 0) cache().removeUnusedTextures();
        if (way == 1) cache().removeTexturesNoSceneShows();
        if (way == 2) cache().removeAllTextures();
        EXPECT_FALSE(cache().contains("button.png")) << "the purge keeps its meaning";
        EXPECT_FALSE(cache().contains("frame_b.png"));
        EXPECT_EQ(cache().contains("dot.png"), way < 2) << "still held outside the cache";
        EXPECT_EQ(cache().addImage("button.png").get(), button);
        EXPECT_EQ(cache().loads(), loads + way + 1) << "only the let-go picture was read again";
    }
    EXPECT_NE(cache().addImage("dot.png"), dot) << "a picture no scene is coming to";

    // A scene's own texture, made before its name came, is held from then on.
    cache().setComingPictures({"wide.png"});
    EXPECT_FALSE(cache().holdsAhead("button.png"));
    EXPECT_FALSE(cache().holdsAhead("wide.png")) << "named, but never made";
    cache().addImage("frame_a.png");
    cache().setComingPictures({"wide.png", "frame_a.png"});
    EXPECT_TRUE(cache().holdsAhead("frame_a.png"));
    EXPECT_EQ(cache().heldAhead(), 1u);
    cache().setComingPictures({});
    EXPECT_EQ(cache().heldAhead(), 0u);
}

// The director hands the running scene's list to the cache when the scene starts, and a reset
// forgets it.
TEST_F(TextureCacheTest, TheRunningSceneNamesTheComingPictures) {
    auto first = std::make_unique<eng::Scene>();
    first->setComingPictures({"button.png"});
    Director::instance().runWithScene(std::move(first));
    cache().addImage("button.png");
    cache().addImage("wide.png");
    EXPECT_TRUE(cache().holdsAhead("button.png"));

    auto next = std::make_unique<eng::Scene>();
    next->setComingPictures({"wide.png"});
    Director::instance().replaceScene(std::move(next));
    EXPECT_TRUE(cache().holdsAhead("button.png")) << "the change waits for the next frame";
    frames(1);
    EXPECT_FALSE(cache().holdsAhead("button.png"));
    EXPECT_TRUE(cache().holdsAhead("wide.png"));
    Director::instance().reset();
    EXPECT_EQ(cache().heldAhead(), 0u);
}
