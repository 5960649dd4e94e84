"""The page's shape on phones, tablets and desktops, in headless Chromium: the game keeps its
4:3 shape, as large as the page allows and centred, its bars in the page's colour take no
touch; held upright a picture below the game asks to turn the device; a full-screen button
sits in a bar that has room for it. A finger (on a phone) or the mouse (on a desktop) on the
drawn centre of a button presses it, at every size and after the device is turned.

    python3 check_shape.py SITE WORK

WORK receives a screenshot of every size (shape-WxH.png, and shape-WxH-turned.png after
turning). Exit status 0 when all of it holds."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402
from page_checks import (arguments, PLAY, START, canvas_box, copy_site, drawn_at, fail,  # noqa: E402
                         serve, stop, wait_for_first_frame, wait_for_screen, wait_until)

# Width, height, device pixel ratio, a phone's browser; whether the full-screen button has a
# bar to sit in.
SIZES = (
    (390, 844, 3, True, True),
    (844, 390, 3, True, True),
    (1024, 768, 1, False, False),
    (1920, 1080, 1, False, True),
)

SHOWN = """(() => {
    const shown = (id) => {
        const e = document.getElementById(id);
        const r = e.getBoundingClientRect();
        return getComputedStyle(e).display !== "none" && r.width > 0 && r.height > 0
            ? {left: r.left, top: r.top, right: r.right, bottom: r.bottom} : null;
    };
    return {turn: shown("turn"), fullscreen: shown("fullscreen"),
            loading: shown("loading")};
})()"""


def began_lines(page):
    return [text for _, _, text in page.console if text.startswith("Began --->")]


def check_shape(page, size):
    """The canvas is 4:3 in CSS pixels and in its own, fills the page one way and is
    centred; the page's parts that show are where they belong. The page takes a new size in
    its next frames: the shape is checked once it has settled, or its last fault is told."""
    found = []

    def settled():
        found[:] = [shape_fault(page, size)]
        return found[0][0] is None
    wait_until(page, settled)
    fault, box, parts = found[0]
    if fault:
        fail(fault)
    return box, parts


def shape_fault(page, size):
    """What is wrong with the page's shape (None when nothing is), its canvas box and the
    parts that show."""
    box = canvas_box(page)
    parts = page.evaluate(SHOWN)
    w, h = box["pageWidth"], box["pageHeight"]
    what = "%dx%d" % (w, h)
    right = w - box["left"] - box["width"]
    bottom = h - box["top"] - box["height"]
    upright = h > w
    faults = (
        (abs(box["width"] * 3 - box["height"] * 4) > 4,
         "the game is %.1f x %.1f CSS pixels, not 4:3" % (box["width"], box["height"])),
        (abs(box["pixelWidth"] * 3 - box["pixelHeight"] * 4) > 4 * size[2],
         "the canvas has %d x %d pixels, not 4:3" % (box["pixelWidth"], box["pixelHeight"])),
        (abs(box["width"] - w) > 1 and abs(box["height"] - h) > 1,
         "the game (%.1f x %.1f) fills the page neither way" % (box["width"], box["height"])),
        (abs(box["left"] - right) > 1 or abs(box["top"] - bottom) > 1,
         "the game is not centred (%s)" % box),
        (parts["loading"] is not None, "the loading screen still covers the game"),
        (upright != (parts["turn"] is not None),
         "the picture to turn the device is %s" % ("shown" if parts["turn"] else "missing")),
        (parts["turn"] is not None and parts["turn"]["top"] < box["top"] + box["height"] - 1,
         "the picture to turn the device covers the game"),
    )
    for wrong, fault in faults:
        if wrong:
            return "%s: %s" % (what, fault), box, parts
    return None, box, parts


def check_bars_take_no_touch(page, box):
    """A finger on a bar (and the turn picture in it) is no touch of the game."""
    w, h = box["pageWidth"], box["pageHeight"]
    bars = []
    if box["left"] >= 8:
        bars.append((box["left"] / 2, h / 2))
    if box["top"] >= 8:
        bars.append((w / 2, h - box["top"] / 2))
    before = len(began_lines(page))
    for x, y in bars:
        page.tap(x, y)
    page.pump(0.3)
    if len(began_lines(page)) != before:
        fail("a finger on a bar touched the game: %s" % began_lines(page)[before:])


def check_fullscreen(page, parts, offered, what):
    """The button is offered where a bar has room for it; it makes the page full screen,
    and then it is no longer offered."""
    if (parts["fullscreen"] is not None) != offered:
        fail("%s: the full-screen button is %s" % (
            what, "shown" if parts["fullscreen"] else "not shown"))
    if not offered:
        return
    button = parts["fullscreen"]
    box = canvas_box(page)
    inside = (button["right"] > box["left"] and button["left"] < box["left"] + box["width"]
              and button["bottom"] > box["top"] and button["top"] < box["top"] + box["height"])
    if inside:
        fail("%s: the full-screen button covers the game" % what)
    page.tap((button["left"] + button["right"]) / 2, (button["top"] + button["bottom"]) / 2)
    if not wait_until(page, lambda: page.evaluate(
            "document.fullscreenElement === document.documentElement")):
        fail("%s: the full-screen button did not make the page full screen" % what)
    if not wait_until(page, lambda: page.evaluate(SHOWN)["fullscreen"] is None):
        fail("%s: the full-screen button is still offered in full screen" % what)
    page.evaluate("document.exitFullscreen().then(() => true)")
    if not wait_until(page, lambda: page.evaluate(SHOWN)["fullscreen"] is not None):
        fail("%s: the full-screen button is not offered again after full screen" % what)


def main():
    site, work = arguments(__doc__, 2)
    folder = copy_site(site, os.path.join(work, "served"))
    server, port = serve(folder)
    url = "http://127.0.0.1:%d/index.html?debug" % port
    try:
        with ChromiumPage() as page:
            for size in SIZES:
                width, height, scale, mobile, offered = size
                what = "%dx%d" % (width, height)
                page.set_size(width, height, scale, mobile)
                page.open(url)
                wait_for_first_frame(page)
                page.pump(0.5)
                box, parts = check_shape(page, size)
                page.save_screenshot(os.path.join(work, "shape-%s.png" % what))
                check_bars_take_no_touch(page, box)
                check_fullscreen(page, parts, offered, what)
                # A finger on a phone, the mouse on a desktop.
                press = page.tap if mobile else page.click
                press(*drawn_at(canvas_box(page), *PLAY))
                wait_for_screen(page, "Fangcoif_HelloWorld")

                # Turned the other way round, the game takes the new shape and a finger on
                # Start still presses it.
                page.set_size(height, width, scale, mobile)
                check_shape(page, (height, width, scale))
                page.save_screenshot(os.path.join(work, "shape-%s-turned.png" % what))
                press(*drawn_at(canvas_box(page), *START))
                wait_for_screen(page, "Fangcoif_LevelScreen")
            errors = [text for _, level, text in page.console if level in ("error", "exception")]
            if errors:
                fail("the page reported errors: %s" % errors[:3])
    finally:
        stop(server)
    print("web shape check: at %s the game is 4:3 and centred, its bars take no touch, a tap "
          "or click on Play and, turned, on Start presses them; screenshots in %s"
          % (", ".join("%dx%d" % s[:2] for s in SIZES), work))


if __name__ == "__main__":
    main()
