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

    // The canvas's WebGL context, made before the program starts and its extensions enabled in
    // the frame after, each in a task of its own: in the program's start, the browser's making of
    // the context (the first of the page: its GPU channel too) held one task long past what a
    // slow phone should. The renderer takes this context (GL_PREINITIALIZED_CONTEXT), asked for
    // as SDL's renderer asks for its own: no alpha, depth, stencil or antialiasing, its pixels
    // kept from frame to frame. Without WebGL nothing is made, and SDL's software renderer draws.
    // The browser's time is measured ("fangcoif: the browser makes the WebGL context").
    function makeCanvasContext() {
        addRunDependency("canvas");
        requestAnimationFrame(function() {
            let gl = null;
            const made = performance.now();
            try {
                gl = Module["canvas"].getContext("webgl", {
                    alpha: false, depth: false, stencil: false, antialias: false,
                    preserveDrawingBuffer: true,
                });
            } catch (error) {
                gl = null;
            }
            performance.measure("fangcoif: the browser makes the WebGL context",
                                {start: made, end: performance.now()});
            if (!gl) {
                removeRunDependency("canvas");
                return;
            }
            Module["preinitializedWebGLContext"] = gl;
            requestAnimationFrame(function() {
                // The extensions the program's GL enables, chosen the same way.
                const enabled = performance.now();
                for (const name of gl.getSupportedExtensions() || []) {
                    if (!name.includes("lose_context") && !name.includes("debug")) {
                        gl.getExtension(name);
                    }
                }
                performance.measure("fangcoif: the browser enables the WebGL extensions",
                                    {start: enabled, end: performance.now()});
                removeRunDependency("canvas");
            });
        });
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
        makeCanvasContext();
        FS.mkdir("/save");
        FS.mount(IDBFS, {}, "/save");
        addRunDependency("storage");
        FS.syncfs(true, function(error) {
            if (error) console.error("fangcoif: the saved settings could not be read:", error);
            removeRunDependency("storage");
        });
    });
})();
