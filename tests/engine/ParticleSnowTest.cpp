/*
 * Runs snow emitters inside the director's running scene and checks their flake counts, their
 * removal, their repeatability and their hold on pictures. Each test takes the base settings from
 * def(), changes what it needs, creates emitters and, except where only the picture matters, adds
 * them to the scene and moves time on with frames(). The scene has to be started before anything
 * is added to it. Expected counts rest on 60 frames a second: an emission rate of 60 gives one
 * flake a frame. The director and its texture cache are shared by all emitters of a test.
 */
#include "EngineTest.h"
#include "engine/ParticleSnow.h"

using enginetest::EngineTest;

class ParticleSnowTest : public EngineTest {
  protected:
    // Particle counts of each emitter, step by step: lives drawn from the generator decide
    // when flakes melt, so different numbers give different counts.
    static std::vector<std::vector<int>> countsOver(const std::vector<eng::ParticleSnow*>& all,
                                                    int steps) {
        // counts[k] is the history of emitter k. All emitters advance in the same frame before any
        // is read, so equal positions in two histories mean the same moment.
        std::vector<std::vector<int>> counts(all.size());
        for (int i = 0; i < steps; ++i) {
            frames(1);
            for (size_t k = 0; k < all.size(); ++k) counts[k].push_back(all[k]->particleCount());
        }
        return counts;
    }
    eng::SnowDef def() {
        // Half a second at 60 a second would give 30 flakes, but the total stops it at 20, reached
        // in frame 20. With lifeVar 0 each flake lives exactly 60 frames, so counts can be
        // predicted.
        eng::SnowDef d;
        d.texture = "dot.png";
        d.totalParticles = 20;
        d.emissionRate = 60;
        d.duration = 0.5f;
        d.life = 1.0f;
        d.lifeVar = 0.0f;
        d.gravity = {0, -100};
        d.positionVar = {50, 0};
        return d;
    }
};

TEST_F(ParticleSnowTest, EmitsFallsStopsAndRemovesItself) {
    eng::Node* scene = (startScene(), eng::Director::instance().runningScene());
    auto* snow = scene->add(eng::ParticleSnow::create(def()));
    snow->setPosition(512, 700);
    frames(10);
    EXPECT_EQ(snow->particleCount(), 10);
    frames(20);
    EXPECT_EQ(snow->particleCount(), 20) << "never more than the total";
    EXPECT_FALSE(snow->isActive()) << "emission ends with the duration";
    frames(40);
    // This is frame 70: flakes born in the first frames have melted, while those born up to frame
    // 20 last until about frame 80.
    EXPECT_GT(snow->particleCount(), 0);
    EXPECT_EQ(snow->parent(), scene);
    frames(30);  // the last flake, born in frame 20, lives 60 frames
    EXPECT_EQ(scene->children().size(), 1u) << "only the layer is left";
}

TEST_F(ParticleSnowTest, SameSeedGivesTheSameSnow) {
    startScene();
    eng::Node* scene = eng::Director::instance().runningScene();
    auto d = def();
    d.autoRemove = false;
    d.lifeVar = 0.5f;  // lives drawn from the generator decide when flakes melt
    d.seed = 7;
    auto* a = scene->add(eng::ParticleSnow::create(d));
    auto* b = scene->add(eng::ParticleSnow::create(d));
    d.seed = 99;
    auto* c = scene->add(eng::ParticleSnow::create(d));
    std::vector<int> countA, countB, countC;
    // 120 frames are two seconds: half a second of emission plus a life of 1.5 s (life plus
    // lifeVar). The final count of 0 depends on this length. With autoRemove off, the emitters
    // stay readable after their last flake.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        countA.push_back(a->particleCount());
        countB.push_back(b->particleCount());
        countC.push_back(c->particleCount());
    }
    EXPECT_EQ(countA, countB);
    EXPECT_NE(countA, countC);
    EXPECT_EQ(a->particleCount(), 0);
    EXPECT_EQ(a->parent(), scene) << "kept when it does not remove itself";
}

TEST_F(ParticleSnowTest, UnseededEmittersDifferFromEachOtherAndReplayInTheNextRun) {
    auto d = def();
    d.autoRemove = false;
    d.lifeVar = 0.5f;
    d.seed = 0;
    std::vector<std::vector<std::vector<int>>> runs;
    for (int run = 0; run < 2; ++run) {
        // The reset has to come before each run, so that seed 0 hands out the same numbers again.
        // The echo and the resources folder are set after it and before the emitters ask for their
        // picture.
        eng::Director::instance().reset();
        eng::Director::instance().debugLog().setEcho(false);
        eng::Director::instance().fileUtils().setResourcesDir(pictureDir());
        startScene();
        eng::Node* scene = eng::Director::instance().runningScene();
        std::vector<eng::ParticleSnow*> all;
        for (int k = 0; k < 3; ++k) all.push_back(scene->add(eng::ParticleSnow::create(d)));
        runs.push_back(countsOver(all, 120));
    }
    EXPECT_NE(runs[0][0], runs[0][1]);
    EXPECT_NE(runs[0][1], runs[0][2]);
    EXPECT_EQ(runs[1], runs[0]) << "the same steps gave other snow";
}

TEST_F(ParticleSnowTest, HundredsOfShortEmittersAreSmallShareOnePictureAndAllLeave) {
    eng::Node* scene = (startScene(), eng::Director::instance().runningScene());
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    auto d = def();
    d.totalParticles = 1;  // one falling piece per cut strand
    d.duration = 0.2f;
    d.life = 0.5f;
    const size_t loads = cache.loads();
    for (int i = 0; i < 300; ++i) scene->add(eng::ParticleSnow::create(d), 4);
    EXPECT_EQ(cache.loads(), loads + 1) << "the picture is read once for all of them";
    // A std::mt19937 member alone would break this limit, as its state is 624 words of at least 4
    // bytes, 2496 in all.
    EXPECT_LT(sizeof(eng::ParticleSnow), 1024u) << "each emitter carries a big generator";
    ASSERT_EQ(scene->children().size(), 301u);

    frames(30);  // emission over, every piece still falling
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.contains("dot.png")) << "a live emitter's picture was dropped";
    EXPECT_EQ(scene->children().size(), 301u);
    frames(31);  // the pieces born in the first step melt in step 31
    EXPECT_EQ(scene->children().size(), 1u) << "an emitter stayed after its last piece fell";
    // Emitters taken out of the scene are freed at the end of a frame, and only then let go of the
    // picture.
    frames(1);
    cache.removeUnusedTextures();
    EXPECT_FALSE(cache.contains("dot.png")) << "the removed emitters still hold the picture";
}

TEST_F(ParticleSnowTest, AGivenPictureIsShownAndNamed) {
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    auto d = def();
    d.texture.clear();
    auto snow = eng::ParticleSnow::create(d);
    EXPECT_EQ(snow->textureName(), "");
    const size_t loads = cache.loads();
    auto piece = cache.addImage("wide.png");
    snow->setTexture(piece);
    EXPECT_EQ(snow->textureName(), "wide.png");
    EXPECT_EQ(cache.loads(), loads + 1);
    // Drops the test's own reference, so that the emitter is what keeps the picture in use when
    // the cache is cleared.
    piece.reset();
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.contains("wide.png")) << "the emitter holds its picture";
}
