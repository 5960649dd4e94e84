// SDL's audio hands the page's audio context to emscripten's autoResumeAudioContext, which
// tries once on the first touch, click or key; the page's sound (page-sound.js) takes it
// instead, and tries on every gesture until it runs.
mergeInto(LibraryManager.library, {
    $autoResumeAudioContext: function(context) {
        Module["fangcoifSound"].attach(context);
    },
});
