// The page's side of the game, run before the program starts. It chooses what plays: the game
// itself (its folder of saved settings kept in the browser's IndexedDB) or, when the address
// names a script (index.html?script=demo.script), the headless driver playing that script in a
// fresh folder, its screenshots written to /out of the page's file system. Before either
// starts, the package of pictures and sounds is checked against its manifest.
(function() {
    const script = new URLSearchParams(location.search).get("script");
    Module["fangcoifPlaysScript"] = script !== null;
    if (script !== null) {
        Module["arguments"] = ["--headless", "--script", "/script/play.script",
                               "--resources", "/resources", "--writable", "/run"];
    } else {
        Module["arguments"] = ["--resources", "/resources", "--writable", "/save"];
    }

    // A package cut short in its download or on the server holds files shorter than the
    // manifest says (or no readable manifest): the game would play with holes in it. Files
    // not there yet are not checked.
    Module["onRuntimeInitialized"] = function() {
        let manifest;
        try {
            manifest = JSON.parse(FS.readFile("/resources/manifest.json", {encoding: "utf8"}));
        } catch (error) {
            throw new Error("the package index.data is damaged: its manifest cannot be read");
        }
        for (const file of manifest.files || []) {
            let size;
            try {
                size = FS.stat("/resources/" + file.name).size;
            } catch (error) {
                continue;
            }
            if (typeof file.bytes === "number" && size !== file.bytes) {
                throw new Error("the package index.data is damaged: " + file.name + " has " +
                                size + " of its " + file.bytes + " bytes");
            }
        }
    };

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
    });
})();
