#pragma once
// The web page's package comes in two downloads: the first (the splash and home) before the
// game starts, the rest streamed in behind them (web/package-stream.js). These tell how far the
// rest has come; outside a browser the whole package is always there.
#include <string>
#include <vector>

namespace eng {

class Renderer;

namespace package {

// Every file of the rest is in the page's file system.
bool restArrived();
// Each of the package files (a sound by its stem, as the sound player finds it) is in the page's
// file system; none named asks for the whole rest.
bool filesArrived(const std::vector<std::string>& names);
// A file of the package that is still on its way: the rest is streaming and it is not in yet.
bool fileComing(const std::string& name);
// The share of the rest's bytes that has arrived, 0..1.
float restProgress();
// A bar over the frame that fills with the fraction: the scene the child asked for is coming.
void drawProgress(Renderer& renderer, float fraction);

// Over every frame of a window: while a scene waits for the rest, the bar of its progress; the
// console is told when a wait begins and ends.
class WaitBar {
  public:
    void draw(Renderer& renderer, bool sceneWaiting);

  private:
    bool shown_ = false;
};

}  // namespace package
}  // namespace eng
