// The page's sound. Browsers start an audio context only inside the handler of an input they
// count as the user's gesture (a touch's end, a pointer's release, a click, a key other than
// Escape), and refuse it before. So every such input tries again until the context runs; while
// the page is away (hidden, frozen, cached) the context is suspended, so nothing is heard, and
// it runs again when the page is back. SDL hands its context over when its audio device opens
// (page-sound-library.js); music asked for before the context ran plays once it runs.
(function() {
    let context = null;
    let away = document.visibilityState === "hidden";

    function settle() {
        if (context === null || context.state === "closed") return;
        if (away) {
            if (context.state === "running") {
                context.suspend().catch(function(error) {
                    console.error("fangcoif: the sound could not be paused:", error);
                });
            }
        } else if (context.state !== "running") {
            // Refused until a gesture: the next input tries again.
            context.resume().catch(function() {});
        }
    }

    for (const type of ["touchend", "pointerup", "pointerdown", "mousedown", "click",
                        "keydown"]) {
        window.addEventListener(type, settle, {capture: true, passive: true});
    }

    Module["fangcoifSound"] = {
        attach: function(audioContext) {
            context = audioContext;
            settle();
        },
        setAway: function(isAway) {
            away = isAway;
            settle();
        },
    };
})();
