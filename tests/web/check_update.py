"""A new build replaces the one the service worker kept, and no page mixes the two: the page
that opens while the new build installs is the kept one whole; once no page of the old build is
open the next one is the new build whole, and only its files are kept.

    python3 check_update.py SITE WORK

The new build is the site with another demo script (its hash, page and worker changed to match,
as scripts/web.sh would make them). Exit status 0 when all of it holds."""

import hashlib
import json
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402
from check_demo import fail  # noqa: E402
from site_server import SiteServer  # noqa: E402

FILES_START, FILES_END = "const FILES = ", ";\nconst STORE"


def worker_parts(text):
    build = text.split('const BUILD = "', 1)[1].split('"', 1)[0]
    files = json.loads(text.split(FILES_START, 1)[1].split(FILES_END, 1)[0])
    return build, files


def next_demo(folder):
    """The next build's change: a line more in demo.script. The files it changed."""
    with open(os.path.join(folder, "demo.script"), "a", encoding="utf-8") as f:
        f.write("# the next build\n")
    return ["demo.script"]


def new_build(site, folder, change=next_demo):
    """A copy of the site as the next build, changed by change (another demo.script unless
    given); its hash."""
    shutil.copytree(site, folder)
    for name in os.listdir(folder):
        if name.endswith(".gz"):
            os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as f:
        worker = f.read()
    old, files = worker_parts(worker)
    new = hashlib.sha256(old.encode() + b" next").hexdigest()[:16]
    changed = change(folder)
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        page = f.read().replace("?v=" + old, "?v=" + new)
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    for name in set(changed) | {"index.html"}:
        with open(os.path.join(folder, name), "rb") as f:
            files[name]["sha256"] = hashlib.sha256(f.read()).hexdigest()
    head, rest = worker.split(FILES_START, 1)
    worker = (head.replace('const BUILD = "%s"' % old, 'const BUILD = "%s"' % new) + FILES_START
              + json.dumps(files, indent=1) + FILES_END + rest.split(FILES_END, 1)[1])
    with open(os.path.join(folder, "service-worker.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    return old, new


def page_builds(page):
    """The builds the page's own files were asked for with."""
    return page.evaluate("""(() => {
        const builds = new Set();
        for (const entry of performance.getEntriesByType("resource")) {
            const v = new URL(entry.name).searchParams.get("v");
            if (v) builds.add(v);
        }
        for (const script of document.scripts) {
            const v = script.src && new URL(script.src).searchParams.get("v");
            if (v) builds.add(v);
        }
        return Array.from(builds).sort();
    })()""")


def stores(page):
    return page.evaluate("""(async () => {
        const out = {};
        for (const key of await caches.keys())
            out[key] = (await (await caches.open(key)).keys()).length;
        return out;
    })()""")


def wait_until(page, what, test, timeout=60):
    deadline = time.monotonic() + timeout
    while not test():
        if time.monotonic() > deadline:
            fail("timed out waiting until " + what)
        page.pump(0.3)


def open_game(page, url):
    page.open(url)
    if page.wait_for_console(lambda l: l[2].startswith("fangcoif: first frame"), 60) is None:
        fail("the page drew no frame")


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    first = os.path.join(work, "first")
    shutil.copytree(site, first)
    old, new = new_build(site, os.path.join(work, "next"))
    served = os.path.join(work, "served")
    os.symlink(first, served)
    count = len([n for n in os.listdir(site) if not n.endswith(".gz")]) - 1

    with SiteServer(served) as server, ChromiumPage() as page:
        open_game(page, server.url)
        wait_until(page, "the first build is kept", lambda: stores(page) == {
            "fangcoif-" + old: count})

        # The next build goes up: the page that opens now is still the kept one, whole.
        os.remove(served)
        os.symlink(os.path.join(work, "next"), served)
        open_game(page, server.url)
        if page_builds(page) != [old]:
            fail("while the next build installs, the page used the builds %s" % page_builds(page))
        wait_until(page, "the next build is kept beside the first", lambda: stores(page) == {
            "fangcoif-" + old: count, "fangcoif-" + new: count})

        # No page of the first build is open any more: the next opens with the new build.
        page.open("about:blank")
        page.pump(1.0)
        open_game(page, server.url)
        if page_builds(page) != [new]:
            fail("after the update the page used the builds %s" % page_builds(page))
        script = page.evaluate("fetch('demo.script').then((r) => r.text())")
        if "# the next build" not in script:
            fail("the page's demo.script is the first build's")
        wait_until(page, "only the next build is kept",
                   lambda: stores(page) == {"fangcoif-" + new: count})
    print("web update check: the kept build %s served its page whole while %s installed beside "
          "it; with no page of it open, the next page was %s whole and only its %d files are kept"
          % (old, new, new, count))


if __name__ == "__main__":
    main()
