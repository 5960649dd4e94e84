"""An update downloads only what changed: a new build whose only change is a line of index.html
costs the player that page and the service worker's script, not the whole game again. The new
worker takes every unchanged file from the kept build's store (checked by its SHA-256), and
what it keeps is the new build's, file by file.

    python3 check_update_bytes.py SITE WORK

Exit status 0 when all of it holds."""

import hashlib
import os
import shutil
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "web"))
from chromium_page import ChromiumPage  # noqa: E402
from check_update import new_build, stores, worker_parts  # noqa: E402
from page_checks import arguments, fail, wait_for_first_frame, wait_until  # noqa: E402
import serve  # noqa: E402

# Headers and the worker's own update check, over the changed files' bytes.
SLACK = 16 * 1024

KEPT_HASHES = """(async (key) => {
    const out = {};
    const store = await caches.open(key);
    for (const request of await store.keys()) {
        const bytes = await (await store.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
        out[new URL(request.url).pathname.slice(1)] =
            Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
    }
    return out;
})"""


def retitle(folder):
    """The next build's change: one line of index.html."""
    path = os.path.join(folder, "index.html")
    with open(path, encoding="utf-8") as f:
        page = f.read()
    if page.count("<title>Fangcoif</title>") != 1:
        fail("index.html has no title line to change")
    with open(path, "w", encoding="utf-8") as f:
        f.write(page.replace("<title>Fangcoif</title>", "<title>Fangcoif, make-overs</title>"))
    return ["index.html"]


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    first = os.path.join(work, "first")
    shutil.copytree(site, first)
    nxt = os.path.join(work, "next")
    old, new = new_build(site, nxt, retitle)
    with open(os.path.join(nxt, "service-worker.js"), encoding="utf-8") as f:
        worker = f.read()
    _, files = worker_parts(worker)
    with open(os.path.join(first, "service-worker.js"), encoding="utf-8") as f:
        _, old_files = worker_parts(f.read())
    changed = sorted(n for n in files if files[n]["sha256"] != old_files[n]["sha256"])
    # The unchanged files' gzip copies hold the same bytes in the next build, as web.sh would
    # write them: the server sends what it would send a player.
    for name in files:
        if name not in changed and os.path.isfile(os.path.join(site, name + ".gz")):
            shutil.copyfile(os.path.join(site, name + ".gz"), os.path.join(nxt, name + ".gz"))
    allowed = sum(os.path.getsize(os.path.join(nxt, n)) for n in changed) + len(worker) + SLACK
    whole = sum(min(os.path.getsize(os.path.join(nxt, n + e)) for e in ("", ".gz")
                    if os.path.isfile(os.path.join(nxt, n + e))) for n in files)
    served = os.path.join(work, "served")
    os.symlink(first, served)

    httpd = serve.server(served)
    url = "http://127.0.0.1:%d/" % httpd.server_address[1]
    thread = threading.Thread(target=httpd.serve_forever, daemon=True)
    thread.start()
    try:
        with ChromiumPage() as page:
            page.open(url)
            wait_for_first_frame(page)
            if not wait_until(page, lambda: stores(page) == {"fangcoif-" + old: len(files)}, 60):
                fail("the first build was not kept whole: %s" % stores(page))

            os.remove(served)
            os.symlink(nxt, served)
            before = httpd.handler_class.sent
            started = time.monotonic()
            page.open(url)
            wait_for_first_frame(page)
            if not wait_until(page, lambda: stores(page).get("fangcoif-" + new) == len(files),
                              60):
                fail("the next build was not kept beside the first: %s" % stores(page))
            sent = httpd.handler_class.sent - before
            took = time.monotonic() - started
            kept = page.evaluate("(%s)(%r)" % (KEPT_HASHES, "fangcoif-" + new))
    finally:
        httpd.shutdown()
        httpd.server_close()
    wrong = sorted(n for n in files if kept.get(n) != files[n]["sha256"])
    if wrong:
        fail("the next build's store holds other bytes for %s" % wrong)
    if sent > allowed:
        fail("the update downloaded %d bytes (the whole game is %d); what changed (%s and the "
             "worker) is %d" % (sent, whole, ", ".join(changed), allowed - SLACK))
    print("web update-bytes check: a next build changing only %s downloaded %d bytes of its "
          "%d (%.1f s) and kept its %d files, each with the new build's SHA-256"
          % (", ".join(changed), sent, whole, took, len(files)))


if __name__ == "__main__":
    main()
