// The rest of the package (rest.data: every picture and sound past the splash and home) is
// fetched once the first part is in and written into /resources of the page's file system, file
// by file; Module.fangcoifRest tells the game how far it has come (engine/PackageStream.cpp). A
// script played by the driver waits for all of it before the program starts, so it plays as
// natively.
(function() {
    // written: the files of the rest in the file system so far; parts: each part's count of
    // files and of those written.
    const rest = Module["fangcoifRest"] =
        {arrived: false, loaded: 0, total: 0, written: {}, parts: {}};
    const query = new URLSearchParams(location.search);
    const scripted = query.get("script") !== null, debug = query.has("debug");
    const url = Module["locateFile"] ? Module["locateFile"]("rest.data", "") : "rest.data";
    let attempts = 0;
    const TRIES = 4;  // over 1 + 2 + 4 s of waiting between them

    // The files of rest.data go into the page's file system one by one as their bytes come,
    // part by part in the order a child meets the scenes (web/split_package.py): a scene opens
    // once its own files are in (engine/PackageStream.cpp asks), not the whole rest.
    function Unpacker() {
        this.head = [];
        this.headLength = 0;
        this.whole = null;  // all of rest.data once its index gives the size
        this.at = 0;        // bytes of it here
        this.files = null;
        this.next = 0;      // the next file to write, and where it starts
        this.start = 0;
        this.partBytes = {};
    }
    Unpacker.prototype.add = function(chunk) {
        if (!this.whole) {
            this.head.push(chunk);
            this.headLength += chunk.length;
            if (this.headLength < 4) return;
            const head = concat(this.head, this.headLength);
            const length = new DataView(head.buffer).getUint32(0, true);
            if (this.headLength < 4 + length) return;
            const index = JSON.parse(new TextDecoder().decode(head.subarray(4, 4 + length)));
            if (!(index.bytes >= head.length)) throw new Error("rest.data has a damaged index");
            this.whole = new Uint8Array(index.bytes);
            this.whole.set(head);
            this.at = head.length;
            this.files = index.files;
            this.start = 4 + length;
            this.head = null;
            rest.total = index.bytes;
            index.files.forEach(function(file) {
                const part = file[2] || "rest";
                rest.parts[part] = rest.parts[part] || {files: 0, written: 0};
                rest.parts[part].files++;
            });
        } else {
            if (this.at + chunk.length > this.whole.length)
                throw new Error("rest.data is longer than its index says");
            this.whole.set(chunk, this.at);
            this.at += chunk.length;
        }
        this.write();
    };
    Unpacker.prototype.write = function() {
        // The first part makes the folder; a rest that comes first makes it itself.
        if (!FS.analyzePath("/resources").exists) FS.mkdir("/resources");
        while (this.next < this.files.length) {
            const file = this.files[this.next], name = file[0], size = file[1];
            if (this.start + size > this.at) return;
            FS.writeFile("/resources/" + name, this.whole.subarray(this.start, this.start + size));
            rest.written[name] = true;
            const part = file[2] || "rest", counts = rest.parts[part];
            // A debug line, as the game's own: only with ?debug (or a script).
            if (++counts.written === counts.files && (debug || scripted))
                console.log("fangcoif: part " + part + " of the package arrived (" +
                            (this.start + size) + " of " + this.whole.length + " bytes)");
            this.start += size;
            this.next++;
        }
    };
    Unpacker.prototype.finish = function() {
        if (!this.files || this.next < this.files.length || this.at !== this.whole.length)
            throw new Error("rest.data ends inside " +
                            (this.files && this.next < this.files.length
                                 ? this.files[this.next][0] : "its index"));
    };

    // The whole of rest.data, counting its bytes into rest.loaded and writing its files as
    // they come.
    function download() {
        return fetch(url).then(function(response) {
            if (!response.ok) throw new Error("HTTP " + response.status);
            const reader = response.body.getReader();
            const unpacker = new Unpacker();
            rest.loaded = 0;
            function next() {
                return reader.read().then(function(step) {
                    if (step.done) {
                        unpacker.finish();
                        return rest.loaded;
                    }
                    rest.loaded += step.value.length;
                    unpacker.add(step.value);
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
            .then(function(length) {
                rest.arrived = true;
                console.log("fangcoif: the rest of the package arrived (" + length + " bytes)");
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
