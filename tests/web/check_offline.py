"""After one visit the page can be installed (the browser finds no fault with its web app
manifest, icons and service worker) and plays offline: its service worker kept every file of
the build, so with the server stopped a reload still opens the page, and the driver plays a
script there to the same final state as the native driver (frame, scene, nodes, globals,
settings).

    python3 check_offline.py NATIVE_BINARY SITE WORK

The script is the site's demo.script, which the worker keeps with the page. Exit status 0 when
all of it holds."""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402
from check_demo import COMPARED_KEYS, PAGE_TIMEOUT, fail, page_file, run_native, targets  # noqa: E402
from site_server import SiteServer  # noqa: E402


def build_files(site):
    """The files the worker keeps: the site's own, without the gzip copies and the worker."""
    return sorted(n for n in os.listdir(site)
                  if not n.endswith(".gz") and n != "service-worker.js")


def kept_files(page):
    return page.evaluate("""(async () => {
        const names = [];
        for (const key of await caches.keys()) {
            const store = await caches.open(key);
            for (const request of await store.keys())
                names.push(key + " " + new URL(request.url).pathname.slice(1));
        }
        return names;
    })()""")


def main():
    binary, site, work = arguments(__doc__, 3)
    script = os.path.join(site, "demo.script")
    dump_target, _, _ = targets(script)
    native_folder = os.path.join(work, "native")
    native_stdout = run_native(binary, script, native_folder)
    if dump_target == "-":
        native_dump = json.loads(native_stdout[-1])
    else:
        with open(os.path.join(native_folder, dump_target), encoding="utf-8") as f:
            native_dump = json.load(f)
    wanted = build_files(site)

    with SiteServer(site) as server, ChromiumPage() as page:
        # The first visit: the game, played as it opens; the rest of the package streams in.
        page.open(server.url)
        if page.wait_for_console(lambda l: l[2].startswith("fangcoif: first frame"), 60) is None:
            fail("the first visit drew no frame")
        if page.wait_for_console(lambda l: "rest of the package arrived" in l[2], 60) is None:
            fail("the rest of the package did not arrive")
        deadline = time.monotonic() + 30
        while True:
            kept = kept_files(page)
            stores = {k.split(" ", 1)[0] for k in kept}
            names = sorted(k.split(" ", 1)[1] for k in kept)
            if names == wanted and len(stores) == 1:
                break
            if time.monotonic() > deadline:
                fail("the worker kept %s, not the build's %s" % (kept, wanted))
            page.pump(0.3)

        faults = page.call("Page.getInstallabilityErrors", session=True)["installabilityErrors"]
        if faults:
            fail("the browser would not install the page: %s" % faults)
        manifest = page.call("Page.getAppManifest", session=True)
        if manifest.get("errors") or not manifest.get("url", "").endswith("app.webmanifest"):
            fail("the web app manifest: %s" % manifest)

        server.stop()
        page.open(server.url + "index.html?script=demo.script")
        end = page.wait_for_console(
            lambda line: line[2].startswith("fangcoif: the script ended")
            or line[2].startswith("fangcoif: script line")
            or line[2].startswith("fangcoif: cannot") or line[1] == "exception",
            PAGE_TIMEOUT)
        os.makedirs(work, exist_ok=True)
        with open(os.path.join(work, "console.log"), "w", encoding="utf-8") as log:
            for at, level, text in page.console:
                log.write("%8.3f %-8s %s\n" % (at, level, text))
        if end is None or not end[2].startswith("fangcoif: the script ended"):
            fail("offline, the page did not play the script: %s" % (end and end[2]))
        if page.evaluate("navigator.serviceWorker.controller !== null") is not True:
            fail("the offline page is not the service worker's")
        if dump_target == "-":
            dumps = [text for _, level, text in page.console
                     if level == "log" and text.startswith("{")]
            if not dumps:
                fail("the offline page wrote no dump on its console")
            web_dump = json.loads(dumps[-1])
        else:
            web_dump = json.loads(page_file(page, "/out/" + dump_target))
        missing = [text for _, _, text in page.console if "cannot load picture" in text]
        if missing:
            fail("offline, pictures were missing: %s" % missing[:3])
    for key in COMPARED_KEYS:
        if native_dump.get(key) != web_dump.get(key):
            fail("offline, the dumps differ in %s" % key)
    print("web offline check: the page can be installed; after one visit the worker kept all %d "
          "files of the build; with "
          "the server stopped the page played demo.script to frame %d, scene %s, and the dumps "
          "agree in %s" % (len(wanted), native_dump["frame"], native_dump["scene"],
                           ", ".join(COMPARED_KEYS)))


if __name__ == "__main__":
    main()
