/*
 * Connects the game to the web page around it in an Emscripten build; in other builds the same
 * calls do nothing or answer false or 0, so callers need no conditional code. Most of the calls
 * run a short piece of JavaScript in the page, and news for the page goes out as window events.
 * The wish for a canvas that keeps its pixels must come before the GL context is made, and the
 * check of it needs that context to be current.
 */
#include "Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5_webgl.h>
#endif

namespace eng {
namespace browser {

#ifdef __EMSCRIPTEN__

namespace {

void frameCallback(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if (!(*frame)()) {
        // The loop is cancelled before the function is deleted, so no later callback can reach
        // freed memory.
        emscripten_cancel_main_loop();
        delete frame;
    }
}

}  // namespace

bool inBrowser() {
    return true;
}

bool runFrames(std::function<bool()> frame) {
    // The callback owns its function until it ends; the page outlives main().
    auto* owned = new std::function<bool()>(std::move(frame));
    // The first 0 leaves the pace to the browser's animation frames; the second makes the call
    // return instead of simulating an endless loop.
    emscripten_set_main_loop_arg(frameCallback, owned, 0, 0);
    return true;
}

void persistStorage() {
    // One save at a time: IndexedDB refuses overlapping ones, so a save asked for during one
    // runs again when it ends.
    EM_ASM({
        const state =
            Module.fangcoifStorage || (Module.fangcoifStorage = {busy : false, again : false});
        const save = function() {
            state.busy = true;
            FS.syncfs(
                false, function(error) {
                    state.busy = false;
                    if (error)
                        console.error("fangcoif: the saved settings could not be stored:", error);
                    // However many saves were asked for meanwhile, one more run covers them all,
                    // since it stores the files as they are now.
                    if (state.again) {
                        state.again = false;
                        save();
                    }
                });
        };
        if (state.busy) {
            state.again = true;
        } else {
            save();
        }
    });
}

bool offerDownload(const std::string& name, const std::string& bytes) {
    const int ok = EM_ASM_INT(
        {
            try {
                // slice() makes a copy, so the download does not depend on bytes once this call
                // returns.
                const data = HEAPU8.slice($2, $2 + $3);
                const url = URL.createObjectURL(new Blob([data], {
                    type:
                        "image/png"
                }));
                const link = document.createElement("a");
                link.href = url;
                link.download = UTF8ToString($0, $1);
                document.body.appendChild(link);
                link.click();
                link.remove();
                // The browser may read the data after click() has returned, so the address stays
                // valid for 60 seconds.
                setTimeout(
                    function() { URL.revokeObjectURL(url); }, 60000);
                return 1;
            } catch (error) {
                console.error("fangcoif: the download could not be offered:", error);
                return 0;
            }
        },
        name.data(), int(name.size()), bytes.data(), int(bytes.size()));
    return ok != 0;
}

double pageMilliseconds() {
    return emscripten_get_now();
}

bool pageAsks(const std::string& name) {
    // Only the presence of the name counts: ?debug and ?debug=0 both give true for debug.
    return EM_ASM_INT(
               { return new URLSearchParams(location.search).has(UTF8ToString($0, $1)) ? 1 : 0; },
               name.data(), int(name.size())) != 0;
}

bool pageHidden() {
    return EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
}

void tellPageGameShown() {
    EM_ASM({ window.dispatchEvent(new Event("fangcoifshown")); });
}

void tellPageNoSound() {
    EM_ASM({ window.dispatchEvent(new Event("fangcoifnosound")); });
}

void tellPageLeave() {
    EM_ASM({ window.dispatchEvent(new Event("fangcoifleave")); });
}

void tellPageStopped() {
    EM_ASM({ window.dispatchEvent(new Event("fangcoifstopped")); });
}

void askCanvasToKeepPixels() {
    // SDL makes its context through the page's EGL, which takes its WebGL attributes from here.
    EM_ASM({
        if (typeof EGL != "undefined") EGL.contextAttributes.preserveDrawingBuffer = true;
    });
}

bool canvasKeepsPixels() {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    EmscriptenWebGLContextAttributes attributes;
    // Asks the context for what it really got. attributes is filled only when the query succeeds,
    // so that is tested first.
    return context != 0 &&
           emscripten_webgl_get_context_attributes(context, &attributes) ==
               EMSCRIPTEN_RESULT_SUCCESS &&
           attributes.preserveDrawingBuffer;
}

#else

bool inBrowser() {
    return false;
}
// The function is dropped uncalled; false says that no frame will run.
bool runFrames(std::function<bool()>) {
    return false;
}
void persistStorage() {}
bool offerDownload(const std::string&, const std::string&) {
    return false;
}
double pageMilliseconds() {
    return 0.0;
}
bool pageAsks(const std::string&) {
    return false;
}
bool pageHidden() {
    return false;
}
void tellPageGameShown() {}
void tellPageNoSound() {}
void tellPageLeave() {}
void tellPageStopped() {}
void askCanvasToKeepPixels() {}
bool canvasKeepsPixels() {
    return false;
}

#endif

}  // namespace browser
}  // namespace eng
