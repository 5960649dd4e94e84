/*
 * Follows the loss and return of the canvas's WebGL context and copies finished frames to a canvas
 * drawn in 2D. The listeners set by watchCanvasContext only write flags on the Module object;
 * canvasContext reads them when the program asks, so a change is handled at a moment the caller
 * chooses. The 2D functions share another Module object with the drawing context and a reusable
 * image. Without Emscripten the context always counts as kept and nothing is drawn.
 */
#include "BrowserCanvas.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace browser {

#ifdef __EMSCRIPTEN__

namespace {

// The scripts below keep their commas inside brackets (the macro splits its arguments at the
// others) and compare with == and != (the formatter cuts === and !== apart).

// How long the page waits for a lost context before it says so.
constexpr int kContextWaitMilliseconds = 5000;

}  // namespace

// Installs its listeners once; later calls return early. Without a canvas it leaves no mark, so a
// later call can still succeed. Until it has run, canvasContext reports Kept.
void watchCanvasContext() {
    // Plain listeners, not Emscripten's: those go with the context they watch.
    EM_ASM(
        {
            if (Module.fangcoifContext || !Module.canvas) return;
            const state = (Module.fangcoifContext = ({lost : false, restored : false, timer : 0}));
            Module.canvas.addEventListener(
                "webglcontextlost", function(event) {
                    // By the WebGL standard a lost context is restored only if this event's
                    // default is prevented.
                    event.preventDefault();
                    state.lost = true;
                    // A new loss cancels a return that nobody has asked about yet, so the next
                    // query says Lost, not Restored.
                    state.restored = false;
                    console.info("fangcoif: the canvas lost its WebGL context; waiting for it");
                    clearTimeout(state.timer);
                    state.timer = setTimeout(
                        function() {
                            if (state.lost) window.dispatchEvent(new Event("fangcoifgpulost"));
                        },
                        $0);
                });
            Module.canvas.addEventListener(
                "webglcontextrestored", function() {
                    // Stops the pending message; a context that returns within the 5000 ms never
                    // triggers it.
                    clearTimeout(state.timer);
                    state.lost = false;
                    state.restored = true;
                    console.info("fangcoif: the canvas has its WebGL context again");
                });
        },
        kContextWaitMilliseconds);
}

// Reading Restored uses it up: the first call after the return gives 2, the next 0. The caller
// must rebuild its GL objects on that one answer. A loss and return between two calls shows up as
// Restored alone, without Lost before it.
CanvasContext canvasContext() {
    const int state = EM_ASM_INT({
        const state = Module.fangcoifContext;
        if (!state) return 0;
        if (state.lost) return 1;
        if (!state.restored) return 0;
        state.restored = false;
        return 2;
    });
    return state == 1   ? CanvasContext::Lost
           : state == 2 ? CanvasContext::Restored
                        : CanvasContext::Kept;
}

// Puts a wrapper in place of Emscripten's removal function that ignores the canvas and passes
// other targets on. The stored original doubles as a marker, so the wrapper is never itself stored
// as the original.
CanvasHandlersKept::CanvasHandlersKept() {
    EM_ASM({
        if (typeof JSEvents == "undefined" || JSEvents.fangcoifRemoveAll) return;
        const removeAll = JSEvents.fangcoifRemoveAll = JSEvents.removeAllHandlersOnTarget;
        JSEvents.removeAllHandlersOnTarget = function(target, type) {
            if (target != Module.canvas) removeAll.call(JSEvents, target, type);
        };
    });
}

CanvasHandlersKept::~CanvasHandlersKept() {
    EM_ASM({
        if (typeof JSEvents == "undefined" || !JSEvents.fangcoifRemoveAll) return;
        JSEvents.removeAllHandlersOnTarget = JSEvents.fangcoifRemoveAll;
        delete JSEvents.fangcoifRemoveAll;
    });
}

// Asking has a lasting effect: a canvas gives out one kind of context, so after a success here it
// can no longer get WebGL, and one that already has WebGL answers null. Call it only once WebGL is
// ruled out.
bool canvasDrawsIn2D() {
    return EM_ASM_INT({
               const canvas = Module.canvas;
               const state = Module.fangcoifCanvas || (Module.fangcoifCanvas = {});
               if (!state.context) state.context = canvas && canvas.getContext("2d");
               return state.context ? 1 : 0;
           }) != 0;
}

// The image is kept between frames and made anew only when the size changes. putImageData replaces
// the canvas pixels, alpha included, without blending.
bool showOnCanvas(const uint8_t* pixels, int width, int height, int pitch) {
    return EM_ASM_INT(
               {
                   const canvas = Module.canvas;
                   const state = Module.fangcoifCanvas || (Module.fangcoifCanvas = {});
                   if (!state.context) state.context = canvas && canvas.getContext("2d");
                   if (!state.context) return 0;
                   const w = $1;
                   const h = $2;
                   const pitch = $3;
                   if (!state.image || state.image.width != w || state.image.height != h)
                       state.image = state.context.createImageData(w, h);
                   const data = state.image.data;
                   if (pitch == w * 4) {
                       // Rows without padding are copied in one piece: 100 x 50 pixels with a
                       // pitch of 400 are 20000 bytes.
                       data.set(HEAPU8.subarray($0, $0 + w * h * 4));
                   } else {
                       // Padding is skipped row by row: with width 100 and pitch 512, row 2 is
                       // read from byte 1024 and written to byte 800.
                       for (let y = 0; y < h; ++y)
                           data.set(HEAPU8.subarray($0 + y * pitch, $0 + y * pitch + w * 4),
                                    y * w * 4);
                   }
                   state.context.putImageData(state.image, 0, 0);
                   return 1;
               },
               pixels, width, height, pitch) != 0;
}

#else

void watchCanvasContext() {}
CanvasContext canvasContext() {
    return CanvasContext::Kept;
}
CanvasHandlersKept::CanvasHandlersKept() = default;
CanvasHandlersKept::~CanvasHandlersKept() = default;
bool canvasDrawsIn2D() {
    return false;
}
bool showOnCanvas(const uint8_t*, int, int, int) {
    return false;
}

#endif

}  // namespace browser
}  // namespace eng
