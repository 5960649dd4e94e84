"""A phone's browser without WebGL, 390 x 844 CSS pixels at a device pixel ratio of 3, held
upright and sideways, and each turned the other way round: a tap on the drawn Play and Start presses them, and SDL's software renderer
fills the letterboxed canvas with the character selection as WebGL does (not a third of it in
its top left corner).

    python3 check_phone_nowebgl.py SITE WORK

WORK receives the screenshots: phone-webgl-WxH.png and phone-nowebgl-WxH.png of both ways
round, and -turned.png of each after turning it. Exit status 0 when all of it holds."""

import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402
from page_checks import (arguments, PLAY, START, canvas_box, copy_site, drawn_at, fail,  # noqa: E402
                         serve, stop, wait_for_first_frame, wait_for_screen)
from png_pixels import difference, read_png  # noqa: E402

NO_WEBGL = ["--disable-webgl", "--disable-3d-apis"]
PHONE = (390, 844, 3)
# The shot tolerance of check_nowebgl, on the canvas in blocks of BLOCK x BLOCK pixels: SDL's
# software renderer takes the nearest texel of a picture it stretches where GL filters it, and
# at three device pixels to a CSS pixel every picture is stretched, so single pixels of every
# edge differ, and the selection's confetti flies where it will. A picture drawn at a third of
# the canvas differs by far more.
MAX_MEAN_DIFFERENCE = 1.0
MAX_OFF_PIXELS = 0.02
BLOCK = 30  # ten CSS pixels
SETTLE_SECONDS = 2.0

HAS_WEBGL = "!!document.createElement('canvas').getContext('webgl')"


def selection(webgl, url, width, height, scale, path):
    """A phone of that size: a tap on the drawn Play and then on Start, and the screenshot of
    the character selection they lead to (saved at path); its canvas's part."""
    with ChromiumPage(extra_args=[] if webgl else NO_WEBGL) as page:
        page.set_size(width, height, scale, True)
        page.open(url)
        wait_for_first_frame(page)
        if page.evaluate(HAS_WEBGL) != webgl:
            fail("the browser %s WebGL" % ("lacks" if webgl else "still offers"))
        page.pump(0.5)
        box = canvas_box(page)
        want = (round(box["width"] * scale), round(box["height"] * scale))
        if abs(box["pixelWidth"] - want[0]) > scale or abs(box["pixelHeight"] - want[1]) > scale:
            fail("%dx%d %s WebGL: the canvas has %d x %d pixels for %.1f x %.1f CSS pixels"
                 % (width, height, "with" if webgl else "without", box["pixelWidth"],
                    box["pixelHeight"], box["width"], box["height"]))
        page.tap(*drawn_at(box, *PLAY))
        wait_for_screen(page, "Fangcoif_HelloWorld")
        page.pump(2.5)
        page.tap(*drawn_at(canvas_box(page), *START))
        wait_for_screen(page, "Fangcoif_LevelScreen")
        # The selection once its pictures have come in and settled.
        page.pump(SETTLE_SECONDS)
        game = canvas_part(page, path, scale)
        # Turned the other way round, the canvas takes its new size and is drawn whole again.
        page.set_size(height, width, scale, True)
        page.pump(SETTLE_SECONDS)
        turned = canvas_part(page, path.replace(".png", "-turned.png"), scale)
        errors = [text for _, level, text in page.console if level in ("error", "exception")]
        if errors:
            fail("the page reported errors: %s" % errors[:3])
    return game, turned


def canvas_part(page, path, scale):
    """A screenshot saved at path, and its canvas's part: the bars hold the page's animated
    picture to turn the device, which no two runs catch at the same moment."""
    page.save_screenshot(path)
    box = canvas_box(page)
    left, top = round(box["left"] * scale), round(box["top"] * scale)
    return crop(read_png(path), left, top, box["pixelWidth"], box["pixelHeight"])


def crop(png, left, top, width, height):
    """The part of the picture, in blocks of BLOCK x BLOCK pixels averaged."""
    w, h, rows = png
    picture = Image.frombytes("RGBA", (w, h), b"".join(rows))
    width, height = min(width, w - left) // BLOCK, min(height, h - top) // BLOCK
    part = picture.crop((left, top, left + width * BLOCK, top + height * BLOCK)).reduce(BLOCK)
    data = part.tobytes()
    return width, height, [data[y * width * 4:(y + 1) * width * 4] for y in range(height)]


def main():
    site, work = arguments(__doc__, 2)
    folder = copy_site(site, os.path.join(work, "served"))
    server, port = serve(folder)
    url = "http://127.0.0.1:%d/index.html?debug" % port
    report = []
    try:
        width, height, scale = PHONE
        for w, h in ((width, height), (height, width)):
            what = "%dx%d" % (w, h)
            gl = selection(True, url, w, h, scale, os.path.join(work, "phone-webgl-%s.png" % what))
            sw = selection(False, url, w, h, scale,
                        os.path.join(work, "phone-nowebgl-%s.png" % what))
            for how, a, b in (("", gl[0], sw[0]), (" turned", gl[1], sw[1])):
                mean, off = difference(a, b)
                if mean > MAX_MEAN_DIFFERENCE or off > MAX_OFF_PIXELS:
                    fail("at %s x %d%s without WebGL the page differs from the one with it: "
                         "mean %.3f of 255, %.2f%% of blocks off (see %s)"
                         % (what, scale, how, mean, off * 100, work))
                report.append("%s%s %.3f/%.2f%%" % (what, how, mean, off * 100))
    finally:
        stop(server)
    print("web phone check: without WebGL at a device pixel ratio of %d the canvas is drawn "
          "whole as with WebGL (mean difference of 255 / blocks off: %s) and taps on Play and "
          "Start press them" % (PHONE[2], ", ".join(report)))


if __name__ == "__main__":
    main()
