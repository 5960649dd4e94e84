#pragma once
// Shared set-up of the engine tests: a fresh director, a folder of small test pictures as the
// package, scratch folders, frame stepping and a layer that records the touches it gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Layer.h"

namespace eng {
// Failure messages show points and sizes as numbers.
inline void PrintTo(const Vec2& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
}  // namespace eng

namespace enginetest {

// Pictures of the test package: name, width, height.
struct Picture {
    const char* name;
    int width, height;
};
inline const std::vector<Picture>& pictures() {
    static const std::vector<Picture> list = {
        {"button.png", 100, 60}, {"button_pressed.png", 100, 60}, {"wide.png", 200, 50},
        {"frame_a.png", 40, 30}, {"frame_b.png", 64, 48},         {"dot.png", 8, 8},
    };
    return list;
}

// A fresh empty folder under the build's scratch space, one per test: ctest runs the tests of
// this program side by side.
inline std::string scratchDir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "";
    const std::filesystem::path dir =
        std::filesystem::path(FANGCOIF_TEST_TMP) / "engine" / test / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The test package: a fresh folder with the pictures of pictures().
inline std::string writePictures() {
    const std::string dir = scratchDir("pictures");
    for (const Picture& p : pictures()) {
        eng::Image image(p.width, p.height);
        for (size_t i = 0; i < image.pixels().size(); ++i) image.pixels()[i] = 200;
        EXPECT_TRUE(image.savePng(dir + "/" + p.name)) << p.name;
    }
    return dir;
}

// Records every touch set the director hands over.
class RecordingLayer : public eng::Layer {
  public:
    struct Call {
        eng::TouchPhase phase;
        std::vector<int> ids;
    };
    std::vector<Call> calls;
    int backKeys = 0;

    void touchesBegan(const eng::TouchSet& t) override { record(eng::TouchPhase::Began, t); }
    void touchesMoved(const eng::TouchSet& t) override { record(eng::TouchPhase::Moved, t); }
    void touchesEnded(const eng::TouchSet& t) override { record(eng::TouchPhase::Ended, t); }
    void keyBackClicked() override { ++backKeys; }

  private:
    void record(eng::TouchPhase phase, const eng::TouchSet& t) {
        Call c{phase, {}};
        for (const eng::Touch& touch : t) c.ids.push_back(touch.id);
        calls.push_back(c);
    }
};

// Counts destructions, to see when a removed node is really freed.
class CountedNode : public eng::Node {
  public:
    explicit CountedNode(int* destroyed) : destroyed_(destroyed) {}
    ~CountedNode() override { ++*destroyed_; }

  private:
    int* destroyed_;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& d = eng::Director::instance();
        d.reset();
        // The design space a game gives the engine; a reset keeps it.
        d.setDesignSize({1024, 768});
        d.debugLog().setEcho(false);
        pictureDir_ = writePictures();
        d.fileUtils().setResourcesDir(pictureDir_);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    const std::string& pictureDir() const { return pictureDir_; }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().tick();
    }

    // A running scene holding one touch-enabled recording layer.
    RecordingLayer* startScene() {
        auto scene = std::make_unique<eng::Scene>();
        auto* layer = scene->add(std::make_unique<RecordingLayer>());
        layer->setTouchEnabled(true);
        eng::Director::instance().runWithScene(std::move(scene));
        return layer;
    }

    // A touch at a design point, as the platform would deliver it (view coordinates).
    static eng::Touch touchAt(int id, float x, float y) {
        return {id, eng::Director::instance().convertToView({x, y})};
    }

  private:
    std::string pictureDir_;
};

}  // namespace enginetest
