// Scene replacement at the frame boundary and the scene-change hook.
#include "EngineTest.h"

using eng::Director;
using eng::Scene;
using enginetest::EngineTest;

namespace {

// Checks when the director swaps, drops and steps scenes, mainly through a journal of strings. The
// fixture owns the journal: its hook adds "hook old > new" at a scene change, and each scene adds
// "drop name" as it is destroyed. Tests hand scenes to the director, advance it with frames(n) and
// compare the entries in order. Scenes hold a bare pointer to the journal, so it must outlive
// them.
class NamedScene : public Scene {
  public:
    NamedScene(std::string name, std::vector<std::string>* journal) : journal_(journal) {
        setName(std::move(name));
    }
    // The base parts are destroyed only after this body, so name() can still be read here.
    ~NamedScene() override { journal_->push_back("drop " + name()); }

  private:
    std::vector<std::string>* journal_;
};

}  // namespace

class SceneChangeTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The first scene has no predecessor, so out may be null and is written as "-"; in is read
        // unchecked. The lambda holds the fixture's this and must not be called once the fixture
        // is gone.
        Director::instance().setSceneChangeHook([this](Scene* out, Scene* in) {
            journal_.push_back("hook " + (out ? out->name() : std::string("-")) + " > " +
                               in->name());
        });
    }
    void TearDown() override {
        EngineTest::TearDown();  // drops the scenes while the journal still exists
    }
    std::unique_ptr<Scene> scene(const std::string& name) {
        return std::make_unique<NamedScene>(name, &journal_);
    }
    // Destroyed before the EngineTest base, so scenes that lived until the base destructor would
    // write to a dead vector.
    std::vector<std::string> journal_;
};

TEST_F(SceneChangeTest, FirstSceneRunsAtOnceWithTheHook) {
    // No frame is run in this test: the scene is running and the hook called by the time this
    // returns.
    Director::instance().runWithScene(scene("splash"));
    ASSERT_NE(Director::instance().runningScene(), nullptr);
    EXPECT_EQ(Director::instance().runningScene()->name(), "splash");
    EXPECT_EQ(journal_, (std::vector<std::string>{"hook - > splash"}));
}

TEST_F(SceneChangeTest, ReplacementWaitsForTheNextFrame) {
    Director& d = Director::instance();
    d.runWithScene(scene("home"));
    d.replaceScene(scene("select"));
    EXPECT_EQ(d.runningScene()->name(), "home");
    EXPECT_TRUE(d.hasPendingScene());
    frames(1);
    EXPECT_EQ(d.runningScene()->name(), "select");
    EXPECT_FALSE(d.hasPendingScene());
    // The hook sees the outgoing scene before it is dropped.
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"hook - > home", "hook home > select", "drop home"}));
}

TEST_F(SceneChangeTest, LaterReplacementBeforeAFrameWins) {
    Director& d = Director::instance();
    d.runWithScene(scene("home"));
    d.replaceScene(scene("bath"));
    d.replaceScene(scene("salon"));
    // No frame has run yet, so "bath" was destroyed inside the second replaceScene call.
    EXPECT_EQ(journal_.back(), "drop bath") << "the overtaken scene never runs";
    frames(1);
    EXPECT_EQ(d.runningScene()->name(), "salon");
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "hook home > salon"), 1);
    // Matches "bath" as the incoming scene whatever the outgoing one was.
    EXPECT_EQ(std::count_if(journal_.begin(), journal_.end(),
                            [](const std::string& s) { return s.find("> bath") != s.npos; }),
              0);
}

TEST_F(SceneChangeTest, ReplacementFromInsideTheOldScenesStepIsSafe) {
    Director& d = Director::instance();
    d.runWithScene(scene("home"));
    Scene* home = d.runningScene();
    int ticks = 0;
    home->scheduleUpdate("change", [&](float) {
        ++ticks;
        d.replaceScene(scene("next"));
    });
    // Frame one steps "home", which makes ticks 1 and leaves "next" pending. Frame two swaps
    // before stepping, so ticks stays 1 and the home pointer must not be followed afterwards.
    frames(1);
    EXPECT_EQ(d.runningScene(), home) << "still the old scene until the next frame";
    frames(1);
    EXPECT_EQ(d.runningScene()->name(), "next");
    EXPECT_EQ(ticks, 1) << "the old scene is not stepped once replaced";
}

TEST_F(SceneChangeTest, FrameCounterRunsWhilePausedButNothingSteps) {
    Director& d = Director::instance();
    d.runWithScene(scene("home"));
    int steps = 0;
    d.runningScene()->scheduleUpdate("count", [&](float) { ++steps; });
    frames(3);
    d.pause();
    frames(5);
    // 3 running frames and 5 paused ones make 8. The paused ones are not made up later: one frame
    // after resume() gives 4 steps.
    EXPECT_EQ(d.frames(), 8u);
    EXPECT_EQ(steps, 3);
    d.resume();
    frames(1);
    EXPECT_EQ(steps, 4);
}

TEST_F(SceneChangeTest, ResetDropsScenesWithoutTheHookAndClearsServices) {
    Director& d = Director::instance();
    d.runWithScene(scene("home"));
    d.replaceScene(scene("pending"));
    d.settings().setInt("k", 1);
    d.soundPlayer().playEffect("x.wav");
    eng::log("a line");
    d.showMessageBox("Title", "Text");
    d.setViewSize({10, 10});
    // Makes "pending" the running scene, so it is the one reset() has to drop.
    frames(2);
    // Forgets the entries of the swap, so that a hook call made by reset() would show up beside
    // "drop pending".
    journal_.clear();
    d.reset();
    EXPECT_EQ(d.runningScene(), nullptr);
    EXPECT_FALSE(d.hasPendingScene());
    EXPECT_EQ(journal_, (std::vector<std::string>{"drop pending"}));
    EXPECT_EQ(d.frames(), 0u);
    EXPECT_TRUE(d.settings().values().empty());
    EXPECT_TRUE(d.soundPlayer().events().empty());
    EXPECT_TRUE(d.debugLog().lines().empty());
    EXPECT_TRUE(d.messageBoxes().empty());
    EXPECT_EQ(d.viewSize(), eng::Size(1024, 768)) << "the view is the design space again";
    EXPECT_EQ(d.winSize(), eng::Size(1024, 768));
}

TEST_F(SceneChangeTest, MessageBoxesAreRecordedAndPrinted) {
    testing::internal::CaptureStderr();
    Director::instance().showMessageBox("Share", "Saved");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[MessageBox] Share: Saved\n");
    // Stops the test on a wrong count, as the next line indexes the first entry.
    ASSERT_EQ(Director::instance().messageBoxes().size(), 1u);
    EXPECT_EQ(Director::instance().messageBoxes()[0].text, "Saved");
}
