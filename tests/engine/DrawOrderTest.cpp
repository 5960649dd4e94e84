// Drawing order and opacity of a visit, with a headless renderer.
#include "EngineTest.h"
#include "engine/Runtime.h"
#include "tests/support/TestRuntimeOptions.h"

using enginetest::EngineTest;

namespace {

struct Drawn {
    std::string name;
    float opacity;
};

// Writes down its name and the opacity it is given and draws nothing, so the journal shows the
// order of the visit. The journal is borrowed and must outlive the node.
class RecordingNode : public eng::Node {
  public:
    RecordingNode(std::string name, std::vector<Drawn>* journal) : journal_(journal) {
        setName(std::move(name));
    }

  protected:
    void draw(eng::Renderer&, const eng::Affine&, float opacity) override {
        journal_->push_back({name(), opacity});
    }

  private:
    std::vector<Drawn>* journal_;
};

}  // namespace

class DrawOrderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::RuntimeOptions options = testRuntimeOptions();
        options.headless = true;
        options.resourcesDir = pictureDir();
        options.writableDir = enginetest::scratchDir("draw-writable");
        runtime_ = std::make_unique<eng::Runtime>(options);
        // Skipping in SetUp also keeps the test body from running.
        if (!runtime_->start()) GTEST_SKIP() << "no headless renderer on this machine";
    }
    void TearDown() override {
        // The base class tears down first, while the runtime still exists.
        EngineTest::TearDown();
        runtime_.reset();
    }
    eng::Node* add(eng::Node* parent, const std::string& name, int z) {
        return parent->addChild(std::make_unique<RecordingNode>(name, &journal_), z);
    }
    std::unique_ptr<eng::Runtime> runtime_;
    std::vector<Drawn> journal_;
};

// Children of b follow the same rule one level down: b1 at -5 comes before b, b2 at 2 after it. A
// hidden node takes its whole subtree with it. The root is a plain scene and leaves no entry.
TEST_F(DrawOrderTest, ChildrenBelowZeroFirstThenSelfThenTheRest) {
    auto scene = std::make_unique<eng::Scene>();
    eng::Node* root = scene.get();
    add(root, "a", 0);
    eng::Node* b = add(root, "b", -1);
    add(root, "c", 1);
    add(b, "b2", 2);
    add(b, "b1", -5);
    eng::Node* hidden = add(root, "hidden", 0);
    add(hidden, "under_hidden", 0);
    hidden->setVisible(false);
    eng::Director::instance().runWithScene(std::move(scene));

    ASSERT_TRUE(eng::Director::instance().drawScene());
    std::string order;
    for (const Drawn& d : journal_) order += d.name + " ";
    EXPECT_EQ(order, "b1 b b2 a c ");
}

// 51 / 255 is 0.2 and 128 / 255 about 0.502, so the child must be drawn at about 0.1004.
TEST_F(DrawOrderTest, OpacityMultipliesDownTheTree) {
    auto scene = std::make_unique<eng::Scene>();
    eng::Node* parent = add(scene.get(), "parent", 0);
    eng::Node* child = add(parent, "child", 0);
    parent->setOpacity(51);  // 0.2
    child->setOpacity(128);
    eng::Director::instance().runWithScene(std::move(scene));
    ASSERT_TRUE(eng::Director::instance().drawScene());
    // Checked with ASSERT because the lines below index both entries.
    ASSERT_EQ(journal_.size(), 2u);
    EXPECT_NEAR(journal_[0].opacity, 0.2f, 1e-4);
    EXPECT_NEAR(journal_[1].opacity, 0.2f * 128.0f / 255.0f, 1e-4);
}
