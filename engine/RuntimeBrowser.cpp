// The window loop of the web build: the same fixed 1/60 s steps as the desktop's, driven by
// the browser's frame callback instead of a loop of its own.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Browser.h"
#include "Director.h"
#include "MessageOverlay.h"
#include "PackageStream.h"
#include "Renderer.h"
#include "Runtime.h"
#include "SoundPlayer.h"
#include "WindowInput.h"

namespace eng {

namespace {

// At most this many frame steps per browser frame, so a hidden tab coming back does not
// replay the time it was away.
constexpr int kMaxStepsPerFrame = 4;

struct BrowserPlay {
    std::unique_ptr<WindowInput> input;
    double frequency = 1.0;
    Uint64 last = 0;
    double pending = 0.0;
    bool firstFrameShown = false;
    package::WaitBar waitBar;
};

bool playFrame(BrowserPlay& play) {
    Director& director = Director::instance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) play.input->handle(e);
    if (!play.input->running()) return false;

    const Uint64 now = SDL_GetPerformanceCounter();
    play.pending += double(now - play.last) / play.frequency;
    play.last = now;
    const double step = Director::kFrameStep;
    int steps = 0;
    while (play.pending >= step && steps < kMaxStepsPerFrame) {
        director.tick();
        play.pending -= step;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) play.pending = std::min(play.pending, step);

    if (Renderer* renderer = director.renderer()) {
        if (!director.drawScene()) renderer->beginFrame({0, 0, 0, 255});
        play.waitBar.draw(*renderer, director.sceneWaiting());
        drawMessageOverlay(*play.input, *renderer);
        renderer->endFrame();
        if (!play.firstFrameShown) {
            play.firstFrameShown = true;
            std::fprintf(stderr, "fangcoif: first frame at %.0f ms\n", browser::pageMilliseconds());
        }
    }
    return true;
}

}  // namespace

bool Runtime::runInBrowser(Application& app) {
    if (!window_) {
        std::fprintf(stderr, "fangcoif: no canvas to play in\n");
        return false;
    }
    // The page links the mixer in: its device opens before the launch (the browser holds the
    // sound until the first touch).
    if (auto sound = makeMixerSoundBackend())
        Director::instance().soundPlayer().setBackend(std::move(sound));
    // The scenes past the splash and home wait for the rest of the package.
    Director::instance().setPackageGate(package::restArrived);
    auto play = std::make_shared<BrowserPlay>();
    play->input = std::make_unique<WindowInput>(app, observer_, static_cast<SDL_Window*>(window_));
    app.applicationDidFinishLaunching();
    play->frequency = double(SDL_GetPerformanceFrequency());
    play->last = SDL_GetPerformanceCounter();
    return browser::runFrames([play] { return playFrame(*play); });
}

}  // namespace eng

// The page's back navigation (and its back button) arrive as the back key of the window.
extern "C" EMSCRIPTEN_KEEPALIVE void fangcoif_back_key() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}

#endif
