"""A make-over played in the page to the salon, with a dyed lock and a cut, is kept in the
browser as it goes: the page's makeover.json reaches IndexedDB within the ten seconds of play.
After a reload home shows the card, and the card brings back the salon with the same hair and
clothes: the salon it builds keeps the same make-over, and looks as the kept one did.

    python3 check_kept_makeover.py SITE WORK

WORK receives the screenshots of the salon kept and of the one the card brought back. Exit
status 0 when all of it holds."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments, screens, wait_for_screen, wait_until  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402
from check_demo import serve, fail  # noqa: E402
from check_page import click, start  # noqa: E402
from png_pixels import difference, read_png  # noqa: E402

KEPT = "/save/makeover.json"
# The kept make-over as the browser's IndexedDB holds it: its text, or "".
STORED = """new Promise((resolve) => {
    const open = indexedDB.open("/save");
    open.onerror = () => resolve("");
    open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) return resolve("");
        const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(%s);
        get.onerror = () => resolve("");
        get.onsuccess = () => resolve(get.result && get.result.contents
            ? new TextDecoder().decode(get.result.contents) : "");
    };
})""" % json.dumps(KEPT)
# The same file in the page's own folder.
IN_PAGE = """(() => {
    try { return FS.readFile(%s, {encoding: "utf8"}); } catch (error) { return ""; }
})()""" % json.dumps(KEPT)


def drag(page, x0, y0, x1, y1, steps):
    """A press at one design point (y up), moved in steps to another, and lifted there."""
    def at(x, y):
        return {"x": x, "y": 768 - y, "button": "left", "clickCount": 1}
    page.call("Input.dispatchMouseEvent", dict(at(x0, y0), type="mouseMoved"), session=True)
    page.call("Input.dispatchMouseEvent", dict(at(x0, y0), type="mousePressed"), session=True)
    for i in range(1, steps + 1):
        x, y = x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps
        page.pump(1 / 30)
        page.call("Input.dispatchMouseEvent", dict(at(x, y), type="mouseMoved"), session=True)
    page.call("Input.dispatchMouseEvent", dict(at(x1, y1), type="mouseReleased"), session=True)


def document(text):
    """The kept make-over without its picture, which is drawn anew at each keep; None for none."""
    if not text:
        return None
    doc = json.loads(text)
    doc.pop("picture", None)
    return doc


def shot(page, work, name):
    path = os.path.join(work, name)
    page.save_screenshot(path)
    return read_png(path)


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
            if page.evaluate(IN_PAGE):
                fail("a fresh page holds a kept make-over")
            click(page, 822, 224)  # Start
            wait_for_screen(page, "Fangcoif_LevelScreen")
            click(page, 710, 300)  # the cat: its bath
            wait_for_screen(page, "Fangcoif_Character1_bath")
            click(page, 852, 724)  # the bath's salon button
            wait_for_screen(page, "Fangcoif_character1_haircut")
            entered = []
            if not wait_until(page, lambda: entered.append(document(page.evaluate(STORED)))
                              or entered[-1] is not None):
                fail("entering the salon kept nothing in IndexedDB")
            entered = entered[-1]
            fresh = shot(page, work, "salon-fresh.png")

            # The red swatch and a lock dyed, then the scissors across the hair.
            click(page, 900, 656)
            drag(page, 502, 600, 502, 620, 4)
            click(page, 85, 413)
            drag(page, 420, 520, 600, 520, 8)
            kept = []
            if not wait_until(page, lambda: kept.append(document(page.evaluate(STORED)))
                              or (kept[-1] or {}).get("live_strands") != entered["live_strands"],
                              timeout=60):
                fail("the dye and the cut were not kept in IndexedDB within the ten seconds")
            kept = kept[-1]
            page.pump(1.0)
            if document(page.evaluate(IN_PAGE)) != kept:
                fail("IndexedDB holds another make-over than the page's folder")
            if kept["scene"] != "salon" or kept["character"] != 1:
                fail("the kept make-over is of %s %s" % (kept["scene"], kept["character"]))
            before = shot(page, work, "salon-kept.png")

            # A reload: home's card, and the salon it brings back.
            start(page, url)
            if document(page.evaluate(IN_PAGE)) != kept:
                fail("after a reload the page's folder holds another make-over")
            click(page, 822, 385)  # home's card
            wait_for_screen(page, "Fangcoif_character1_haircut")
            page.pump(12.0)  # past a keep by the ten seconds
            again = document(page.evaluate(STORED))
            if again != kept:
                changed = sorted(k for k in kept if kept[k] != (again or {}).get(k))
                fail("the salon the card brought back keeps another make-over (%s differ)" %
                     changed)
            after = shot(page, work, "salon-continued.png")
            to_kept, to_fresh = difference(after, before)[0], difference(after, fresh)[0]
            if not to_kept < to_fresh:
                fail("the continued salon looks no more like the kept one (%.2f) than like a "
                     "fresh one (%.2f)" % (to_kept, to_fresh))
            errors = [text for _, level, text in page.console if level in ("error", "exception")]
            if errors:
                fail("the page reported errors: %s" % errors[:3])
            if "Fangcoif_HelloWorld" not in screens(page):
                fail("the reload did not open home")
    finally:
        server.terminate()
        server.wait()
    print("web kept make-over check: the dyed and cut salon was kept in IndexedDB; after a "
          "reload the card brought back the same make-over (%d strands, dress %s); the continued "
          "salon is %.2f from the kept one's look, %.2f from a fresh one's"
          % (len(kept["live_strands"]["Character_HairScaleY"]), kept["dress"], to_kept, to_fresh))


if __name__ == "__main__":
    main()
