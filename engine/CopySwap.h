#pragma once
// The back buffer of a desktop window. GL leaves it undefined after a swap unless the window's
// framebuffer configuration swaps by copying, which X11 drivers may offer beside their other
// configurations (GLX_OML_swap_method). A window that swaps by copying still holds the last
// frame when the next one starts, so a frame need draw only what changed.

namespace eng {
namespace copyswap {

// While it lives, SDL makes its windows on X11 with the visual of the configuration that
// swaps by copying and is otherwise the one SDL would choose. Where there is no such
// configuration, or no X11, windows are made as before.
class WindowRequest {
  public:
    WindowRequest();
    ~WindowRequest();
    WindowRequest(const WindowRequest&) = delete;
    WindowRequest& operator=(const WindowRequest&) = delete;

  private:
    // A hidden window of SDL's own choosing, whose configuration the chosen one matches; it
    // also keeps the GL library loaded until the game's window is made. The page, without
    // X11, uses neither.
    [[maybe_unused]] void* probe_ = nullptr;
    [[maybe_unused]] bool hinted_ = false;
};

// After the renderer is made: true when the GL drawable it draws to swaps by copying.
bool windowSwapsByCopy();

}  // namespace copyswap
}  // namespace eng
