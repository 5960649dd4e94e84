// Scheduled callbacks stepped frame by frame.
#include "EngineTest.h"

using eng::Node;
using enginetest::CountedNode;
using enginetest::EngineTest;

// Steps a scene by whole frames and checks in which frame the callbacks kept on its nodes run, in
// what order, and what becomes of them when they are replaced, unscheduled or lose their node.
// SetUp starts a scene and hangs one plain node in it; the tests schedule on that node or its
// children, call frames(n), then compare what the callbacks wrote into locals captured by
// reference. Times follow from 60 frames a second, so half a second is 30 frames.
class SchedulerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        startScene();
        node_ = eng::Director::instance().runningScene()->addChild(std::make_unique<Node>());
    }
    // The Director's count does not yet include the frame being stepped, so a callback in the
    // first frame reads 0 and gets 1.
    int frameNow() const { return int(eng::Director::instance().frames()) + 1; }  // 1-based
    Node* node_ = nullptr;
    int destroyed_ = 0;
};

TEST_F(SchedulerTest, OnceFiresAtTheFirstFrameThatReachesTheDelay) {
    struct Case {
        float delay;
        int frame;
    } cases[] = {{0.0f, 1}, {1.0f / 60.0f, 1}, {0.5f, 30}, {2.0f, 120}, {0.1f, 6}, {10.0f, 600}};
    for (const Case& c : cases) {
        // The expected frames are absolute, so each case needs a new scene, a new node_ and a
        // frame count back at its start.
        SetUp();
        std::vector<int> firedAt;
        node_->scheduleOnce("once", c.delay, [&] { firedAt.push_back(frameNow()); });
        // The 50 frames past the due one would show a second firing.
        frames(c.frame + 50);
        EXPECT_EQ(firedAt, std::vector<int>{c.frame}) << "delay " << c.delay;
        EXPECT_FALSE(node_->isScheduled("once"));
    }
}

TEST_F(SchedulerTest, RepeatingFiresEveryInterval) {
    std::vector<int> halfSeconds, everyFrame;
    node_->schedule("half", 0.5f, [&](float) { halfSeconds.push_back(frameNow()); });
    node_->scheduleUpdate("each", [&](float dt) {
        everyFrame.push_back(frameNow());
        EXPECT_FLOAT_EQ(dt, eng::Director::kFrameStep);
    });
    frames(95);
    EXPECT_EQ(halfSeconds, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(everyFrame.size(), 95u);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesTheCallback) {
    int a = 0, b = 0;
    node_->schedule("tick", 0.0f, [&](float) { ++a; });
    node_->schedule("tick", 0.0f, [&](float) { ++b; });
    frames(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
}

TEST_F(SchedulerTest, UnscheduleFromInsideTheCallback) {
    int calls = 0;
    node_->scheduleUpdate("self", [&](float) {
        // This takes away the callback that is running; the node's walk over its callbacks must
        // survive that and still reach the other one.
        if (++calls == 2) node_->unschedule("self");
    });
    int other = 0;
    node_->scheduleUpdate("other", [&](float) { ++other; });
    frames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(other, 5) << "the other callback of the node runs on";
    EXPECT_FALSE(node_->isScheduled("self"));
    EXPECT_TRUE(node_->isScheduled("other"));
}

TEST_F(SchedulerTest, CallbacksDieWithTheirRemovedNode) {
    Node* doomed = node_->addChild(std::make_unique<CountedNode>(&destroyed_));
    int calls = 0;
    doomed->scheduleUpdate("tick", [&](float) { ++calls; });
    // Due 60 frames on, well inside the 120 stepped at the end, so it would be counted if it
    // outlived its node.
    doomed->scheduleOnce("later", 1.0f, [&] { ++calls; });
    frames(2);
    EXPECT_EQ(calls, 2);
    // node_ runs its timers before stepping its children, so doomed is gone before its turn; the
    // pointer must not be used after this frame.
    node_->scheduleOnce("remove", 0.0f, [&] { doomed->removeFromParent(); });
    frames(1);
    EXPECT_EQ(calls, 2) << "removed by its parent earlier in the same frame: not stepped";
    EXPECT_EQ(destroyed_, 1) << "freed at the end of that frame";
    frames(120);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, NodeMayRemoveItselfFromItsOwnCallback) {
    Node* doomed = node_->addChild(std::make_unique<CountedNode>(&destroyed_));
    int calls = 0;
    doomed->scheduleUpdate("tick", [&](float) {
        ++calls;
        doomed->removeFromParent();
        doomed->stopAllActions();  // still alive inside its own callback
    });
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(destroyed_, 1);
}

namespace {

class OrderNode : public Node {
  public:
    explicit OrderNode(std::vector<std::string>* journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}

  protected:
    void updateSelf(float) override { journal_->push_back(tag_ + ".self"); }

  private:
    std::vector<std::string>* journal_;
    std::string tag_;
};

}  // namespace

TEST_F(SchedulerTest, FrameStepOrderIsSelfActionsTimersThenChildren) {
    std::vector<std::string> journal;
    auto parent = std::make_unique<OrderNode>(&journal, "p");
    Node* p = parent.get();
    node_->addChild(std::move(parent));
    auto upper = std::make_unique<OrderNode>(&journal, "upper");
    auto lower = std::make_unique<OrderNode>(&journal, "lower");
    // Added first but with the higher number, 2 against -1: the journal has lower first, so the
    // number decides and not the order of adding.
    Node* u = p->addChild(std::move(upper), 2);
    Node* l = p->addChild(std::move(lower), -1);
    p->scheduleUpdate("t", [&](float) { journal.push_back("p.timer"); });
    p->runAction(eng::callFunction([&] { journal.push_back("p.action"); }));
    u->scheduleUpdate("t", [&](float) { journal.push_back("upper.timer"); });
    l->scheduleUpdate("t", [&](float) { journal.push_back("lower.timer"); });
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.self", "p.action", "p.timer", "lower.self",
                                                 "lower.timer", "upper.self", "upper.timer"}));
}

TEST_F(SchedulerTest, CallbackScheduledOnAChildDuringAFrameStartsCountingNextFrame) {
    Node* child = node_->addChild(std::make_unique<Node>());
    std::vector<int> firedAt;
    node_->scheduleOnce("arm", 0.0f, [&] {
        // Set in frame 1 before the child's own turn; that frame's step does not count, so 2 s end
        // at 1 + 120 = 121, not 120.
        child->scheduleOnce("go", 2.0f, [&] { firedAt.push_back(frameNow()); });
    });
    frames(200);
    EXPECT_EQ(firedAt, std::vector<int>{121}) << "armed in frame 1, 120 frames later";
}
