"""The web page played the way a child plays it, in headless Chromium: the first click starts
the sound, two fingers touch the game at once, mouse clicks open the screens, the browser's
Back and Escape are the back key, the settings store is saved in the browser's IndexedDB and
the page's folder is back after a reload, and Share hands the browser Image_Save.png as a
download.

    python3 check_page.py SITE WORK

Exit status 0 when all of it holds."""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments, audio_state, wait_for_screen, wait_until  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402
from check_demo import serve, fail  # noqa: E402


def click(page, x, y):
    """A left click at a design point (y up): the pointer moves there, rests, lifts."""
    at = {"x": x, "y": 768 - y, "button": "left", "clickCount": 1}
    page.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": 768 - y},
              session=True)
    page.call("Input.dispatchMouseEvent", dict(at, type="mousePressed"), session=True)
    page.pump(0.1)
    page.call("Input.dispatchMouseEvent", dict(at, type="mouseReleased"), session=True)


def start(page, url):
    page.open(url)
    if page.wait_for_console(lambda l: l[2].startswith("fangcoif: first frame at"), 60) is None:
        fail("the page drew no frame")
    page.pump(0.6)
    # Browsers hold the sound until the first touch; the first click starts it.
    if audio_state(page) != "suspended":
        fail("the sound is %s before the first touch" % audio_state(page))
    click(page, 538, 203)  # the splash's Play picture
    if not wait_until(page, lambda: audio_state(page) == "running"):
        fail("the first click left the sound %s" % audio_state(page))
    wait_for_screen(page, "Fangcoif_HelloWorld")


def saved_settings(page):
    text = page.evaluate("""(() => {
        try { return FS.readFile("/save/settings.json", {encoding: "utf8"}); }
        catch (error) { return ""; }
    })()""")
    return json.loads(text)["values"] if text else {}


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    server, port = serve(site, None, work)
    # The check reads the game's debug lines ([platform] sendScreen(...)), printed with ?debug.
    url = "http://127.0.0.1:%d/index.html?debug" % port
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads)
    try:
        with ChromiumPage() as page:
            page.call("Emulation.setDeviceMetricsOverride",
                      {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False},
                      session=True)
            page.call("Browser.setDownloadBehavior",
                      {"behavior": "allow", "downloadPath": downloads})
            start(page, url)

            # Two fingers at once on home: each is a touch of its own, at its own place.
            page.call("Emulation.setTouchEmulationEnabled", {"enabled": True,
                                                             "maxTouchPoints": 5},
                      session=True)
            fingers = [{"x": 300, "y": 768 - 400, "id": 1}, {"x": 700, "y": 768 - 300, "id": 2}]
            page.call("Input.dispatchTouchEvent", {"type": "touchStart",
                                                   "touchPoints": fingers}, session=True)
            page.pump(0.2)
            page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []},
                      session=True)
            touched = ["Began --->  X : %d.000000  Y : %d.000000" % (x, y)
                       for x, y in ((300, 400), (700, 300))]

            def began():
                return [text for _, _, text in page.console if text.startswith("Began --->")]
            wait_until(page, lambda: all(line in began() for line in touched))
            for line, (x, y) in zip(touched, ((300, 400), (700, 300))):
                if line not in began():
                    fail("the finger at %d, %d did not touch the game (%s)" % (x, y, began()))

            # Start opens the character selection; the browser's Back returns home.
            click(page, 822, 224)
            wait_for_screen(page, "Fangcoif_LevelScreen")
            page.evaluate("history.back()")
            wait_for_screen(page, "Fangcoif_HelloWorld", 2)
            # Escape does the same.
            click(page, 822, 224)
            wait_for_screen(page, "Fangcoif_LevelScreen", 2)
            for kind in ("rawKeyDown", "keyUp"):
                page.call("Input.dispatchKeyEvent",
                          {"type": kind, "key": "Escape", "code": "Escape",
                           "windowsVirtualKeyCode": 27, "nativeVirtualKeyCode": 27},
                          session=True)
            wait_for_screen(page, "Fangcoif_HelloWorld", 3)

            # The launch wrote the settings store; the flush saved it in the browser's
            # IndexedDB, where the page's folder /save is kept.
            stored = page.evaluate("""new Promise((resolve) => {
                const open = indexedDB.open("/save");
                open.onerror = () => resolve(null);
                open.onsuccess = () => {
                    const db = open.result;
                    if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
                    const get = db.transaction("FILE_DATA").objectStore("FILE_DATA")
                        .get("/save/settings.json");
                    get.onerror = () => resolve(null);
                    get.onsuccess = () => resolve(get.result
                        ? new TextDecoder().decode(get.result.contents) : null);
                };
            })""")
            if not stored:
                fail("the settings store was not saved in the browser's storage")
            values = json.loads(stored)["values"]
            if values != saved_settings(page):
                fail("the browser keeps %s, the page has %s" % (values, saved_settings(page)))

            # Share: the picture of the home screen is offered as a download.
            click(page, 380, 650)
            offered = page.wait_for_console(
                lambda l: l[2].startswith("[platform] share sheet: Image_Save.png offered"), 10)
            if offered is None:
                fail("Share offered no download")
            deadline = time.monotonic() + 10
            path = os.path.join(downloads, "Image_Save.png")
            while time.monotonic() < deadline and not os.path.isfile(path):
                page.pump(0.2)
            if not os.path.isfile(path):
                fail("the browser saved no Image_Save.png (got %s)" % os.listdir(downloads))
            with open(path, "rb") as f:
                if f.read(8) != b"\x89PNG\r\n\x1a\n":
                    fail("the downloaded Image_Save.png is no PNG")

            # What the folder held when it was last saved is there after a reload, before the
            # game starts.
            page.evaluate("""new Promise((resolve, reject) => {
                FS.writeFile("/save/kept.txt", "kept");
                FS.syncfs(false, (error) => error ? reject(error) : resolve(true));
            })""")
            page.open(url)
            if page.wait_for_console(lambda l: l[2].startswith("fangcoif: first frame"),
                                     60) is None:
                fail("the reloaded page drew no frame")
            kept = page.evaluate("""(() => {
                try { return FS.readFile("/save/kept.txt", {encoding: "utf8"}); }
                catch (error) { return ""; }
            })()""")
            if kept != "kept":
                fail("the page's saved folder was not there after a reload")
            errors = [text for _, level, text in page.console if level in ("error", "exception")]
            if errors:
                fail("the page reported errors: %s" % errors[:3])
    finally:
        server.terminate()
        server.wait()
    print("web page check: the first click starts the sound, two fingers touch at once, clicks "
          "open the screens, Back and Escape go back, the settings "
          "store (%s) is saved in IndexedDB and its folder is back after a reload, Share "
          "downloads Image_Save.png" % ", ".join(sorted(values)))


if __name__ == "__main__":
    main()
