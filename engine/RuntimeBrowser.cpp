// The window loop of the web build: the same fixed 1/60 s steps as the desktop's, driven by
// the browser's frame callback instead of a loop of its own. The page's own events (its Back,
// its hiding and showing) reach the game through SDL's event queue.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Browser.h"
#include "BrowserCanvas.h"
#include "Director.h"
#include "FileUtils.h"
#include "Log.h"
#include "MessageOverlay.h"
#include "PackageStream.h"
#include "Renderer.h"
#include "RendererReset.h"
#include "Runtime.h"
#include "SoundPlayer.h"
#include "TextureCache.h"
#include "WindowInput.h"

namespace eng {

namespace {

// At most this many frame steps per browser frame, so a hidden tab coming back does not
// replay the time it was away.
constexpr int kMaxStepsPerFrame = 4;

// The codes of the SDL_USEREVENT the page pushes (fangcoif_back_key, fangcoif_page_hidden).
enum PageEventCode : Sint32 { kPageBackKey = 1, kPageHidden = 2, kPageShown = 3 };

// The launch runs over the first frames, one part a frame, so that no task of the page's start
// holds a phone long: the sound device opens, the package's first picture (the splash's) is
// decoded, then the game's first scene is built, then play.
enum class LaunchStep { Sound, FirstPicture, Game, Done };

struct BrowserPlay {
    ~BrowserPlay() { SDL_SetEventFilter(nullptr, nullptr); }
    std::unique_ptr<WindowInput> input;
    SDL_Window* window = nullptr;
    double frequency = 1.0;
    Uint64 last = 0;
    double pending = 0.0;
    bool firstFrameShown = false;
    package::WaitBar waitBar;
    Application* app = nullptr;
    LaunchStep launch = LaunchStep::Sound;
};

void deliverAppEvent(BrowserPlay& play, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    play.input->handle(e);
    const SoundPlayer& sound = Director::instance().soundPlayer();
    logTag("page", "%s: the game is in the %s (music volume %g, effects volume %g)",
           type == SDL_APP_DIDENTERBACKGROUND ? "hidden" : "shown",
           play.input->inBackground() ? "background" : "foreground",
           double(sound.backgroundMusicVolume()), double(sound.effectsVolume()));
}

// The page's events are handled as they are pushed, inside the page's own handler: a back
// key that leaves the page is known before its popstate handler returns, and a hidden page
// is silent before the browser stops its frames (a hidden page gets none, so the frame loop
// would hear of it only on its return).
int handlePageEvent(void* data, SDL_Event* e) {
    if (e->type != SDL_USEREVENT) return 1;
    BrowserPlay& play = *static_cast<BrowserPlay*>(data);
    switch (e->user.code) {
        case kPageBackKey: {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.state = SDL_PRESSED;
            key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
            key.key.keysym.sym = SDLK_AC_BACK;
            play.input->handle(key);
            break;
        }
        case kPageHidden:
            deliverAppEvent(play, SDL_APP_DIDENTERBACKGROUND);
            break;
        case kPageShown:
            deliverAppEvent(play, SDL_APP_DIDENTERFOREGROUND);
            break;
        default:
            return 1;
    }
    return 0;
}

void pushPageEvent(PageEventCode code) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = code;
    // Before the game runs nothing takes the event; the page is asked again at the launch.
    SDL_PushEvent(&e);
}

// While the canvas has no WebGL context the game holds still: no steps, no drawing, no touches
// (a child would be playing blind). When it comes back, the renderer is made again and the
// next frame draws whole.
bool holdWhileContextLost(BrowserPlay& play) {
    const browser::CanvasContext context = browser::canvasContext();
    if (context == browser::CanvasContext::Restored) {
        if (!remakeWindowRenderer(play.window)) browser::tellPageStopped();
        return false;
    }
    if (context == browser::CanvasContext::Kept) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                             e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERDOWN ||
                             e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
        if (!pointer) play.input->handle(e);
    }
    play.last = SDL_GetPerformanceCounter();
    play.pending = 0.0;
    return true;
}

bool playFrame(BrowserPlay& play) {
    Director& director = Director::instance();
    if (holdWhileContextLost(play)) return play.input->running();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!handleRenderReset(e, play.window)) play.input->handle(e);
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
            char line[64];
            std::snprintf(line, sizeof line, "fangcoif: first frame at %.0f ms",
                          browser::pageMilliseconds());
            browser::tellConsole(line);
            browser::tellPageGameShown();
        }
    }
    return true;
}

// The page links the mixer in: its device opens before the launch (the browser holds the sound
// until the first touch).
void openSound() {
    if (auto sound = makeMixerSoundBackend()) {
        Director::instance().soundPlayer().setBackend(std::move(sound));
    } else {
        browser::tellPageNoSound();
    }
}

// Into the texture cache, where the first scene finds it.
void decodeFirstPicture() {
    Director& director = Director::instance();
    const auto& pictures = director.fileUtils().manifestPictures();
    if (!pictures.empty()) director.textureCache().addImage(pictures.front());
}

void launchGame(BrowserPlay& play) {
    browser::watchCanvasContext();
    SDL_SetEventFilter(handlePageEvent, &play);
    play.app->applicationDidFinishLaunching();
    // A page opened in a background tab starts in the background.
    if (browser::pageHidden()) deliverAppEvent(play, SDL_APP_DIDENTERBACKGROUND);
    play.frequency = double(SDL_GetPerformanceFrequency());
    play.last = SDL_GetPerformanceCounter();
}

// One part of the launch in this frame; false once the launch is over.
bool launchStep(BrowserPlay& play) {
    switch (play.launch) {
        case LaunchStep::Sound:
            openSound();
            play.launch = LaunchStep::FirstPicture;
            return true;
        case LaunchStep::FirstPicture:
            decodeFirstPicture();
            play.launch = LaunchStep::Game;
            return true;
        case LaunchStep::Game:
            launchGame(play);
            play.launch = LaunchStep::Done;
            return true;
        case LaunchStep::Done:
            break;
    }
    return false;
}

}  // namespace

bool Runtime::runInBrowser(Application& app) {
    if (!window_) {
        std::fprintf(stderr, "fangcoif: no canvas to play in\n");
        return false;
    }
    // The scenes past the splash and home wait for their own files of the package, and a
    // picture whose file is still on its way shows once it is in.
    Director::instance().setPackageGate(package::filesArrived);
    Director::instance().textureCache().setFileComing(package::fileComing);
    auto play = std::make_shared<BrowserPlay>();
    play->input = std::make_unique<WindowInput>(app, observer_, static_cast<SDL_Window*>(window_));
    play->window = static_cast<SDL_Window*>(window_);
    play->app = &app;
    return browser::runFrames([play] { return launchStep(*play) || playFrame(*play); });
}

}  // namespace eng

// The page's back navigation (and its back button) arrive as the back key of the window.
extern "C" EMSCRIPTEN_KEEPALIVE void fangcoif_back_key() {
    eng::pushPageEvent(eng::kPageBackKey);
}

// The page is hidden (another tab, a minimised window, a frozen or cached page) or shown
// again: the app's background and foreground.
extern "C" EMSCRIPTEN_KEEPALIVE void fangcoif_page_hidden(int hidden) {
    eng::pushPageEvent(hidden ? eng::kPageHidden : eng::kPageShown);
}

#endif
