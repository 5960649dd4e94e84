// The page plays offline and installs: a service worker keeps this build's files after the first
// visit (service-worker.js). Every file of the page is asked for with the build's hash, which
// scripts/web.sh put on this script's address, so no cache hands this page a file of another
// build.
(function() {
    const version = new URL(document.currentScript.src).searchParams.get("v");
    if (version) {
        Module["locateFile"] = function(path, prefix) {
            return prefix + path + "?v=" + encodeURIComponent(version);
        };
    }
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("service-worker.js").catch(function(error) {
        console.error("fangcoif: the page cannot be kept for offline play: " + error);
    });
    // Files that came before the worker took the page over are fetched into its store once the
    // whole package is here (from the browser's cache where it still has them).
    Module["fangcoifPackageArrived"] = function() {
        navigator.serviceWorker.ready.then(function(registration) {
            if (registration.active) registration.active.postMessage("keep");
        });
    };
})();
