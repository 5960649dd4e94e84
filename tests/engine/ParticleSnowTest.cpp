#include "EngineTest.h"
#include "engine/ParticleSnow.h"

using enginetest::EngineTest;

class ParticleSnowTest : public EngineTest {
  protected:
    eng::SnowDef def() {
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
    auto* a = scene->add(eng::ParticleSnow::create(d));
    auto* b = scene->add(eng::ParticleSnow::create(d));
    d.seed = 99;
    auto* c = scene->add(eng::ParticleSnow::create(d));
    std::vector<int> countA, countB, countC;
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
