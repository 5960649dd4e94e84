"""A photo is taken in the web page only once the browser's storage has kept it. Where the
storage keeps it, the photo is in IndexedDB when the page says it is taken, and the page asks
once for persistent storage and says what the browser answered. Where the storage refuses it
(every IndexedDB put fails with QuotaExceededError, or indexedDB.open throws SecurityError,
stubbed before the page loads), the sad shutter plays, no photo is said taken (no flash, no
flying copy), the album does not open on it, the page's folder holds nothing of it, and after a
reload with the storage working again it is not there either.

    python3 check_photo_storage.py SITE WORK

Exit status 0 when all of it holds."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments, screens, wait_for_screen, wait_until  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402
from check_album import PAGE_PHOTOS, STORED_PHOTOS, wait_for_screen_ending  # noqa: E402
from check_demo import serve, fail  # noqa: E402
from check_page import click, start  # noqa: E402

TAKEN = "Photo photo-"
NOT_KEPT = "No photo: it could not be kept"
PERSIST = "Storage kept when space runs short: "

# The storage's two refusals, in place before the page's own scripts run.
REFUSALS = [
    ("every put fails with QuotaExceededError", """
        IDBObjectStore.prototype.put = function() {
            throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        };"""),
    ("indexedDB.open throws SecurityError", """
        IDBFactory.prototype.open = function() {
            throw new DOMException("Access to the IndexedDB API is denied.", "SecurityError");
        };"""),
]

# Every file of the page's album folder, photos and small copies.
ALBUM_FILES = """(() => {
    try { return FS.readdir("/save/album").filter((n) => n != "." && n != ".."); }
    catch (error) { return []; }
})()"""


def lines_starting(page, start):
    return [t for _, _, t in page.console if t.startswith(start)]


def to_dressup(page):
    click(page, 822, 224)  # Start
    wait_for_screen(page, "Fangcoif_LevelScreen")
    click(page, 710, 300)  # a character: its bath
    wait_for_screen_ending(page, "_bath")
    click(page, 967, 724)  # the bath's dress-up button
    wait_for_screen_ending(page, "_dressup")


def tap_camera(page):
    """Taps the camera; the line that settles the photo, taken or not."""
    before = len(page.console)
    click(page, 190, 714)
    settled = page.wait_for_console(
        lambda l: page.console.index(l) >= before and
        (l[2].startswith(TAKEN) or l[2].startswith(NOT_KEPT)), 30)
    if settled is None:
        fail("a tap on the camera settled nothing (%s)" %
             [t for _, _, t in page.console[before:] if "photo" in t.lower()][-3:])
    return settled[2]


def check_kept(page, url):
    start(page, url)
    to_dressup(page)
    settled = tap_camera(page)
    if not settled.startswith(TAKEN):
        fail("with the storage working, the camera said %r" % settled)
    name = settled.split()[1]
    # Said taken once the storage holds it, not before.
    stored = dict(map(tuple, page.evaluate(STORED_PHOTOS)))
    page_photos = dict(map(tuple, page.evaluate(PAGE_PHOTOS)))
    if stored.get(name) != page_photos.get(name):
        fail("%s was said taken while the browser's storage held %s of its %s bytes" %
             (name, stored.get(name), page_photos.get(name)))
    if page.wait_for_console(lambda l: l[2].startswith(PERSIST), 10) is None:
        fail("the page did not say what the browser answered to persistent storage")
    page.pump(1.2)  # the camera's rest
    second = tap_camera(page)
    if not second.startswith(TAKEN):
        fail("the second photo: %r" % second)
    page.pump(1.0)
    asked = lines_starting(page, PERSIST)
    if len(asked) != 1:
        fail("persistent storage was asked for %d times: %s" % (len(asked), asked))
    return name, asked[0][len(PERSIST):]


def check_refused(page, url, label, stub, shot):
    script = page.call("Page.addScriptToEvaluateOnNewDocument", {"source": stub},
                       session=True)["identifier"]
    start(page, url)
    to_dressup(page)
    settled = tap_camera(page)
    page.pump(1.0)  # a flight that would have started lands within this
    if settled.startswith(TAKEN) or lines_starting(page, TAKEN):
        fail("%s: the page said %r" % (label, lines_starting(page, TAKEN)[0]))
    files = page.evaluate(ALBUM_FILES)
    if files:
        fail("%s: the page's album folder still holds %s" % (label, files))
    page.save_screenshot(shot)
    # The photo book beside the camera opens the album only once a photo was taken.
    click(page, 300, 714)
    page.pump(1.5)
    if any(s == "Fangcoif_AlbumScreen" for s in screens(page)):
        fail("%s: the album opened on the photo the storage refused" % label)

    # With the storage working again, a reload finds nothing of it.
    page.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script}, session=True)
    start(page, url)
    after, stored = page.evaluate(PAGE_PHOTOS), page.evaluate(STORED_PHOTOS)
    if after or stored:
        fail("%s: after a reload the page holds %s and the storage %s" % (label, after, stored))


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
            name, answer = check_kept(page, url)
        for number, (label, stub) in enumerate(REFUSALS):
            with ChromiumPage() as page:
                page.call("Emulation.setDeviceMetricsOverride",
                          {"width": 1024, "height": 768, "deviceScaleFactor": 1,
                           "mobile": False}, session=True)
                check_refused(page, url, label, stub,
                              os.path.join(work, "refused-%d.png" % number))
    finally:
        server.terminate()
        server.wait()
    print("web photo storage check: %s was in IndexedDB when said taken, persistent storage "
          "asked for once (%s); refused (%s) a photo is not taken, not listed and not there "
          "after a reload" % (name, answer, "; ".join(label for label, _ in REFUSALS)))


if __name__ == "__main__":
    main()
