/*
 * Gets the game a window on X11 whose buffer swap copies the back buffer to the front, which
 * leaves the drawn pixels in place for the next frame. WindowRequest opens a hidden probe window
 * to see which visual SDL picks, looks for a like one that swaps by copying, and names it to SDL
 * in a hint. The real window has to be created while that object lives, because its destructor
 * takes the hint back. windowSwapsByCopy() then checks the outcome on the current GL context. In
 * an Emscripten build none of this happens and the answer is false.
 */
#include "CopySwap.h"

#include <SDL.h>

#ifndef __EMSCRIPTEN__
#include <GL/glx.h>
#include <GL/glxext.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstring>
#endif

namespace eng {
namespace copyswap {

#ifndef __EMSCRIPTEN__

namespace {

bool onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

int attribute(Display* display, GLXFBConfig config, int name) {
    int value = 0;
    // -1 marks a failed query. Two configurations that both fail on an attribute still count as
    // alike in it.
    return glXGetFBConfigAttrib(display, config, name, &value) == Success ? value : -1;
}

// What a drawing sees of a configuration: two configurations alike in all of these differ in
// nothing the game's frames show.
constexpr int kAlike[] = {GLX_BUFFER_SIZE,      GLX_LEVEL,
                          GLX_DOUBLEBUFFER,     GLX_STEREO,
                          GLX_AUX_BUFFERS,      GLX_RED_SIZE,
                          GLX_GREEN_SIZE,       GLX_BLUE_SIZE,
                          GLX_ALPHA_SIZE,       GLX_DEPTH_SIZE,
                          GLX_STENCIL_SIZE,     GLX_ACCUM_RED_SIZE,
                          GLX_ACCUM_GREEN_SIZE, GLX_ACCUM_BLUE_SIZE,
                          GLX_ACCUM_ALPHA_SIZE, GLX_RENDER_TYPE,
                          GLX_X_VISUAL_TYPE,    GLX_CONFIG_CAVEAT,
                          GLX_TRANSPARENT_TYPE, GLX_SAMPLE_BUFFERS,
                          GLX_SAMPLES,          GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB};

bool alike(Display* display, GLXFBConfig a, GLXFBConfig b) {
    for (int name : kAlike)
        if (attribute(display, a, name) != attribute(display, b, name)) return false;
    return true;
}

int visualDepth(Display* display, GLXFBConfig config) {
    // The depth belongs to the X visual and is not among the attributes that alike() compares, so
    // it is asked for separately.
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
    if (!visual) return -1;
    const int depth = visual->depth;
    XFree(visual);
    return depth;
}

// The visual of a configuration that swaps by copying and is like the one of the window's
// visual; 0 where the window's own swaps by copying or none does.
VisualID copySwapTwin(Display* display, Window window) {
    XWindowAttributes shape;
    if (!XGetWindowAttributes(display, window, &shape) || !shape.visual) return 0;
    const VisualID own = XVisualIDFromVisual(shape.visual);
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, XScreenNumberOfScreen(shape.screen), &count);
    if (!configs) return 0;
    GLXFBConfig mine = nullptr;
    for (int i = 0; i < count && !mine; ++i)
        if (VisualID(attribute(display, configs[i], GLX_VISUAL_ID)) == own) mine = configs[i];
    VisualID twin = 0;
    // When the window's own configuration copies already, or was not found, twin stays 0 and no
    // hint is set.
    if (mine && attribute(display, mine, GLX_SWAP_METHOD_OML) != GLX_SWAP_COPY_OML) {
        const int depth = visualDepth(display, mine);
        for (int i = 0; i < count && !twin; ++i) {
            GLXFBConfig c = configs[i];
            // The candidate must also be drawable by X, able to back a window and have a visual at
            // all, as an ID of 0 means none. The first match in the list wins.
            if (attribute(display, c, GLX_SWAP_METHOD_OML) != GLX_SWAP_COPY_OML ||
                attribute(display, c, GLX_X_RENDERABLE) != True ||
                !(attribute(display, c, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) ||
                attribute(display, c, GLX_VISUAL_ID) <= 0 || !alike(display, mine, c) ||
                visualDepth(display, c) != depth)
                continue;
            twin = VisualID(attribute(display, c, GLX_VISUAL_ID));
        }
    }
    XFree(configs);
    return twin;
}

}  // namespace

WindowRequest::WindowRequest() {
    // A visual the user chose stays, and SDL's GL through EGL picks a visual of its own.
    if (!onX11() || SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID) ||
        SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
        return;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return;
    // Stored at once, so the destructor destroys the probe after each of the early returns below.
    probe_ = probe;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(probe, &info) || info.subsystem != SDL_SYSWM_X11) return;
    const VisualID twin = copySwapTwin(info.info.x11.display, info.info.x11.window);
    if (!twin) return;
    char hint[32];
    std::snprintf(hint, sizeof hint, "0x%lx", static_cast<unsigned long>(twin));
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, hint);
    // Set only after this object has set the hint, so the destructor never resets a visual the
    // user chose.
    hinted_ = true;
}

WindowRequest::~WindowRequest() {
    if (hinted_) SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    if (probe_) SDL_DestroyWindow(static_cast<SDL_Window*>(probe_));
}

bool windowSwapsByCopy() {
    if (!onX11()) return false;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return false;
    // Stays 0 if the query gives nothing; then no configuration is looked up and the answer is
    // false.
    unsigned id = 0;
    glXQueryDrawable(display, drawable, GLX_FBCONFIG_ID, &id);
    // With an ID in the list GLX ignores other attributes, so at most one configuration comes
    // back, the one in use.
    const int wanted[] = {GLX_FBCONFIG_ID, int(id), None};
    int count = 0;
    GLXFBConfig* configs =
        id ? glXChooseFBConfig(display, DefaultScreen(display), wanted, &count) : nullptr;
    const bool copies = configs && count > 0 &&
                        attribute(display, configs[0], GLX_SWAP_METHOD_OML) == GLX_SWAP_COPY_OML;
    if (configs) XFree(configs);
    return copies;
}

#else

WindowRequest::WindowRequest() {}
WindowRequest::~WindowRequest() {}
bool windowSwapsByCopy() {
    return false;
}

#endif

}  // namespace copyswap
}  // namespace eng
