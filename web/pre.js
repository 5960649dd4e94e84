// The page's side of the game, run before the program starts. It chooses what plays: the game
// itself (its folder of saved settings kept in the browser's IndexedDB) or, when the address
// names a script (index.html?script=demo.script), the headless driver playing that script in a
// fresh folder, its screenshots written to /out of the page's file system.
(function() {
    const script = new URLSearchParams(location.search).get("script");
    if (script !== null) {
        Module["arguments"] = ["--headless", "--script", "/script/play.script",
                               "--resources", "/resources", "--writable", "/run"];
    } else {
        Module["arguments"] = ["--resources", "/resources", "--writable", "/save"];
    }
    Module["preRun"] = Module["preRun"] || [];
    Module["preRun"].push(function() {
        if (script !== null) {
            FS.mkdir("/script");
            FS.mkdir("/out");
            FS.chdir("/out");
            // A script that cannot be fetched is a missing file, which the driver reports.
            addRunDependency("script");
            fetch(script)
                .then(function(response) {
                    if (!response.ok) throw new Error("HTTP " + response.status);
                    return response.arrayBuffer();
                })
                .then(function(bytes) {
                    FS.writeFile("/script/play.script", new Uint8Array(bytes));
                })
                .catch(function(error) {
                    console.error("fangcoif: cannot fetch the script " + script + ": " + error);
                })
                .finally(function() { removeRunDependency("script"); });
            return;
        }
        FS.mkdir("/save");
        FS.mount(IDBFS, {}, "/save");
        addRunDependency("storage");
        FS.syncfs(true, function(error) {
            if (error) console.error("fangcoif: the saved settings could not be read:", error);
            removeRunDependency("storage");
        });
        // The browser's back navigation is the game's back key: the page keeps one entry of
        // its own to go back from.
        history.pushState({fangcoif: true}, "");
        window.addEventListener("popstate", function() {
            history.pushState({fangcoif: true}, "");
            if (Module["_fangcoif_back_key"]) Module["_fangcoif_back_key"]();
        });
    });
})();
