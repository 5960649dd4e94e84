// Actions stepped frame by frame through the director.
#include <cmath>
#include <sstream>

#include "EngineTest.h"
#include "engine/Sprite.h"

using eng::Node;
using eng::Vec2;
using enginetest::EngineTest;

// Tests here count 60 frames to a second, so a 0.5 s action takes 30 calls of the frame step. Each
// test gets its own running scene and one plain node with nothing running on it, and checks
// property values and run counts after an exact number of frames.
class ActionTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        startScene();
        // A scene has to be running first, because the node is added to it. Ownership passes to
        // the scene.
        node_ = eng::Director::instance().runningScene()->addChild(std::make_unique<Node>());
    }
    // Borrowed from the running scene, so it may be used only while that scene lives.
    Node* node_ = nullptr;
};

// Each case builds one action and reads back the one property it changes, once halfway and once at
// the end. The halfway values follow from the start values set in the loop: fadeTo goes from 255
// to 55 and passes 155, and a single jump of height 80 is at its peak of 80 halfway and back at 0
// when it lands.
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
        // All four properties are put back before every case, since the cases share one node and
        // the expected halfway values assume these starts.
        node_->setPosition(0, 0);
        node_->setScale(1);
        node_->setOpacity(255);
        node_->setRotation(0);
        node_->runAction(c.make());
        frames(15);
        EXPECT_NEAR(c.read(*node_), c.halfway, 0.5f) << c.what << " halfway";
        // 15 + 14 makes 29 of the 30 frames, so the action must still be running here; the single
        // frame below has to finish it.
        frames(14);
        EXPECT_EQ(node_->numberOfRunningActions(), 1) << c.what << " ended early";
        frames(1);
        // Exact equality is meant. Adding the whole difference to the start can miss the target in
        // float arithmetic, as with 1 + (0.01 - 1), so the last step has to set the target value
        // itself.
        EXPECT_EQ(c.read(*node_), c.end) << c.what << ": the end value itself, not a rounding";
        EXPECT_EQ(node_->numberOfRunningActions(), 0) << c.what << " still running";
    }
}

// The callback moves the node to y = 100 in the first step, and the move that follows must take
// that as its start: halfway to 200 is 150. A start read when the sequence was handed over would
// be 0 and give 100 instead.
TEST_F(ActionTest, StartValueIsReadWhenTheActionStarts) {
    node_->runAction(eng::sequence(eng::callFunction([this] { node_->setPosition(0, 100); }),
                                   eng::moveTo(0.5f, {0, 200})));
    frames(15);
    EXPECT_NEAR(node_->position().y, 150, 0.5f) << "the move starts from where the node is then";
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    node_->runAction(eng::sequence(eng::moveTo(0.5f, {30, 0}), eng::moveTo(0.5f, {30, 90})));
    frames(30);
    // The first move has just used up its 30 frames. The tolerance on both axes allows for a
    // sliver of time that rounding may already have passed to the second move.
    EXPECT_NEAR(node_->position().x, 30, 1e-3);
    EXPECT_NEAR(node_->position().y, 0, 1e-3);
    // If time were lost at the boundary between the two moves, the sequence would need a 61st
    // frame. The checks at 59 and 60 frames pin the length from both sides.
    frames(29);
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_NEAR(node_->position().y, 90, 1e-3);
    EXPECT_EQ(node_->numberOfRunningActions(), 0) << "two 0.5 s moves take exactly 60 frames";
}

// Handing over an action does not step it, so the list is still empty before the first frame. None
// of the three parts takes time, so a single step runs them all in order, including the move of
// zero length.
TEST_F(ActionTest, InstantActionsRunAtTheFirstStepNotBefore) {
    std::vector<int> calls;
    node_->runAction(eng::sequence(eng::callFunction([&] { calls.push_back(1); }),
                                   eng::moveTo(0.0f, {5, 5}),
                                   eng::callFunction([&] { calls.push_back(2); })));
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(node_->position(), Vec2(5, 5));
    // Further frames must not call the callbacks of a finished sequence again.
    frames(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ActionTest, CallbackAfterAMoveRunsInTheFrameTheMoveEnds) {
    // Stays -1 if the callback never runs, which no frame number can equal.
    int calledAt = -1;
    node_->runAction(eng::sequence(eng::moveTo(0.5f, {1, 1}), eng::callFunction([&] {
                                       calledAt = int(eng::Director::instance().frames());
                                   })));
    // Runs well past the end of the 30-frame move, so a callback that came one step late would
    // still be recorded, but as 30 instead of 29.
    frames(40);
    EXPECT_EQ(calledAt, 29) << "called during the 30th frame (frames counted from 0)";
}

// From 350 to 10 the short way is +20, through 360 to 370; from 10 to 350 it is -20, through 0 to
// -10. From -90 to 90 both ways are half a turn, and the expected 180 halfway means the tie goes
// downwards, through -180; the other way would pass 0. A start of 720 counts as 0, so it turns
// only 90 and not back through two full turns.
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
            // fmod keeps the sign of the difference and leaves it between -360 and 360; the next
            // two lines fold it to at most half a turn either way. For -180 against 180 the
            // difference is -360, which becomes 0, so they count as the same.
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
    // Checked before any frame has been stepped: unlike a callback, an animation applies its first
    // picture as soon as it is run.
    EXPECT_EQ(s->textureName(), "frame_a.png") << "the first frame shows at once";
    EXPECT_EQ(s->contentSize(), eng::Size(40, 30)) << "the sprite takes the frame's size";

    // At 2 s a picture, each one lasts 120 frames. The running totals are 119, 120, 239, 240, 360,
    // 480 and 1680, so the first four land just before and on a change. The last 1200 frames are
    // five full cycles of 240, which must bring back the same picture without drift.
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

// The callback fires in frame 15 and stops everything on the node while the node's actions are
// being stepped, including the sequence it belongs to. The position and rotation are recorded
// afterwards rather than predicted, and must not change for another 60 frames; the long move to y
// = 500 never starts.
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
        // The callback takes no time, so the whole frame would be left over for the move. One step
        // of it from (5, 5) would shift each coordinate by about 595 / 60, nearly 10, so the exact
        // comparison shows that it was not stepped at all.
        frames(1);
        EXPECT_EQ(node_->position(), Vec2(5, 5)) << c.name;
        EXPECT_EQ(node_->numberOfRunningActions(), 0) << c.name;
        frames(5);
        EXPECT_EQ(node_->position(), Vec2(5, 5)) << c.name;
    }
}

// The new move covers 10 units in 10 frames, so a step taken too early would show as x = 1 after
// the first frame. The callback stops everything before it starts the new action: clearing away
// the stopped run must not take the new one with it.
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
    // Ten full steps are still needed after the callback's own frame, which shows that this frame
    // did not count for either node.
    frames(10);
    EXPECT_NEAR(node_->position().x, 10, 1e-3);
    EXPECT_NEAR(child->position().x, 10, 1e-3);
}

TEST_F(ActionTest, PausedDirectorHoldsActions) {
    node_->runAction(eng::moveTo(0.5f, {60, 0}));
    frames(10);
    eng::Director::instance().pause();
    // The move covers 2 units a frame, so it stands at 20 after 10 frames. These 50 frames would
    // finish it if they counted; instead the 20 frames after resuming supply exactly the missing
    // 40 units, with no catching up.
    frames(50);
    EXPECT_NEAR(node_->position().x, 20, 1e-3);
    eng::Director::instance().resume();
    frames(20);
    EXPECT_NEAR(node_->position().x, 60, 1e-3);
}

TEST_F(ActionTest, StopActionEndsOnlyThatRun) {
    const eng::ActionId move = node_->runAction(eng::moveTo(0.5f, {60, 0}));
    const eng::ActionId turn = node_->runAction(eng::rotateBy(0.5f, 30));
    // No run gets the id 0, so a variable holding 0 can stand for no action.
    EXPECT_NE(move, 0u);
    EXPECT_NE(move, turn);
    EXPECT_TRUE(node_->isRunning(move));
    frames(10);
    node_->stopAction(move);
    EXPECT_FALSE(node_->isRunning(move));
    EXPECT_TRUE(node_->isRunning(turn));
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    // The turn reaches its full 30 frames while the move stays at the 20 units it had after 10, so
    // stopping one run neither ends nor delays the other.
    frames(20);
    EXPECT_NEAR(node_->position().x, 20, 1e-3);
    EXPECT_NEAR(node_->rotation(), 30, 1e-3);
    EXPECT_FALSE(node_->isRunning(turn)) << "a finished run is not running";
}

TEST_F(ActionTest, AKeptIdOfAnEndedOrForeignRunStopsNothing) {
    // A scene keeps the id of a loop and stops it later, maybe long after the run ended: the
    // id must never reach whatever runs now, on this node or another.
    Node* other = eng::Director::instance().runningScene()->addChild(std::make_unique<Node>());
    struct Case {
        const char* what;
        // Brings about the situation of the case and returns the id that is kept from it.
        std::function<eng::ActionId()> keptId;
    } cases[] = {
        {"none", [] { return eng::ActionId{0}; }},
        {"finished",
         [this] {
             const eng::ActionId id = node_->runAction(eng::moveTo(0.1f, {1, 1}));
             // The move takes 6 frames, so it has ended by itself before its id is returned.
             frames(10);
             return id;
         }},
        {"finished instant call",
         [this] {
             const eng::ActionId id = node_->runAction(eng::callFunction([] {}));
             frames(1);
             return id;
         }},
        {"stale after stopping all",
         [this] {
             const eng::ActionId id = node_->runAction(eng::repeatForever(eng::rotateBy(1, 90)));
             node_->stopAllActions();
             return id;
         }},
        {"already stopped",
         [this] {
             const eng::ActionId id = node_->runAction(eng::moveTo(1.0f, {1, 1}));
             node_->stopAction(id);
             return id;
         }},
        {"another node's",
         [other] {
             // This run is still alive when its id is given to node_, so the id has to be looked
             // up among the node's own runs only.
             return other->runAction(eng::moveTo(1.0f, {9, 9}));
         }},
    };
    for (const Case& c : cases) {
        // Both nodes are cleared before the kept id is made, not after, so that the foreign run is
        // still going when the checks below use its id.
        node_->stopAllActions();
        other->stopAllActions();
        const eng::ActionId kept = c.keptId();
        // Runs started after the kept one: the newest allocations, where a freed action's
        // memory would be reused.
        const eng::ActionId mine = node_->runAction(eng::moveTo(1.0f, {100, 0}));
        const eng::ActionId theirs = other->runAction(eng::moveTo(1.0f, {100, 0}));
        EXPECT_FALSE(node_->isRunning(kept)) << c.what;
        node_->stopAction(kept);
        EXPECT_TRUE(node_->isRunning(mine)) << c.what;
        EXPECT_TRUE(other->isRunning(theirs)) << c.what;
        EXPECT_FALSE(other->isRunning(mine)) << c.what << ": ids belong to their node";
    }
    // The counterpart to the negative checks: a node does report its own live run.
    EXPECT_TRUE(other->isRunning(other->runAction(eng::moveTo(1.0f, {1, 1}))));
}

// The ids must keep growing across a reset of the director. If the numbering began again, an id
// kept from before could match a new run.
TEST_F(ActionTest, RunIdsAreNeverReusedAcrossAReset) {
    const eng::ActionId before = node_->runAction(eng::moveTo(1.0f, {1, 1}));
    eng::Director::instance().reset();
    // The log echo and the picture folder are set again before a new scene starts. The test then
    // works with a fresh node, since node_ belonged to the scene before the reset.
    eng::Director::instance().debugLog().setEcho(false);
    eng::Director::instance().fileUtils().setResourcesDir(pictureDir());
    startScene();
    Node* fresh = eng::Director::instance().runningScene()->addChild(std::make_unique<Node>());
    const eng::ActionId after = fresh->runAction(eng::moveTo(1.0f, {1, 1}));
    EXPECT_GT(after, before);
}

TEST_F(ActionTest, ACallbackStopsAKeptLoopInTheSameFrame) {
    // Captured by reference, so the callback sees the id assigned on the next line and not this 0.
    eng::ActionId loop = 0;
    loop = node_->runAction(eng::repeatForever(eng::moveTo(0.1f, {50, 0})));
    node_->runAction(eng::sequence(eng::moveTo(0.05f, {0, 10}), eng::callFunction([&] {
                                       node_->stopAction(loop);
                                       node_->stopAction(loop);  // a second stop is harmless
                                   })));
    // 0.05 s is 3 frames, so the callback runs in the last of them. The sequence ends there too,
    // which leaves no run at all on the node.
    frames(3);
    EXPECT_FALSE(node_->isRunning(loop));
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
    const Vec2 stoppedAt = node_->position();
    frames(10);
    EXPECT_EQ(node_->position(), stoppedAt);
}

TEST_F(ActionTest, AKeptPrototypeRestartsFromTheBeginningEveryTime) {
    auto* sprite = eng::Director::instance().runningScene()->add(eng::Sprite::create("wide.png"));
    int calls = 0;
    // Everything an action can change, as one line.
    auto snapshot = [&] {
        // The call count is part of the text, so actions that only call a function also leave a
        // visible change.
        std::ostringstream out;
        out << sprite->position().x << "," << sprite->position().y << " r" << sprite->rotation()
            << " s" << sprite->scaleX() << "," << sprite->scaleY() << " o" << sprite->opacity()
            << " " << sprite->textureName() << " calls " << calls;
        return out.str();
    };
    // Must cover everything the snapshot shows. Anything left out would carry over from one run to
    // the next and make equal runs look different.
    auto resetSprite = [&] {
        sprite->setPosition(0, 0);
        sprite->setRotation(0);
        sprite->setScale(1);
        sprite->setOpacity(255);
        sprite->setDisplayFrame("wide.png");
        calls = 0;
    };
    const eng::Animation frames3{{"frame_a.png", "frame_b.png", "dot.png"}, 0.1f};
    struct Case {
        const char* what;
        std::function<std::unique_ptr<eng::Action>()> make;
    } cases[] = {
        {"moveTo",
         [] {
             return eng::moveTo(0.5f, {100, 40});
         }},
        {"scaleTo", [] { return eng::scaleTo(0.5f, 3.0f, 2.0f); }},
        {"fadeTo", [] { return eng::fadeTo(0.5f, 55); }},
        {"rotateTo", [] { return eng::rotateTo(0.5f, 100); }},
        {"rotateBy", [] { return eng::rotateBy(0.5f, -200); }},
        {"jumpBy",
         [] {
             return eng::jumpBy(0.5f, {60, 0}, 80, 2);
         }},
        {"callFunction", [&] { return eng::callFunction([&] { ++calls; }); }},
        {"sequence",
         [&] {
             return eng::sequence(eng::moveTo(0.1f, {10, 0}), eng::callFunction([&] { ++calls; }),
                                  eng::rotateBy(0.5f, 90));
         }},
        {"animate", [&] { return eng::animate(frames3); }},
        {"repeatForever of a sequence",
         [&] {
             return eng::repeatForever(eng::sequence(eng::moveTo(0.1f, {30, 0}),
                                                     eng::callFunction([&] { ++calls; }),
                                                     eng::moveTo(0.1f, {0, 0})));
         }},
        {"repeatForever of animate", [&] { return eng::repeatForever(eng::animate(frames3)); }},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<eng::Action> proto = c.make();
        std::vector<std::string> seen;
        eng::ActionId previous = 0;
        for (int run = 0; run < 3; ++run) {
            resetSprite();
            const std::string initial = snapshot();
            // Only a clone is run; the prototype stays with the test and is cloned again for the
            // next run. Progress or start values that leaked between them would make the later
            // snapshots differ from the first.
            const eng::ActionId id = sprite->runAction(proto->clone());
            EXPECT_NE(id, previous) << c.what;
            // 20 frames are a third of a second: short of the 0.5 s tweens, but past the 12-frame
            // cycle of the repeated sequence and the 18-frame cycle of the three pictures.
            frames(20);  // mid-way through the tweens, past a cycle of the loops
            seen.push_back(snapshot());
            EXPECT_NE(seen.back(), initial) << c.what << " did nothing";
            // The plain callback and the plain animation have already finished by now, so for them
            // this stops an ended run, which must do no harm.
            sprite->stopAction(id);
            EXPECT_FALSE(sprite->isRunning(id)) << c.what;
            frames(5);
            EXPECT_EQ(snapshot(), seen.back()) << c.what << " went on after the stop";
            previous = id;
        }
        EXPECT_EQ(seen[1], seen[0]) << c.what << ": the restart does not start afresh";
        EXPECT_EQ(seen[2], seen[0]) << c.what;
        EXPECT_EQ(proto->target(), nullptr) << c.what << ": the prototype itself never runs";
    }
}
