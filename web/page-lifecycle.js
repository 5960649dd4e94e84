// A hidden page is the app in the background: another tab, a minimised window, a locked
// screen, a page the browser froze or keeps in its back-forward cache. The game goes to the
// background (its frames pause and, with its sound on, its volumes go to 0) and the page's
// audio context is suspended; when the page is visible again, both come back.
(function() {
    if (Module["fangcoifPlaysScript"]) return;
    let frozen = false;
    let gone = false;  // between pagehide and a pageshow from the back-forward cache
    let away = document.visibilityState === "hidden";

    function update() {
        const nowAway = document.visibilityState === "hidden" || frozen || gone;
        if (nowAway === away) return;
        away = nowAway;
        Module["fangcoifSound"].setAway(away);
        // Before the program runs there is no game to tell: it asks the page at its launch.
        if (Module["calledRun"]) Module["_fangcoif_page_hidden"](away ? 1 : 0);
    }

    document.addEventListener("visibilitychange", update);
    document.addEventListener("freeze", function() {
        frozen = true;
        update();
    });
    document.addEventListener("resume", function() {
        frozen = false;
        update();
    });
    window.addEventListener("pagehide", function() {
        gone = true;
        update();
    });
    window.addEventListener("pageshow", function() {
        gone = false;
        frozen = false;
        update();
    });
})();
