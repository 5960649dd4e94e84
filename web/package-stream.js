// The rest of the package (rest.data: every picture and sound past the splash and home) is
// fetched once the game has started and written into /resources of the page's file system;
// Module.fangcoifRest tells the game how far it has come (engine/PackageStream.cpp). A script
// played by the driver waits for it before the program starts, so it plays as natively.
(function() {
    const rest = Module["fangcoifRest"] = {arrived: false, loaded: 0, total: 0};
    const scripted = new URLSearchParams(location.search).get("script") !== null;
    const url = Module["locateFile"] ? Module["locateFile"]("rest.data", "") : "rest.data";
    let attempts = 0;
    const TRIES = 4;  // over 1 + 2 + 4 s of waiting between them

    function unpack(bytes) {
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        const length = view.getUint32(0, true);
        const index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
        let at = 4 + length;
        index.files.forEach(function(file) {
            const name = file[0], size = file[1];
            if (at + size > bytes.length) throw new Error("rest.data ends inside " + name);
            FS.writeFile("/resources/" + name, bytes.subarray(at, at + size));
            at += size;
        });
    }

    // The whole of rest.data, counting its bytes into rest.loaded as they come.
    function download() {
        return fetch(url).then(function(response) {
            if (!response.ok) throw new Error("HTTP " + response.status);
            const reader = response.body.getReader();
            const chunks = [];
            rest.loaded = 0;
            function next() {
                return reader.read().then(function(step) {
                    if (step.done) return concat(chunks, rest.loaded);
                    chunks.push(step.value);
                    rest.loaded += step.value.length;
                    // The first bytes hold the index, which gives the whole size.
                    if (!rest.total && rest.loaded >= 4) {
                        const head = concat(chunks, rest.loaded);
                        const length = new DataView(head.buffer).getUint32(0, true);
                        if (rest.loaded >= 4 + length)
                            rest.total = JSON.parse(new TextDecoder().decode(
                                head.subarray(4, 4 + length))).bytes;
                    }
                    return next();
                });
            }
            return next();
        });
    }

    function concat(chunks, length) {
        const bytes = new Uint8Array(length);
        let at = 0;
        chunks.forEach(function(chunk) {
            bytes.set(chunk, at);
            at += chunk.length;
        });
        return bytes;
    }

    function fetchRest(done) {
        download()
            .then(function(bytes) {
                unpack(bytes);
                rest.arrived = true;
                console.log("fangcoif: the rest of the package arrived (" + bytes.length + " bytes)");
                done();
            })
            .catch(function(error) {
                // Offline or cut off: try again, less often as failures repeat. After a few
                // tries the child would wait for ever on a dimmed screen: the page's message
                // says what is wrong and offers to try again.
                attempts++;
                if (attempts >= TRIES) {
                    console.error("fangcoif: the rest of the package did not arrive after " +
                                  attempts + " tries (" + error + ")");
                    window.dispatchEvent(new CustomEvent("fangcoifpackagefailed", {
                        detail: "rest.data did not arrive after " + attempts + " tries: " + error,
                    }));
                    return;
                }
                const wait = 1000 * Math.pow(2, attempts - 1);
                console.error("fangcoif: the rest of the package did not arrive (" + error +
                              "); trying again in " + wait / 1000 + " s");
                setTimeout(function() { fetchRest(done); }, wait);
            });
    }

    if (scripted) {
        Module["preRun"] = Module["preRun"] || [];
        Module["preRun"].push(function() {
            addRunDependency("fangcoif-rest");
            fetchRest(function() { removeRunDependency("fangcoif-rest"); });
        });
    } else {
        // Behind the first frame: nothing else is on its way by then.
        Module["postRun"] = Module["postRun"] || [];
        Module["postRun"].push(function() { fetchRest(function() {
            if (Module["fangcoifPackageArrived"]) Module["fangcoifPackageArrived"]();
        }); });
    }
})();
