// The platform side's rescale requests and the scene-change rules that carry the ratio.
#include <cmath>

#include "ShellTest.h"
#include "engine/Director.h"
#include "platform/NativeMethods.h"
#include "platform/ProcessGlobals.h"

namespace shell_test {
namespace {

using ScalingTest = ShellTest;

// The vertical scale a request for n percent gives (as the game computes it, in float).
float scaleFor(int n) {
    const float r = static_cast<float>(n - 1) / 100.0f;
    return static_cast<float>(static_cast<double>(r) + 0.01);
}

float sceneScaleY() {
    return eng::Director::instance().runningScene()->scaleY();
}

// Where a point of the running scene shows on the window.
eng::Vec2 onWindow(eng::Vec2 scenePoint) {
    return eng::Director::instance().runningScene()->convertToWorldSpace(scenePoint);
}

// A press and release on the window point of a node's anchor in the running scene (shrunk or
// not), with no frame between them, so a running scale animation cannot move the node away.
std::string tapOnWindow(const std::string& name) {
    eng::Layer* layer = eng::Director::instance().runningScene()->mainLayer();
    eng::Node* n = layer->childByName(name);
    EXPECT_NE(n, nullptr) << name;
    if (!n) return "";
    eng::Vec2 p = layer->convertToWorldSpace(n->position());
    const std::string at = std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    return "touch began " + at + "touch ended " + at;
}

TEST_F(ScalingTest, RequestsThatShrinkTheViewAnimateInHalfASecondAboutTheTopEdge) {
    struct Case {
        const char* text;
        int n;
    };
    const Case cases[] = {{"90", 90}, {" +95 percent", 95}, {"1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        relaunch(freshFolder(std::string("_") + std::to_string(c.n)));
        const float f = scaleFor(c.n);
        ASSERT_TRUE(callNativeMethod("ScaleMyView", c.text));

        json s = state();
        EXPECT_EQ(s["globals"]["ScalePixels"], c.n - 1.0);
        EXPECT_EQ(s["scene_actions"], 1);
        EXPECT_EQ(s["settings"]["Scale_Ratio"], static_cast<double>(f));
        EXPECT_EQ(s["settings_writes"], 3);
        EXPECT_EQ(countLog(s, std::to_string(c.n) + " View Scale"), 1);
        EXPECT_EQ(countLog(s, "Scale : " + std::to_string(f)), 2);  // computed, then read back

        run("frames 29\n");
        EXPECT_GT(sceneScaleY(), f);
        run("frames 1\n");
        EXPECT_FLOAT_EQ(sceneScaleY(), f);
        EXPECT_EQ(state()["scene_actions"], 0);
        EXPECT_FLOAT_EQ(state()["scene_scale"][0].get<float>(), 1.0f);
        // The top edge stays, the bottom strip is freed for the banner.
        EXPECT_NEAR(onWindow({512, 768}).y, 768.0f, 1e-3);
        EXPECT_NEAR(onWindow({512, 0}).y, 768.0f * (1.0f - f), 1e-3);
        // Once there, the same request again changes nothing.
        const int writes = state()["settings_writes"];
        ASSERT_TRUE(callNativeMethod("ScaleMyView", c.text));
        EXPECT_EQ(state()["scene_actions"], 0);
        EXPECT_EQ(state()["settings_writes"], writes);

        // The next scene starts shrunk at once.
        run(tapOnWindow("Play_Sprite") + "frames 1\n");
        s = state();
        EXPECT_EQ(s["scene"], "HelloWorld");
        EXPECT_FLOAT_EQ(s["scene_scale"][1].get<float>(), f);
        EXPECT_EQ(s["scene_anchor"], json::array({0.5, 1.0}));
        EXPECT_EQ(s["scene_actions"], 0);
    }
}

TEST_F(ScalingTest, RefusedRequestsChangeNothing) {
    const char* texts[] = {"", "abc", "0", "101", "-5", "99999999999999999999"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("text \"") + text + "\"");
        ASSERT_TRUE(callNativeMethod("ScaleMyView", text));
        json s = state();
        EXPECT_EQ(s["globals"]["ScalePixels"], 100.0);
        EXPECT_EQ(s["scene_actions"], 0);
        EXPECT_EQ(s["scene_scale"], json::array({1.0, 1.0}));
        EXPECT_EQ(s["settings_writes"], 2);
        EXPECT_EQ(s["settings"]["Scale_Ratio"], 1.0);
        EXPECT_NE(findLog(s, std::string("ScaleMyView refused: \"") + text + "\""), -1);
        EXPECT_EQ(findLog(s, "Scale :"), -1);
    }
    const json s = state();
    for (const json& line : s["log"])
        EXPECT_EQ(line["text"].get<std::string>().find("View Scale"), std::string::npos) << line;
}

TEST_F(ScalingTest, FullHeightAtFullHeightNeitherAnimatesNorWrites) {
    ASSERT_TRUE(callNativeMethod("ScaleMyView", "100"));
    json s = state();
    EXPECT_EQ(s["globals"]["ScalePixels"], 99.0);
    EXPECT_EQ(s["scene_actions"], 0);
    EXPECT_EQ(s["settings_writes"], 2);
    EXPECT_EQ(countLog(s, "Scale : 1.000000"), 1);
    EXPECT_EQ(countLog(s, "100 View Scale"), 1);
}

TEST_F(ScalingTest, BannerAtTheTopShrinksAboutTheBottomEdgeUntilTheNextScene) {
    eng::Director::instance().settings().setBool("Ad_Gravity_Bottom", false);
    ASSERT_TRUE(callNativeMethod("ScaleMyView", "90"));
    json s = state();
    EXPECT_EQ(countLog(s, "Scale :e 89.000000"), 1);
    EXPECT_EQ(s["scene_anchor"], json::array({0.5, 0.0}));
    run("frames 30\n");
    EXPECT_FLOAT_EQ(sceneScaleY(), scaleFor(90));
    EXPECT_NEAR(onWindow({512, 0}).y, 0.0f, 1e-3);

    // Every new scene is anchored at its top again.
    run(tapOnWindow("Play_Sprite") + "frames 1\n");
    s = state();
    EXPECT_EQ(s["scene"], "HelloWorld");
    EXPECT_EQ(s["scene_anchor"], json::array({0.5, 1.0}));
    EXPECT_FLOAT_EQ(sceneScaleY(), scaleFor(90));
}

TEST_F(ScalingTest, ASceneChangeStopsTheRunningAnimation) {
    ASSERT_TRUE(callNativeMethod("ScaleMyView", "80"));
    run("frames 10\n");
    eng::Scene* splash = eng::Director::instance().runningScene();
    ASSERT_GT(splash->scaleY(), scaleFor(80));
    run(tapOnWindow("Play_Sprite") + "frames 1\n");
    json s = state();
    EXPECT_EQ(s["scene"], "HelloWorld");
    EXPECT_FLOAT_EQ(s["scene_scale"][1].get<float>(), scaleFor(80));
    EXPECT_EQ(s["scene_actions"], 0);
}

}  // namespace
}  // namespace shell_test
