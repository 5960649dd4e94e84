// A window on a real X display (a virtual one of the test's own): the GL configuration that
// swaps by copying, so the window's back buffer still holds the last frame.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// X11's macros (None, Status, Bool) would break GoogleTest's headers: they come after them.
#include <GL/glx.h>
#include <GL/glxext.h>
#include <SDL_syswm.h>

#include "engine/CopySwap.h"

extern char** environ;

namespace {

// Xvfb on a display number it picks, named through a pipe.
class VirtualDisplay {
  public:
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "800x600x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (spawned != 0) pid_ = 0;
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = 0;
    std::string name_;
};

// One display and one start of SDL's video for the whole program. SDL never quits: closing
// the display would unload the GL driver, whose leftovers could no longer be told from ours.
class XEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!display_.start()) return;
        setenv("DISPLAY", display_.name().c_str(), 1);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        ready_ = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    static bool ready() { return ready_; }

  private:
    VirtualDisplay display_;
    static bool ready_;
};

bool XEnvironment::ready_ = false;

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new XEnvironment);

class CopySwap : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!XEnvironment::ready()) GTEST_SKIP() << "no virtual X display (Xvfb) to test on";
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    // The game's way: a window without GL, which the renderer makes again with GL.
    void makeWindow() {
        window_ = SDL_CreateWindow("copy swap", 0, 0, 200, 150, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }

    Uint32 pixelAt(int x, int y) {
        Uint32 pixel = 0;
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_RGBA8888, &pixel, 4), 0);
        return pixel;
    }

    // Whether the display offers any window configuration that swaps by copying.
    bool displayOffersCopySwap() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window_, &info)) return false;
        Display* x = info.info.x11.display;
        int count = 0;
        GLXFBConfig* configs = glXGetFBConfigs(x, DefaultScreen(x), &count);
        bool offered = false;
        for (int i = 0; i < count && !offered; ++i) {
            int method = 0;
            offered =
                glXGetFBConfigAttrib(x, configs[i], GLX_SWAP_METHOD_OML, &method) == Success &&
                method == GLX_SWAP_COPY_OML;
        }
        if (configs) XFree(configs);
        return offered;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(CopySwap, AWindowMadeWhileAskedSwapsByCopyAndKeepsTheLastFrame) {
    {
        const eng::copyswap::WindowRequest asked;
        makeWindow();
    }
    if (!displayOffersCopySwap()) GTEST_SKIP() << "this display's GL offers no copy swap";
    EXPECT_TRUE(eng::copyswap::windowSwapsByCopy());
    // The visual asked for is not left to later windows.
    EXPECT_EQ(SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID), nullptr);

    // A frame drawn whole, then one that draws a corner only: the rest is the first frame's.
    SDL_SetRenderDrawColor(renderer_, 255, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderDrawColor(renderer_, 0, 255, 0, 255);
    const SDL_Rect corner{0, 0, 10, 10};
    SDL_RenderFillRect(renderer_, &corner);
    SDL_RenderPresent(renderer_);
    EXPECT_EQ(pixelAt(100, 100), 0xff0000ffu);
    EXPECT_EQ(pixelAt(5, 5), 0x00ff00ffu);
}

TEST_F(CopySwap, AVisualTheUserChoseStays) {
    // The visual of a window made as SDL chooses, given as the user's choice.
    makeWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
    XWindowAttributes shape;
    ASSERT_TRUE(XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &shape));
    const std::string chosen = std::to_string(XVisualIDFromVisual(shape.visual));
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;

    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, chosen.c_str());
    {
        const eng::copyswap::WindowRequest asked;
        EXPECT_EQ(std::string(SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID)), chosen);
        makeWindow();
    }
    EXPECT_EQ(std::string(SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID)), chosen);
    SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
}

}  // namespace
