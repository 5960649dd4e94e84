"""A photo taken in the web page is kept in the browser: the dress-up's camera writes it into the
page's folder, the folder is saved in IndexedDB without anything else asking for it, and after a
reload the photo is there again and the album opens from home.

    python3 check_album.py SITE WORK

Exit status 0 when all of it holds."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments, screens, wait_for_screen, wait_until  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402
from check_demo import serve, fail  # noqa: E402
from check_page import click, start  # noqa: E402

# The photos the browser keeps: names and sizes under /save/album in the page's IndexedDB.
STORED_PHOTOS = """new Promise((resolve) => {
    const open = indexedDB.open("/save");
    open.onerror = () => resolve([]);
    open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) return resolve([]);
        const all = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
        const found = [];
        all.onerror = () => resolve(found);
        all.onsuccess = () => {
            const cursor = all.result;
            if (!cursor) return resolve(found);
            const key = String(cursor.key);
            if (key.startsWith("/save/album/photo-") && cursor.value.contents)
                found.push([key.slice("/save/album/".length), cursor.value.contents.length]);
            cursor.continue();
        };
    };
})"""

# The photos in the page's own folder now: names and sizes.
PAGE_PHOTOS = """(() => {
    try {
        return FS.readdir("/save/album").filter((n) => n.startsWith("photo-"))
            .map((n) => [n, FS.stat("/save/album/" + n).size]);
    } catch (error) { return []; }
})()"""


def wait_for_screen_ending(page, ending):
    if not wait_until(page, lambda: any(s.endswith(ending) for s in screens(page))):
        fail("the page opened no %s screen; it opened %s" % (ending, screens(page)))


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    server, port = serve(site, None, work)
    url = "http://127.0.0.1:%d/index.html?debug" % port
    try:
        with ChromiumPage() as page:
            page.call("Emulation.setDeviceMetricsOverride",
                      {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False},
                      session=True)
            start(page, url)
            click(page, 822, 224)  # Start
            wait_for_screen(page, "Fangcoif_LevelScreen")
            click(page, 710, 300)  # a character: its bath
            wait_for_screen_ending(page, "_bath")
            click(page, 967, 724)  # the bath's dress-up button
            wait_for_screen_ending(page, "_dressup")
            click(page, 190, 714)  # the camera
            taken = page.wait_for_console(lambda l: l[2].startswith("Photo photo-"), 30)
            if taken is None:
                fail("the camera took no photo (%s)" %
                     [t for _, _, t in page.console if "photo" in t.lower()][-3:])
            name = taken[2].split()[1]

            # Saved in the browser by the game itself, beside the settings.
            stored = []

            def saved():
                stored[:] = page.evaluate(STORED_PHOTOS)
                return any(n == name for n, _ in stored)
            if not wait_until(page, saved):
                fail("the browser's storage holds no %s (it holds %s)" % (name, stored))
            size = dict(map(tuple, page.evaluate(PAGE_PHOTOS)))[name]
            if dict(map(tuple, stored))[name] != size:
                fail("the browser keeps %d bytes of %s, the page wrote %d" %
                     (dict(map(tuple, stored))[name], name, size))

            # A reload: the photo is there again, whole, and the album opens from home.
            start(page, url)
            after = dict(map(tuple, page.evaluate(PAGE_PHOTOS)))
            if after.get(name) != size:
                fail("after a reload the page's album holds %s, not %s of %d bytes" %
                     (after, name, size))
            click(page, 480, 650)  # home's album button
            wait_for_screen(page, "Fangcoif_AlbumScreen")
            errors = [text for _, level, text in page.console if level in ("error", "exception")]
            if errors:
                fail("the page reported errors: %s" % errors[:3])
    finally:
        server.terminate()
        server.wait()
    print("web album check: %s (%d bytes) was saved in IndexedDB, is back after a reload and "
          "the album opens from home" % (name, size))


if __name__ == "__main__":
    main()
