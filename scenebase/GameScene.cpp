/*
 * Sets up what scenes have in common and turns touches into points: the constructor registers the
 * size and factors, and init() restores the registered members before it measures the window.
 */
#include "scenebase/GameScene.h"

#include "engine/Director.h"
#include "platform/GoogleAnalytics.h"

GameLayer::GameLayer(std::string className, ScreenReport report, SceneChanger& scenes)
    : className_(std::move(className)), report_(report), scenes_(scenes) {
    State.add("Win_Size", Win_Size);
    State.add("Scale_X", Scale_X);
    State.add("Scale_Y", Scale_Y);
}

bool GameLayer::init() {
    // Must precede the measuring below, or the start values would overwrite the fresh size and
    // factors.
    State.resetToStart();
    if (!eng::Layer::init()) return false;
    if (report_ == ScreenReport::Sent) GoogleAnalytics::sendScreen("Fangcoif_" + className());
    Win_Size = eng::Director::instance().winSize();
    // The factor is 1/1024, so a 2048 x 1536 window gives 2 both ways.
    Scale_X = Win_Size.width * 0.0009765625f;
    Scale_Y = Win_Size.height / 768.0f;
    return true;
}

eng::Vec2 GameLayer::windowPoint(const eng::TouchSet& touches) {
    return eng::Director::instance().convertToGL(touches.front().locationInView);
}

eng::Vec2 GameLayer::touchPoint(const eng::TouchSet& touches) const {
    return convertToNodeSpace(windowPoint(touches));
}
