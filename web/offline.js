// The page plays offline and installs: a service worker keeps this build's files after the first
// visit (service-worker.js). Every file of the page is asked for with the build's hash, which
// scripts/web.sh put on this script's address, so no cache hands this page a file of another
// build. The game's script is started from here: on a first visit once the worker has taken the
// page over, so that what the game loads passes through it and is kept, not fetched twice.
(function() {
    const version = new URL(document.currentScript.src).searchParams.get("v");
    const suffix = version ? "?v=" + encodeURIComponent(version) : "";
    Module["locateFile"] = function(path, prefix) { return prefix + path + suffix; };

    let started = false;
    function startGame() {
        if (started) return;
        started = true;
        const script = document.createElement("script");
        script.src = "index.js" + suffix;
        script.async = true;
        document.body.appendChild(script);
    }

    if (!("serviceWorker" in navigator)) {
        startGame();
        return;
    }
    const workers = navigator.serviceWorker;
    if (workers.controller) {
        startGame();
    } else {
        workers.addEventListener("controllerchange", startGame);
        // A worker slow to start (or none to be had) does not hold the game back for long.
        setTimeout(startGame, 1500);
    }
    workers.register("service-worker.js").catch(function(error) {
        console.error("fangcoif: the page cannot be kept for offline play: " + error);
        startGame();
    });
    // The worker keeps what came before it took over, step by step as it is here, so that a
    // visit cut short still opens offline: the page itself at once, what the first frame
    // needed once it shows, and all the rest once the whole package has arrived.
    function ask(what) {
        workers.ready.then(function(registration) {
            if (registration.active) registration.active.postMessage(what);
        });
    }
    ask("keep-page");
    window.addEventListener("fangcoifshown", function() { ask("keep-first"); }, {once: true});
    Module["fangcoifPackageArrived"] = function() { ask("keep"); };
})();
