// Actions stepped frame by frame through the director.
#include <cmath>

#include "EngineTest.h"
#include "engine/Sprite.h"

using eng::Node;
using eng::Vec2;
using enginetest::EngineTest;

class ActionTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        startScene();
        node_ = eng::Director::instance().runningScene()->addChild(std::make_unique<Node>());
    }
    Node* node_ = nullptr;
};

TEST_F(ActionTest, TweensEndOnTheirLastFrame) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<eng::Action>()> make;
        std::function<float(const Node&)> read;
        float halfway, end;
    } cases[] = {
        {"moveTo",
         [] {
             return eng::moveTo(0.5f, {100, 40});
         },
         [](const Node& n) { return n.position().x; }, 50, 100},
        {"scaleTo", [] { return eng::scaleTo(0.5f, 3.0f); },
         [](const Node& n) { return n.scaleY(); }, 2, 3},
        {"fadeTo", [] { return eng::fadeTo(0.5f, 55); },
         [](const Node& n) { return float(n.opacity()); }, 155, 55},
        {"scaleTo a sliver", [] { return eng::scaleTo(0.5f, 1.0f, 0.01f); },
         [](const Node& n) { return n.scaleY(); }, 0.505f, 0.01f},
        {"moveTo a fraction",
         [] {
             return eng::moveTo(0.5f, {0.3f, 0.7f});
         },
         [](const Node& n) { return n.position().y; }, 0.35f, 0.7f},
        {"rotateBy", [] { return eng::rotateBy(0.5f, -720); },
         [](const Node& n) { return n.rotation(); }, -360, -720},
        {"jumpBy lands",
         [] {
             return eng::jumpBy(0.5f, {60, 0}, 80, 1);
         },
         [](const Node& n) { return n.position().y; }, 80, 0},
    };
    for (const Case& c : cases) {
        node_->setPosition(0, 0);
        node_->setScale(1);
        node_->setOpacity(255);
        node_->setRotation(0);
        node_->runAction(c.make());
        frames(15);
        EXPECT_NEAR(c.read(*node_), c.halfway, 0.5f) << c.what << " halfway";
        frames(14);
        EXPECT_EQ(node_->numberOfRunningActions(), 1) << c.what << " ended early";
        frames(1);
        EXPECT_EQ(c.read(*node_), c.end) << c.what << ": the end value itself, not a rounding";
        EXPECT_EQ(node_->numberOfRunningActions(), 0) << c.what << " still running";
    }
}

TEST_F(ActionTest, StartValueIsReadWhenTheActionStarts) {
    node_->runAction(eng::sequence(eng::callFunction([this] { node_->setPosition(0, 100); }),
                                   eng::moveTo(0.5f, {0, 200})));
    frames(15);
    EXPECT_NEAR(node_->position().y, 150, 0.5f) << "the move starts from where the node is then";
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    node_->runAction(eng::sequence(eng::moveTo(0.5f, {30, 0}), eng::moveTo(0.5f, {30, 90})));
    frames(30);
    EXPECT_NEAR(node_->position().x, 30, 1e-3);
    EXPECT_NEAR(node_->position().y, 0, 1e-3);
    frames(29);
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_NEAR(node_->position().y, 90, 1e-3);
    EXPECT_EQ(node_->numberOfRunningActions(), 0) << "two 0.5 s moves take exactly 60 frames";
}

TEST_F(ActionTest, InstantActionsRunAtTheFirstStepNotBefore) {
    std::vector<int> calls;
    node_->runAction(eng::sequence(eng::callFunction([&] { calls.push_back(1); }),
                                   eng::moveTo(0.0f, {5, 5}),
                                   eng::callFunction([&] { calls.push_back(2); })));
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(node_->position(), Vec2(5, 5));
    frames(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ActionTest, CallbackAfterAMoveRunsInTheFrameTheMoveEnds) {
    int calledAt = -1;
    node_->runAction(eng::sequence(eng::moveTo(0.5f, {1, 1}), eng::callFunction([&] {
                                       calledAt = int(eng::Director::instance().frames());
                                   })));
    frames(40);
    EXPECT_EQ(calledAt, 29) << "called during the 30th frame (frames counted from 0)";
}

TEST_F(ActionTest, RotateToTakesTheShorterWay) {
    struct Case {
        float from, to, halfway, end;
    } cases[] = {
        {0, 45, 22.5f, 45}, {350, 10, 360, 370}, {10, 350, 0, -10},
        {-90, 90, 180, 90}, {720, 90, 45, 90},   {0, -90, -45, -90},
    };
    for (const Case& c : cases) {
        node_->setRotation(c.from);
        node_->runAction(eng::rotateTo(1.0f, c.to));
        frames(30);
        const float half = node_->rotation();
        frames(30);
        // Angles are compared as turns of the picture, whatever their number.
        auto same = [](float a, float b) {
            float d = std::fmod(a - b, 360.0f);
            if (d < -180) d += 360;
            if (d > 180) d -= 360;
            return std::fabs(d) < 0.01f;
        };
        EXPECT_TRUE(same(half, c.halfway)) << c.from << " -> " << c.to << " halfway " << half;
        EXPECT_TRUE(same(node_->rotation(), c.end)) << c.from << " -> " << c.to;
    }
}

TEST_F(ActionTest, RepeatedAnimationAlternatesEveryTwoSeconds) {
    auto sprite = eng::Sprite::create("wide.png");
    eng::Sprite* s = eng::Director::instance().runningScene()->add(std::move(sprite));
    s->runAction(eng::repeatForever(eng::animate({{"frame_a.png", "frame_b.png"}, 2.0f})));
    EXPECT_EQ(s->textureName(), "frame_a.png") << "the first frame shows at once";
    EXPECT_EQ(s->contentSize(), eng::Size(40, 30)) << "the sprite takes the frame's size";

    struct Step {
        int frames;
        const char* shown;
    } steps[] = {{119, "frame_a.png"}, {1, "frame_b.png"},   {119, "frame_b.png"},
                 {1, "frame_a.png"},   {120, "frame_b.png"}, {120, "frame_a.png"},
                 {1200, "frame_a.png"}};
    int total = 0;
    for (const Step& st : steps) {
        frames(st.frames);
        total += st.frames;
        EXPECT_EQ(s->textureName(), st.shown) << "after " << total << " frames";
    }
    EXPECT_EQ(s->contentSize(), eng::Size(40, 30));
    EXPECT_EQ(s->numberOfRunningActions(), 1);
}

TEST_F(ActionTest, StopAllActionsFromInsideACallback) {
    node_->runAction(eng::moveTo(1.0f, {100, 0}));
    node_->runAction(eng::sequence(eng::moveTo(0.25f, {0, 50}),
                                   eng::callFunction([this] { node_->stopAllActions(); }),
                                   eng::moveTo(1.0f, {0, 500})));
    node_->runAction(eng::rotateBy(1.0f, 90));
    frames(15);
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
    const Vec2 stoppedAt = node_->position();
    const float turned = node_->rotation();
    frames(60);
    EXPECT_EQ(node_->position(), stoppedAt);
    EXPECT_FLOAT_EQ(node_->rotation(), turned);
}

TEST_F(ActionTest, ACallbackThatStopsItsSequenceRunsNoLaterStep) {
    // A callback that stops and resets its node ends the frame where it put the node: the rest
    // of the stopped sequence (or of the repeat around it) must not step after it.
    struct Case {
        const char* name;
        bool repeated;
    };
    for (const Case& c : {Case{"sequence", false}, Case{"repeated sequence", true}}) {
        node_->stopAllActions();
        node_->setPosition(0, 0);
        frames(1);
        auto body = eng::sequence(eng::callFunction([this] {
                                      node_->stopAllActions();
                                      node_->setPosition(5, 5);
                                  }),
                                  eng::moveTo(1.0f, {600, 600}));
        node_->runAction(c.repeated ? eng::repeatForever(std::move(body)) : std::move(body));
        frames(1);
        EXPECT_EQ(node_->position(), Vec2(5, 5)) << c.name;
        EXPECT_EQ(node_->numberOfRunningActions(), 0) << c.name;
        frames(5);
        EXPECT_EQ(node_->position(), Vec2(5, 5)) << c.name;
    }
}

TEST_F(ActionTest, ActionStartedFromACallbackAdvancesFromTheNextStep) {
    Node* child = node_->addChild(std::make_unique<Node>());
    node_->runAction(eng::callFunction([&] {
        node_->stopAllActions();
        node_->runAction(eng::moveTo(1.0f / 6.0f, {10, 0}));  // 10 frames
        child->runAction(eng::moveTo(1.0f / 6.0f, {10, 0}));
    }));
    frames(1);
    EXPECT_EQ(node_->position().x, 0) << "a new action waits for the next frame step";
    EXPECT_EQ(child->position().x, 0) << "also on a child stepped later in the same frame";
    EXPECT_EQ(node_->numberOfRunningActions(), 1) << "the new action survives the stop";
    frames(10);
    EXPECT_NEAR(node_->position().x, 10, 1e-3);
    EXPECT_NEAR(child->position().x, 10, 1e-3);
}

TEST_F(ActionTest, PausedDirectorHoldsActions) {
    node_->runAction(eng::moveTo(0.5f, {60, 0}));
    frames(10);
    eng::Director::instance().pause();
    frames(50);
    EXPECT_NEAR(node_->position().x, 20, 1e-3);
    eng::Director::instance().resume();
    frames(20);
    EXPECT_NEAR(node_->position().x, 60, 1e-3);
}

TEST_F(ActionTest, StopActionEndsOnlyThatAction) {
    eng::Action* move = node_->runAction(eng::moveTo(0.5f, {60, 0}));
    node_->runAction(eng::rotateBy(0.5f, 30));
    frames(10);
    node_->stopAction(move);
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    frames(20);
    EXPECT_NEAR(node_->position().x, 20, 1e-3);
    EXPECT_NEAR(node_->rotation(), 30, 1e-3);
}
