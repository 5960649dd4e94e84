// The browser's Back is the game's back key. Once the game shows, the page keeps one history
// entry of its own above the one it was opened on: Back steps off it and presses the game's
// back key, and the page goes forward onto it again unless the game answered by leaving (its
// back key on the splash and home screens), in which case the browser goes back past the page.
// The entry is added once and then only returned to: the browser's Back skips entries a page
// adds without the user's gesture, so one added again after each Back would be skipped by the
// next, leaving the game. Until the game shows, and once it has stopped, Back simply leaves.
(function() {
    if (Module["fangcoifPlaysScript"]) return;
    let pressing = false;      // the back key of a popstate is being handled
    let leaveAsked = false;    // ... and the game answered by leaving
    let leaving = false;       // the browser was asked to go back past the page
    let added = false;         // the page's entry was added

    function ownEntry(state) {
        return state !== null && typeof state === "object" && state.fangcoif === true;
    }
    // Whether the entry after the current one is the page's own. Where the browser lists its
    // entries, the next must be of this document; elsewhere the page's entry, once added, stays
    // ahead of the one Back steps onto.
    function ownEntryAhead() {
        const entries = window.navigation;
        if (entries && entries.currentEntry) {
            const next = entries.entries()[entries.currentEntry.index + 1];
            return Boolean(next && next.sameDocument);
        }
        return added;
    }
    function keepOwnEntry() {
        if (ownEntry(history.state)) return;
        if (ownEntryAhead()) {
            history.forward();
        } else {
            history.pushState({fangcoif: true}, "");
            added = true;
        }
    }
    function leave() {
        leaving = true;
        history.go(ownEntry(history.state) ? -2 : -1);
        // With nothing before the page the browser stays: the page keeps its entry.
        setTimeout(function() {
            if (!leaving) return;
            leaving = false;
            keepOwnEntry();
        }, 1000);
    }

    window.addEventListener("fangcoifshown", keepOwnEntry, {once: true});
    window.addEventListener("fangcoifleave", function() {
        if (pressing) {
            leaveAsked = true;
        } else {
            leave();
        }
    });
    window.addEventListener("popstate", function(event) {
        // Forward onto the page's own entry, or passing by on the way out, is no back key.
        if (leaving || ownEntry(event.state) || !Module["calledRun"]) return;
        // A game that stopped has no back key: its message is left like any page.
        if (Module["fangcoifStopped"]) {
            leave();
            return;
        }
        pressing = true;
        leaveAsked = false;
        try {
            Module["_fangcoif_back_key"]();
        } finally {
            pressing = false;
        }
        if (leaveAsked) {
            leave();
        } else {
            keepOwnEntry();
        }
    });
    // Back from the page before it (the browser's page cache keeps this one): the page is on
    // the entry it was opened on again.
    window.addEventListener("pageshow", function(event) {
        if (!event.persisted) return;
        leaving = false;
        if (Module["calledRun"]) keepOwnEntry();
    });
})();
