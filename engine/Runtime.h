#pragma once
// Process set-up around the director: video, renderer, audio, the window's event loop.
#include <functional>
#include <memory>
#include <string>

#include "Application.h"
#include "Geometry.h"
#include "Touch.h"

namespace eng {

struct RuntimeOptions {
    bool headless = false;     // no window: SDL's offscreen driver, no audio device
    std::string resourcesDir;  // "" = the build's resources folder
    std::string writableDir;   // "" = the user's data folder for the game
    // What the game is, given by the game: its design space in points (exact fit), the
    // window's title and the settings file's name in the writable folder.
    Size designSize;
    std::string windowTitle;
    std::string settingsFileName;
    // Off when the caller sets the folders and the settings store itself (the script driver
    // does for every run).
    bool setUpFolders = true;
    // F12 holds the picture still (no frames run) and reports a Shot event once the held frame
    // is on screen; F11 lets play go on. For recording shots that a replay takes at the
    // same frame as the window shows.
    bool holdKey = false;
    // With the folders set up here: decode the package's pictures on a worker thread from the
    // start (the splash picture while the video starts). Windowed play does.
    bool prefetchPictures = false;
};

// One input event of the window loop, for recording (design points, y up).
struct InputEvent {
    enum class Kind { Touch, BackKey, Background, Foreground, Shot } kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    float x = 0.0f, y = 0.0f;
    unsigned long long frame = 0;  // director frame at which it was delivered
    int shot = 0;                  // a Shot's number in the run, from 1
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    // Initialises SDL (video, renderer; audio in windowed mode), the file folders and the
    // settings store. False with a message on standard error when the video cannot start.
    bool start();
    // Windowed play until the window closes: fixed 1/60 s steps, drawing every frame. The
    // application's launch handler runs first. Returns the process exit code.
    int runWindowed(Application& app);
#ifdef __EMSCRIPTEN__
    // Play in a web page: the launch handler runs, then every frame of the browser runs the
    // fixed 1/60 s steps that are due and draws. Returns at once (false without a window); the
    // runtime and the application must outlive the page.
    bool runInBrowser(Application& app);
#endif
    // Called for every input event the window loop delivers.
    void setInputObserver(std::function<void(const InputEvent&)> observer) {
        observer_ = std::move(observer);
    }
    // Draws the running scene and saves it as a 1024 x 768 PNG to a file the user named:
    // a regular file is replaced atomically, a FIFO, device or link is written as a stream.
    bool saveScreenshot(const std::string& path);

  private:
    RuntimeOptions options_;
    std::function<void(const InputEvent&)> observer_;
    void* window_ = nullptr;
    bool sdlStarted_ = false;
};

}  // namespace eng
