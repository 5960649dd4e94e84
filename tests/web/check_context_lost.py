"""A phone takes the page's WebGL context back (WEBGL_lose_context in headless Chromium) in the
middle of a make-over: the cat's bath with its first cream half rubbed off. When the context
comes back the game draws the frame it drew before (the cream's scratches included) and takes
the next tap; when it never comes back, the page's own message with "Try again" shows.

    python3 check_context_lost.py SITE WORK

WORK receives the shots: context-before.png, context-during.png and context-after.png (lost
and given back),
context-gone.png (never given back). Exit status 0 when all of it holds."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402
from page_checks import (arguments, PLAY, START, canvas_box, copy_site, drawn_at, fail,  # noqa: E402
                         screens, serve, stop, wait_for_first_frame, wait_for_screen, wait_until)
from png_pixels import difference, read_png  # noqa: E402

HOME = "Fangcoif_HelloWorld"
SELECTION = "Fangcoif_LevelScreen"
CAT = (710, 300)          # the cat's picture on the selection
CREAM = (967, 534)        # the bath's first cream
RUB = ((450, 350), (600, 450))  # a stroke over the cat that rubs the cream off
SALON = (852, 724)        # the bath's way to the salon
# The shot tolerance of the page checks: a frame drawn from a lost picture (a render texture
# come back empty, say) differs by far more.
MAX_MEAN_DIFFERENCE = 1.0  # per channel, of 255
MAX_OFF_PIXELS = 0.02      # share of pixels with a channel more than 16 apart
# The page waits a few seconds for a lost context before it says so.
GIVE_UP_SECONDS = 15
REMADE = "the renderer was made again"

LOSE = """(() => {
    const canvas = document.getElementById("canvas");
    const gl = canvas.getContext("webgl") || canvas.getContext("webgl2");
    const lose = gl && gl.getExtension("WEBGL_lose_context");
    if (!lose) return false;
    window.fangcoifLose = lose;
    lose.loseContext();
    return true;
})()"""
IS_LOST = "document.getElementById('canvas').getContext('webgl').isContextLost()"
RESTORE = "(() => { window.fangcoifLose.restoreContext(); return true; })()"
MESSAGE = """(() => {
    const loading = document.getElementById("loading");
    const button = document.getElementById("try-again");
    return {failed: loading.classList.contains("failed"),
            title: document.getElementById("message-title").textContent,
            tryAgain: button.getBoundingClientRect().width > 0};
})()"""


def rub(page, start, end, steps=10):
    """One finger from start to end (design points) over a few frames."""
    box = canvas_box(page)
    points = [drawn_at(box, start[0] + (end[0] - start[0]) * i / steps,
                       start[1] + (end[1] - start[1]) * i / steps) for i in range(steps + 1)]
    for i, (x, y) in enumerate(points):
        kind = "touchStart" if i == 0 else "touchMove"
        page.call("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": 1}]}, session=True)
        page.pump(0.05)
    page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []},
              session=True)


def tap_at(page, point):
    page.tap(*drawn_at(canvas_box(page), *point))


def into_the_bath(page, url):
    """The page opened and played to the cat's bath, its first cream rubbed half off."""
    page.set_size(1024, 768, 1, True)
    page.open(url)
    wait_for_first_frame(page)
    page.pump(0.5)
    tap_at(page, PLAY)
    wait_for_screen(page, HOME)
    page.pump(2.5)
    tap_at(page, START)
    wait_for_screen(page, SELECTION)
    opened = len(screens(page))
    tap_at(page, CAT)
    if not wait_until(page, lambda: len(screens(page)) > opened):
        fail("the cat's picture opened no bath")
    page.pump(1.0)
    tap_at(page, CREAM)
    page.pump(0.8)
    rub(page, *RUB)
    page.pump(1.5)


def shot(page, path):
    page.save_screenshot(path)
    return read_png(path)


def lost_and_restored(url, work):
    with ChromiumPage() as page:
        into_the_bath(page, url)
        before = shot(page, os.path.join(work, "context-before.png"))
        if not page.evaluate(LOSE):
            fail("the page's canvas offers no WEBGL_lose_context")
        if not wait_until(page, lambda: page.evaluate(IS_LOST), 5):
            fail("the context was not lost")
        page.pump(1.0)
        # Gone with the context: the shot after shows only what is drawn anew.
        during = shot(page, os.path.join(work, "context-during.png"))
        if difference(before, during)[0] <= MAX_MEAN_DIFFERENCE:
            fail("the canvas still shows the game with its context lost: the shots prove "
                 "nothing")
        page.evaluate(RESTORE)
        if not wait_until(page, lambda: not page.evaluate(IS_LOST), 10):
            fail("the browser did not give the context back: the page let it go for good")
        if not wait_until(page, lambda: any(REMADE in text for _, _, text in page.console)):
            fail("the game made no renderer again after the context came back")
        page.pump(1.5)
        after = shot(page, os.path.join(work, "context-after.png"))
        mean, off = difference(before, after)
        if mean > MAX_MEAN_DIFFERENCE or off > MAX_OFF_PIXELS:
            fail("the frame after the context came back differs from the one before: mean "
                 "%.3f of 255, %.2f%% of pixels off (see %s)" % (mean, off * 100, work))
        # The game goes on: the canvas still takes a tap, to the salon.
        opened = len(screens(page))
        tap_at(page, SALON)
        if not wait_until(page, lambda: len(screens(page)) > opened):
            fail("after the context came back a tap on the salon button opened nothing")
        message = page.evaluate(MESSAGE)
        if message["failed"]:
            fail("the page showed its message although the context came back: %s"
                 % message["title"])
        return mean, off, screens(page)[-1]


def never_restored(url, work):
    with ChromiumPage() as page:
        into_the_bath(page, url)
        if not page.evaluate(LOSE):
            fail("the page's canvas offers no WEBGL_lose_context")
        seen = []

        def message_shown():
            seen[:] = [page.evaluate(MESSAGE)]
            return seen[0]["failed"]
        if not wait_until(page, message_shown, GIVE_UP_SECONDS):
            page.save_screenshot(os.path.join(work, "context-gone.png"))
            fail("%d s after the context was lost for good the page shows no message"
                 % GIVE_UP_SECONDS)
        page.save_screenshot(os.path.join(work, "context-gone.png"))
        if not seen[0]["tryAgain"]:
            fail("the message for a lost context offers no Try again: %s" % seen[0])
        return seen[0]["title"]


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    folder = copy_site(site, os.path.join(work, "served"))
    server, port = serve(folder)
    url = "http://127.0.0.1:%d/index.html?debug" % port
    try:
        mean, off, salon = lost_and_restored(url, work)
        title = never_restored(url, work)
    finally:
        stop(server)
    print("web context check: in the bath with the cream half rubbed off, the context lost and "
          "given back draws the frame before (mean %.3f of 255, %.2f%% of pixels off) and a tap "
          "opens %s; lost for good, the page says \"%s\" with Try again; shots in %s"
          % (mean, off * 100, salon, title, work))


if __name__ == "__main__":
    main()
