/*
 * Carries calls between C++ and the page's JavaScript, with a second set of plain answers for
 * builds without Emscripten. Scripts receive strings as pointer and length into the program's
 * memory. A C++ function that must be called later is moved to the heap, its address travels
 * through the script as a number, and the page gives it back to a C++ function that calls it and
 * frees it. What must be remembered between calls, such as a running save or the installed
 * download function, is kept on the page's Module object.
 */
#include "Browser.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5_webgl.h>
#endif

namespace eng {
namespace browser {

#ifdef __EMSCRIPTEN__

namespace {

// Runs one displayed frame. arg is the heap function made by runFrames; it is freed here when it
// returns false, so nothing else may keep that pointer.
void frameCallback(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if (!(*frame)()) {
        // The loop is cancelled before the function is freed, so no later frame is called with a
        // dangling pointer.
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
    // The first 0 asks for the browser's own frame timing instead of a fixed rate. The second
    // makes the call return normally, so the caller goes on and its stack is unwound as usual;
    // that is why the function has to live on the heap.
    emscripten_set_main_loop_arg(frameCallback, owned, 0, 0);
    return true;
}

namespace {

// An answer the page's script hands back: owned is a heap function that hears value once and is
// then let go.
void answerFromPage(void* owned, int value) {
    // Takes ownership before the call, so the function is freed when this returns. The page may
    // therefore hand back each pointer only once.
    std::unique_ptr<std::function<void(int)>> answer(static_cast<std::function<void(int)>*>(owned));
    (*answer)(value);
}

// The address goes to the scripts as a plain number, which they pass to dynCall with the signature
// "vii": no result, a pointer and an int, matching answerFromPage.
intptr_t pageAnswerFunction() {
    return reinterpret_cast<intptr_t>(&answerFromPage);
}

// Saves the page's folder in the browser's storage; owned, when not null, hears 1 when that save
// stored everything and 0 when the browser refused any of it.
void requestSave(std::function<void(int)>* owned) {
    // One save at a time: IndexedDB refuses overlapping ones, so a save asked for during one
    // runs again when it ends, and answers only once that later save has ended.
    EM_ASM(
        {
            const state = Module.fangcoifStorage ||
                          (Module.fangcoifStorage = {busy : false, again : false, waiting : []});
            const save = function() {
                state.busy = true;
                // Cleared before the sync starts, so a request that arrives while it runs can set
                // it again.
                state.again = false;
                // This save takes the answers queued so far and leaves an empty list. Functions
                // queued after this point belong to the next save, because their files may have
                // been written too late for this one.
                const answers = state.waiting;
                state.waiting = [];
                // false gives the direction: from the file system in memory to the browser's
                // storage. True would load the stored files instead.
                FS.syncfs(
                    false, function(error) {
                        state.busy = false;
                        if (error)
                            console.error("fangcoif: the saved files could not be stored:", error);
                        for (const owned of answers) dynCall("vii", $1, [ owned, error ? 0 : 1 ]);
                        if (state.again) save();
                    });
            };
            if ($0) state.waiting.push($0);
            if (state.busy) {
                // Requests are merged, not counted: if B and C arrive while A is being stored,
                // both only set this flag and queue their answers, and one later save serves both.
                state.again = true;
            } else {
                save();
            }
        },
        owned, pageAnswerFunction());
}

// The page's way to download a picture, made once: a link to the bytes, clicked.
void installPageDownload() {
    EM_ASM({
        if (Module.fangcoifDownload) return;
        Module.fangcoifDownload = function(data, name) {
            // The Blob wraps the bytes so that a link can point to them; the URL keeps them in
            // memory until it is revoked.
            const url = URL.createObjectURL(new Blob([data], {
                type:
                    "image/png"
            }));
            const link = document.createElement("a");
            link.href = url;
            link.download = name;
            // The link is in the document only for the click and is removed in the same task, so
            // it is never drawn.
            document.body.appendChild(link);
            link.click();
            link.remove();
            // The browser may still be reading the bytes after the click returns, so the URL is
            // kept for 60000 ms, one minute. Revoking it at once could break the download.
            setTimeout(
                function() { URL.revokeObjectURL(url); }, 60000);
        };
    });
}

}  // namespace

// A null owner reaches the script as 0, which queues no answer; the save itself runs just the
// same.
void persistStorage() {
    requestSave(nullptr);
}

// The script answers with an int, so the caller's function is wrapped in one that turns 1 into
// true and 0 into false.
void persistStorageThen(std::function<void(bool stored)> answered) {
    requestSave(new std::function<void(int)>(
        [answered = std::move(answered)](int stored) { answered(stored != 0); }));
}

void askToKeepStorage(std::function<void(const std::string& answer)> answered) {
    // Codes from the script: 1 and 0 are the browser's decision, -1 means it has no such call, and
    // the remaining one, -2, that its promise was rejected.
    auto* owned = new std::function<void(int)>([answered = std::move(answered)](int code) {
        answered(code == 1    ? "granted"
                 : code == 0  ? "not granted"
                 : code == -1 ? "this browser cannot be asked"
                              : "the browser gave no answer");
    });
    // The answer comes from a promise, never within this call.
    const int asked = EM_ASM_INT(
        {
            if (Module.fangcoifAskedToKeep) return 0;
            Module.fangcoifAskedToKeep = true;
            const tell = function(code) {
                dynCall("vii", $1, [ $0, code ]);
            };
            if (!navigator.storage || !navigator.storage.persist) {
                // A resolved promise delays this answer too, so callers see the same order of
                // events whether or not the browser can be asked.
                Promise.resolve().then(function() { tell(-1); });
            } else {
                navigator.storage.persist().then(
                    function(granted) { tell(granted ? 1 : 0); }, function() { tell(-2); });
            }
            return 1;
        },
        owned, pageAnswerFunction());
    // On a second call the script returns 0 and keeps no pointer, so the function is freed here
    // and answered is never called. Otherwise it belongs to the pending answer and must not be
    // touched.
    if (!asked) delete owned;
}

// True means that the click was made without an exception, not that the file was saved: the
// browser reports nothing about that.
bool offerDownload(const std::string& name, const std::string& bytes) {
    installPageDownload();
    const int ok = EM_ASM_INT(
        {
            try {
                // slice copies the bytes out of the program's memory. The download outlives this
                // call, while the caller's string may be freed or the memory grown and its views
                // replaced.
                Module.fangcoifDownload(HEAPU8.slice($2, $2 + $3), UTF8ToString($0, $1));
                return 1;
            } catch (error) {
                console.error("fangcoif: the download could not be offered:", error);
                return 0;
            }
        },
        name.data(), int(name.size()), bytes.data(), int(bytes.size()));
    return ok != 0;
}

// True as soon as the picture has been handed to the sheet or to a download. How the sheet ended
// is learned later and only logged, so the caller cannot tell a shared picture from a cancelled
// one.
bool offerPicture(const std::string& name, const std::string& bytes) {
    installPageDownload();
    // The share sheet answers later: a sheet the child closed is an answer, a sheet that could
    // not open (no user gesture left, a type it refuses) leaves the download.
    const int ok = EM_ASM_INT(
        {
            const name = UTF8ToString($0, $1);
            const debug = new URLSearchParams(location.search).has("debug");
            const say = function(text) {
                if (debug) console.log("fangcoif: " + text);
            };
            try {
                // Copied once and used for the share file as well as for a download that may
                // follow after this call has returned.
                const data = HEAPU8.slice($2, $2 + $3);
                let file = null;
                // Some browsers have no usable File constructor; the exception then leaves file
                // null, which leads to the download below instead of ending the whole offer.
                try {
                    file = new File([data], name, {
                        type:
                            "image/png"
                    });
                } catch (error) {
                    file = null;
                }
                // canShare is asked with the very file, because a browser can have navigator.share
                // and still accept only text or links.
                const shares = file && typeof navigator.share == "function" &&
                               typeof navigator.canShare == "function" &&
                               navigator.canShare({files : [file]});
                if (!shares) {
                    Module.fangcoifDownload(data, name);
                    say(name + " is offered as a download: this browser shares no files");
                    return 1;
                }
                say(name + " is offered to the share sheet");
                navigator.share({files : [file]})
                    .then(
                        function() { say(name + " was shared"); },
                        function(error) {
                            const why = error && error.name ? error.name : String(error);
                            // AbortError is how the browser reports a dismissed sheet. That is the
                            // user's choice, so no download is forced on them.
                            if (why == "AbortError") {
                                say("the share sheet was closed: " + name + " was not shared");
                                return;
                            }
                            // This handler runs after the outer try has ended, so an exception
                            // from the download must be caught here.
                            try {
                                Module.fangcoifDownload(data, name);
                                say("the share sheet failed (" + why + "): " + name +
                                    " is offered as a download");
                            } catch (failed) {
                                console.error("fangcoif: the download could not be offered:",
                                              failed);
                            }
                        });
                return 1;
            } catch (error) {
                console.error("fangcoif: the picture could not be offered:", error);
                return 0;
            }
        },
        name.data(), int(name.size()), bytes.data(), int(bytes.size()));
    return ok != 0;
}

double pageMilliseconds() {
    return emscripten_get_now();
}

void tellConsole(const std::string& text) {
    EM_ASM({ console.info(UTF8ToString($0, $1)); }, text.data(), int(text.size()));
}

// Only the presence of the name counts, not its value: "?debug", "?debug=1" and "?debug=0" all
// give true for "debug".
bool pageAsks(const std::string& name) {
    return EM_ASM_INT(
               { return new URLSearchParams(location.search).has(UTF8ToString($0, $1)) ? 1 : 0; },
               name.data(), int(name.size())) != 0;
}

bool pageHidden() {
    return EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
}

// dispatchEvent runs the page's listeners before it returns, and an event nobody listens for is
// not kept. The page must have its listeners in place before this call; the same holds for the
// three events below.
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

// The typeof test lets this pass quietly when the page has no EGL object; canvasKeepsPixels tells
// afterwards whether the request had an effect.
void askCanvasToKeepPixels() {
    // SDL makes its context through the page's EGL, which takes its WebGL attributes from here.
    EM_ASM({
        if (typeof EGL != "undefined") EGL.contextAttributes.preserveDrawingBuffer = true;
    });
}

// The order of the tests matters: attributes is uninitialised until the query succeeds, and the
// query is made only when there is a current context.
bool canvasKeepsPixels() {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    EmscriptenWebGLContextAttributes attributes;
    return context != 0 &&
           emscripten_webgl_get_context_attributes(context, &attributes) ==
               EMSCRIPTEN_RESULT_SUCCESS &&
           attributes.preserveDrawingBuffer;
}

#else

bool inBrowser() {
    return false;
}
// frame is never called here: on false the caller has to run its own loop.
bool runFrames(std::function<bool()>) {
    return false;
}
void persistStorage() {}
// answered runs inside this call, unlike in the browser, so a caller must not hold anything that
// answered needs to change.
void persistStorageThen(std::function<void(bool stored)> answered) {
    answered(true);
}
// answered is dropped without being called, so nothing may wait for it.
void askToKeepStorage(std::function<void(const std::string&)>) {}
bool offerDownload(const std::string&, const std::string&) {
    return false;
}
bool offerPicture(const std::string&, const std::string&) {
    return false;
}
double pageMilliseconds() {
    return 0.0;
}
void tellConsole(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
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
