#include "Runtime.h"

#include <SDL.h>

#if defined(__GLIBC__)
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

#include "AtomicFile.h"
#include "CopySwap.h"
#include "Director.h"
#include "FramePacer.h"
#include "Image.h"
#include "Log.h"
#include "MessageOverlay.h"
#include "Renderer.h"
#include "RendererReset.h"
#include "SoundPlayer.h"
#include "Threads.h"
#include "WindowInput.h"
#include "WindowView.h"

namespace eng {

namespace {

// At most this many frame steps per loop, so a stall does not snowball.
constexpr int kMaxStepsPerLoop = 4;
// The time a frame may spend uploading coming pictures after its present: a quarter of a frame.
constexpr double kUploadAheadSeconds = 0.004;
// Frames a new scene runs before the program's upkeep after a scene change.
constexpr int kSettleFrames = 30;
// Frames of a new scene before decoding for the scenes after it goes on: past its first frames
// and past the upkeep, which each have more to do than most.
constexpr int kHoldDecodingFrames = 2 * kSettleFrames;

#ifdef __EMSCRIPTEN__
// The page's canvas is GL's from the start: for the renderer SDL would make its window again, in
// the same task of the page's start.
constexpr Uint32 kPageGlWindow = SDL_WINDOW_OPENGL;
#else
constexpr Uint32 kPageGlWindow = 0;
#endif

// Runs the folder set-up on a thread of its own (inline where there are no threads) and joins
// it before the runtime goes on, also on every early return.
class FolderSetUp {
  public:
    FolderSetUp() = default;
    FolderSetUp(const FolderSetUp&) = delete;
    FolderSetUp& operator=(const FolderSetUp&) = delete;
    ~FolderSetUp() { join(); }

    void start(std::function<void()> work) {
        if (kHasThreads) {
            try {
                thread_ = std::thread(work);
                return;
            } catch (const std::system_error& e) {
                warn("no thread for the folders (%s): set up in turn", e.what());
            }
        }
        work();
    }
    void join() {
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread thread_;
};

bool claimsVsync(const Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(static_cast<SDL_Renderer*>(renderer.sdlRenderer()), &info) != 0)
        return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// The refresh rate of the display the window is on, 0 when the display does not say.
int refreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {}

Runtime::~Runtime() {
    if (!sdlStarted_) return;
    Director& director = Director::instance();
    // The picture decoder may use SDL (a web page's JPEG): it stops before SDL does.
    director.textureCache().stopPrefetch();
    // The renderer and the mixer go before SDL does.
    director.setRenderer(nullptr);
    director.soundPlayer().setBackend(makeSilentSoundBackend());
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    window_ = nullptr;
    SDL_Quit();
}

bool Runtime::start() {
    if (sdlStarted_) return true;
    // The design space becomes the off-screen frame and the window's first size.
    const Size design = options_.designSize;
    if (!(design.width >= 1 && design.height >= 1 && design.width <= 16384 &&
          design.height <= 16384) ||
        (options_.setUpFolders && (options_.settingsFileName.empty() ||
                                   options_.settingsFileName.find('/') != std::string::npos))) {
        std::fprintf(stderr, "fangcoif: the game gave no design size or settings file name\n");
        return false;
    }
    Director& director = Director::instance();
    director.setDesignSize(design);
    if (options_.headless) {
#ifndef __EMSCRIPTEN__
        // Stronger than an SDL_VIDEODRIVER of the environment: headless never opens a display.
        // A page has one video driver, its canvas, which a headless run leaves unshown.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
#endif
        // SDL would turn SIGINT and SIGTERM into a quit event that no headless loop reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (!options_.headless && !options_.appId.empty()) {
        // SDL reads the window's class from the environment only; one set by the user stays.
        setenv("SDL_VIDEO_X11_WMCLASS", options_.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.appId.c_str(), 0);
    }
    // The mouse and fingers become touches here, each once.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The folders, the package's manifest and the settings store are read, and the splash
    // picture decoded, while this thread starts the video and GL: until the join below, this
    // thread touches only SDL and the other only the files, the settings and the decoder.
    FolderSetUp folders;
    if (options_.setUpFolders) {
        folders.start([this, &director] {
            director.fileUtils().setResourcesDir(options_.resourcesDir.empty()
                                                     ? FileUtils::defaultResourcesDir()
                                                     : options_.resourcesDir);
            director.useWritableDir(options_.writableDir.empty() ? FileUtils::defaultWritableDir()
                                                                 : options_.writableDir,
                                    options_.settingsFileName);
            // The rest of the package follows the first frame (more page faults now would slow
            // the start).
            if (options_.prefetchPictures) director.textureCache().prefetchPackage(1);
        });
    }
    // Audio starts with the sound device, after the first frame (runWindowed).
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "fangcoif: cannot start the video: %s\n", SDL_GetError());
        folders.join();
        director.textureCache().stopPrefetch();
        return false;
    }
    sdlStarted_ = true;
    if (!options_.headless) {
        // Without a display SDL quietly falls back to a driver that shows nothing: a windowed
        // run there would play to nobody.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            std::fprintf(stderr, "fangcoif: no display to open a window on (use --headless)\n");
            return false;
        }
    }

    std::unique_ptr<Renderer> renderer;
    if (options_.headless) {
        renderer = Renderer::create(nullptr);
    } else {
        int w = int(design.width), h = int(design.height);
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < w || usable.h < h)) {
            const float fit = 0.95f * std::min(usable.w / design.width, usable.h / design.height);
            w = std::max(1, int(design.width * fit));
            h = std::max(1, int(design.height * fit));
        }
        // Full screen covers the desktop at its resolution; leaving it restores this window.
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // Pictures are drawn in order, never depth-tested: a depth buffer would only be cleared
        // with every frame (a browser does that for a WebGL canvas) and take memory.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        // Until the renderer is made: SDL makes the window again when it adds GL to it.
        const copyswap::WindowRequest keepingBackBuffer;
        SDL_Window* window = SDL_CreateWindow(options_.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, w, h, flags | kPageGlWindow);
        if (!window) {
            std::fprintf(stderr, "fangcoif: cannot open the window: %s\n", SDL_GetError());
            return false;
        }
        window_ = window;
        renderer = makeWindowRenderer(window);
    }
    if (!renderer) {
        std::fprintf(stderr, "fangcoif: no renderer: %s\n", SDL_GetError());
        return false;
    }
    folders.join();
    director.soundPlayer().setBackend(makeSilentSoundBackend());
    director.setRenderer(std::move(renderer));
    if (window_) showWindowView(static_cast<SDL_Window*>(window_));
    return true;
}

int Runtime::runWindowed(Application& app) {
    if (!window_) {
        std::fprintf(stderr, "fangcoif: no window to play in\n");
        return 1;
    }
    Director& director = Director::instance();
    WindowInput input(app, observer_, static_cast<SDL_Window*>(window_));
    input.enableHoldKey(options_.holdKey);
    int shots = 0;
    // The last hold whose frame has been presented and reported.
    unsigned long long shownHold = 0;
    bool restDecoding = false;         // the coming scenes' pictures are decoded ahead
    bool soundOpened = false;          // the sound device has been asked for
    unsigned long long sceneSeen = 0;  // the scene change the loop last saw
    int framesSinceChange = 0;
    bool upkeepDue = false;
    app.applicationDidFinishLaunching();

    SDL_Window* window = static_cast<SDL_Window*>(window_);
    FramePacer pacer(Director::kFrameStep, kMaxStepsPerLoop);
    bool rendererChanged = true;  // the pacer has yet to learn of the renderer
    while (input.running()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_RENDER_DEVICE_RESET) rendererChanged = true;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                pacer.useRefreshRate(refreshRate(window));
            if (!handleRenderReset(e, window)) input.handle(e);
        }
        if (!input.running()) break;

        const int steps = pacer.stepsDue(input.held());
        for (int i = 0; i < steps; ++i) director.tick();
        bool uploading = false;

        if (Renderer* renderer = director.renderer()) {
            if (rendererChanged) {
                rendererChanged = false;
                pacer.useRenderer(claimsVsync(*renderer), refreshRate(window));
            }
            if (!director.drawScene()) renderer->beginFrame({0, 0, 0, 255});
            drawMessageOverlay(input, *renderer);
            renderer->endFrame();
            pacer.presented();
            // The frame is up: the coming scenes' pictures go to the driver now, not in the
            // frame that first shows them (nor in that one, which has its own to do).
            if (restDecoding && director.scenesStarted() == sceneSeen)
                uploading =
                    director.textureCache().uploadAhead(*renderer, kUploadAheadSeconds) != 0;
        }
        if (director.scenesStarted() != sceneSeen) {
            // On a machine of few cores a new scene's first frames and its upkeep get the cores:
            // decoding for the scenes after it waits a moment. The first scene (the splash) is
            // the time to decode the next one's pictures.
            if (sceneSeen != 0) director.textureCache().holdDecoding(true);
            sceneSeen = director.scenesStarted();
            framesSinceChange = 0;
            upkeepDue = true;
        } else if (steps > 0) {
            ++framesSinceChange;
        }
        if (framesSinceChange == kHoldDecodingFrames) director.textureCache().holdDecoding(false);
        if (upkeepDue && framesSinceChange >= kSettleFrames && !uploading) {
            upkeepDue = false;
            // What the scene left behind and no coming scene shows would otherwise stay until
            // a scene purges the cache, and some never do.
            if (restDecoding) director.textureCache().removeTexturesNoSceneShows();
            if (options_.afterSceneChange) options_.afterSceneChange();
        }
        if (!soundOpened) {
            // The sound device opens once the first frame is up: the splash is silent.
            soundOpened = true;
            if (auto sound = makeMixerSoundBackend())
                director.soundPlayer().setBackend(std::move(sound));
        }
        if (!restDecoding && options_.setUpFolders && options_.prefetchPictures) {
            restDecoding = true;
            director.textureCache().decodeComingAhead();
        }
        if (input.held() && input.holds() != shownHold) {
            shownHold = input.holds();
            if (observer_) {
                InputEvent shot;
                shot.kind = InputEvent::Kind::Shot;
                shot.frame = director.frames();
                shot.shot = ++shots;
                observer_(shot);
            }
        }
        pacer.pauseForFrame();
    }
    return 0;
}

bool Runtime::saveScreenshot(const std::string& path) {
    Director& director = Director::instance();
    Renderer* renderer = director.renderer();
    if (!renderer) return false;
    // A window draws the shot into an off-screen frame of the design size, as headless runs do.
    renderer->useOffscreenFrame(true);
    if (!director.drawScene()) renderer->beginFrame({0, 0, 0, 255});
    const Image& frame = renderer->readFrameReused();
    renderer->useOffscreenFrame(false);
    const Size design = director.winSize();
    if (frame.width() != int(design.width) || frame.height() != int(design.height)) {
        warn("screenshot frame is %dx%d", frame.width(), frame.height());
        return false;
    }
    const std::string png = frame.encodePng();
    if (png.empty() || !writeOutputFile(path, png)) {
        warn("cannot write the screenshot %s: %s", path.c_str(),
             png.empty() ? "the picture cannot be encoded" : std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace eng
