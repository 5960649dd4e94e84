// Keeps one build of the page for offline play. scripts/web.sh writes the build's hash and its
// files (each with the SHA-256 of its bytes) into the two lines below; a new build is a new
// worker, which the browser installs beside the running one and starts when no page of the old
// build is open any more.
const BUILD = "@BUILD@";
const FILES = @FILES@;
const STORE = "fangcoif-" + BUILD;
const scope = new URL(self.registration.scope);

// The build's file a request is for ("index.html" for the page itself), or null.
function fileOf(url) {
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
    const name = url.pathname.slice(scope.pathname.length) || "index.html";
    return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

function addressOf(name) {
    return FILES[name].versioned ? name + "?v=" + BUILD : name;
}

async function sha256(bytes) {
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

// The response, stored when its bytes are the build's; false when they are another build's.
async function keep(store, name, response) {
    if (!response.ok) return false;
    const bytes = await response.clone().arrayBuffer();
    if ((await sha256(bytes)) !== FILES[name].sha256) return false;
    await store.put(name, response);
    return true;
}

// The file as a build kept before this one has it, when its bytes are this build's: an update
// takes what did not change from the store instead of the network.
async function fromKeptBuild(name) {
    for (const key of await caches.keys()) {
        if (!key.startsWith("fangcoif-") || key === STORE) continue;
        const kept = await (await caches.open(key)).match(name);
        if (!kept) continue;
        const bytes = await kept.arrayBuffer();
        if ((await sha256(bytes)) === FILES[name].sha256)
            return new Response(bytes, {headers: kept.headers});
    }
    return null;
}

// Files the page fetched through this worker, until they are stored: what comes to be kept
// while one is on its way waits for it rather than fetching it again.
const arriving = new Map();

// Stores those of the build's files (in that order) that the store lacks, from a kept build
// where they are unchanged, else from the network (fresh, or as the browser's cache has them).
async function fill(names, fresh) {
    const store = await caches.open(STORE);
    for (const name of names) {
        if (arriving.has(name)) await arriving.get(name);
        if (await store.match(name)) continue;
        const kept = await fromKeptBuild(name);
        if (kept && (await keep(store, name, kept))) continue;
        const response = await fetch(addressOf(name), {cache: fresh ? "no-cache" : "default"});
        if (!(await keep(store, name, response)))
            throw new Error(name + " on the server is not the one of build " + BUILD);
    }
}

// What the page asks to be kept once it has it: the page itself (fetched before this worker
// took it over), then what its first frame needed, so that a first visit cut short opens
// offline; then, once the rest of the package has arrived, every file.
const PAGE = ["index.html", "offline.js"].filter((name) => name in FILES);
const FIRST = PAGE.concat(["index.js", "index.wasm", "index.data"].filter((n) => n in FILES));
const ALL = FIRST.concat(Object.keys(FILES).filter((name) => !FIRST.includes(name)));
const PARTS = {"keep-page": PAGE, "keep-first": ALL.filter((name) => name !== "rest.data"),
               "keep": ALL};
// One after the other, so that two asks never fetch the same file.
let filling = Promise.resolve();

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const builds = (await caches.keys()).filter((k) => k.startsWith("fangcoif-") && k !== STORE);
        // A first visit keeps the files as its page fetches them through this worker, so
        // nothing comes twice and the page waits for nothing; a new build is kept whole before
        // it takes over from the one the player has.
        if (builds.length) await fill(ALL, true);
        else await self.skipWaiting();
    })());
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const key of await caches.keys())
            if (key.startsWith("fangcoif-") && key !== STORE) await caches.delete(key);
        await self.clients.claim();
    })());
});

self.addEventListener("message", (event) => {
    const names = PARTS[event.data];
    if (!names) return;
    filling = filling.then(() => fill(names, false)).catch((error) => console.error(error));
    event.waitUntil(filling);
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET") return;
    const url = new URL(request.url);
    // Only the build's own files are answered, the page under its own address or the folder's:
    // any other address of the folder (another page beside the game) goes to the network.
    const name = fileOf(url);
    if (!name) return;
    const version = url.searchParams.get("v");
    // A page of another build asks for its own files: this build's are no answer to it.
    if (request.mode !== "navigate" && version !== null && version !== BUILD) {
        event.respondWith(Response.error());
        return;
    }
    event.respondWith((async () => {
        const store = await caches.open(STORE);
        const kept = await store.match(name);
        if (kept) return kept;
        const response = await fetch(request);
        const stored = keep(store, name, response.clone()).catch(() => false);
        arriving.set(name, stored);
        event.waitUntil(stored.finally(() => arriving.delete(name)));
        return response;
    })());
});
