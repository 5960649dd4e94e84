// A scene whose files have not arrived yet (the web page streams the package) is built only once
// they are there: until then the running scene plays on, without input, and a later scene
// change still wins. Without a gate (every native run) the scene is built at once, as before.
#include "EngineTest.h"

using eng::Director;
using eng::Scene;
using enginetest::EngineTest;
using enginetest::RecordingLayer;

namespace {

class NamedScene : public Scene {
  public:
    explicit NamedScene(std::string name) { setName(std::move(name)); }
};

class SceneWaitTest : public EngineTest {
  protected:
    // A build that notes when it runs.
    Director::SceneBuild build(const std::string& name) {
        return [this, name] {
            built_.push_back(name);
            return std::make_unique<NamedScene>(name);
        };
    }
    void closeGate() {
        Director::instance().setPackageGate([this] { return open_; });
    }
    eng::TouchSet touch(int id) {
        eng::Touch t;
        t.id = id;
        t.locationInView = {100, 100};
        return {t};
    }
    bool open_ = false;
    std::vector<std::string> built_;
};

}  // namespace

TEST_F(SceneWaitTest, WithoutAGateTheSceneIsBuiltInTheCallAndRunsNextFrame) {
    Director& d = Director::instance();
    d.runWithScene(std::make_unique<NamedScene>("home"));
    d.replaceSceneWhenReady(build("select"));
    EXPECT_EQ(built_, std::vector<std::string>{"select"});
    EXPECT_FALSE(d.sceneWaiting());
    EXPECT_TRUE(d.hasPendingScene());
    frames(1);
    EXPECT_EQ(d.runningScene()->name(), "select");
}

TEST_F(SceneWaitTest, AClosedGateHoldsTheBuildAndTheInputUntilItOpens) {
    Director& d = Director::instance();
    RecordingLayer* home = startScene();
    home->setKeypadEnabled(true);
    closeGate();
    d.replaceSceneWhenReady(build("select"));
    frames(30);
    EXPECT_TRUE(built_.empty());
    EXPECT_TRUE(d.sceneWaiting());
    EXPECT_FALSE(d.hasPendingScene());
    EXPECT_EQ(d.runningScene()->mainLayer(), home);
    // The running scene takes no input while the next one waits.
    d.dispatchTouches(eng::TouchPhase::Began, touch(1));
    d.dispatchTouches(eng::TouchPhase::Ended, touch(1));
    d.dispatchBackKey();
    EXPECT_TRUE(home->calls.empty());
    EXPECT_EQ(home->backKeys, 0);

    open_ = true;
    frames(1);
    EXPECT_EQ(built_, std::vector<std::string>{"select"});
    EXPECT_FALSE(d.sceneWaiting());
    EXPECT_EQ(d.runningScene()->name(), "select");
}

TEST_F(SceneWaitTest, TheLaterRequestWins) {
    Director& d = Director::instance();
    d.runWithScene(std::make_unique<NamedScene>("home"));
    closeGate();
    // A waiting build gives way to a scene replaced afterwards (built already)...
    d.replaceSceneWhenReady(build("select"));
    d.replaceScene(std::make_unique<NamedScene>("splash"));
    EXPECT_FALSE(d.sceneWaiting());
    frames(1);
    EXPECT_EQ(d.runningScene()->name(), "splash");
    // ...and a pending scene to a build asked for afterwards.
    d.replaceScene(std::make_unique<NamedScene>("home"));
    d.replaceSceneWhenReady(build("bath"));
    EXPECT_FALSE(d.hasPendingScene());
    frames(2);
    EXPECT_EQ(d.runningScene()->name(), "splash");
    open_ = true;
    frames(1);
    EXPECT_EQ(d.runningScene()->name(), "bath");
    EXPECT_EQ(built_, std::vector<std::string>{"bath"});
}

TEST_F(SceneWaitTest, ResetDropsTheGateAndTheWaitingBuild) {
    Director& d = Director::instance();
    d.runWithScene(std::make_unique<NamedScene>("home"));
    closeGate();
    d.replaceSceneWhenReady(build("select"));
    d.reset();
    EXPECT_FALSE(d.sceneWaiting());
    d.runWithScene(std::make_unique<NamedScene>("home"));
    d.replaceSceneWhenReady(build("bath"));
    EXPECT_EQ(built_, std::vector<std::string>{"bath"});
}
