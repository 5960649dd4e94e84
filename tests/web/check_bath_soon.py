"""The bath soon on a slow line: at 1.6 Mbit/s and 150 ms of latency a child who taps Play,
Start and the cat as soon as each shows is in the cat's bath within 12 s of opening the page,
and at most 1.5 s after the bytes the bath needs have arrived (the page's console says when
each part of the streamed package is in; a page that streams it whole has only the line of the
whole rest).

    python3 check_bath_soon.py SITE WORK

Exit status 0 when all of it holds."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import PLAY, START, arguments, fail  # noqa: E402
from site_server import SiteServer  # noqa: E402
from throttled_page import ThrottledPage  # noqa: E402

LATENCY_MS = 150
BITS_PER_SECOND = 1.6e6
BATH_BY = 12.0  # seconds from opening
AFTER_ITS_BYTES = 1.5
CAT_CARD = (710, 300)  # the right card, the cat's (design points, y up)


def click(page, point):
    page.click(point[0], 768 - point[1])


def screen_line(page, screen):
    return lambda line: "sendScreen(Fangcoif_%s)" % screen in line[2]


def first(page, predicate, timeout, what):
    line = page.wait_for_console(predicate, timeout)
    if line is None:
        fail("%s did not come within %d s (console: %s)"
             % (what, timeout, [l[2] for l in page.console[-5:]]))
    return line


def tap_until(page, point, screen, timeout, what):
    """Taps point again and again (a tap while the next screen waits is not taken) until the
    screen opens: the line that says so."""
    opened = screen_line(page, screen)
    line = None
    for _ in range(int(timeout / 0.25)):
        click(page, point)
        line = page.wait_for_console(opened, 0.25)
        if line is not None:
            return line
    fail("%s did not open within %d s of tapping" % (what, timeout))


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    with SiteServer(site) as server, ThrottledPage(LATENCY_MS, BITS_PER_SECOND) as page:
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False},
                  session=True)
        page.open(server.url + "?debug")
        frame = first(page, lambda l: l[2].startswith("fangcoif: first frame at"), 60,
                      "the first frame")
        tap_until(page, PLAY, "HelloWorld", 10, "home")
        tap_until(page, START, "LevelScreen", 40, "the selection")
        bath = tap_until(page, CAT_CARD, "Character1_bath", 40, "the cat's bath")
        page.save_screenshot(os.path.join(work, "bath.png"))
        bytes_line = (page.wait_for_console(lambda l: "part bath of the package" in l[2], 0.1)
                      or page.wait_for_console(
                          lambda l: "rest of the package arrived" in l[2], 0.1))
        if bytes_line is None:
            fail("the bath opened before the page said its bytes had arrived")
        missing = [l[2] for l in page.console if "cannot load picture" in l[2]]
        if missing:
            fail("the bath showed missing pictures: %s" % missing[:3])
    print("web bath check at %.1f Mbit/s and %d ms: first frame at %.1f s, the bath's bytes in "
          "at %.1f s, the bath open at %.1f s (%.1f s after them)"
          % (BITS_PER_SECOND / 1e6, LATENCY_MS, frame[0], bytes_line[0], bath[0],
             bath[0] - bytes_line[0]))
    if bath[0] > BATH_BY:
        fail("the bath opened %.1f s after the page, over %.0f s" % (bath[0], BATH_BY))
    if bath[0] - bytes_line[0] > AFTER_ITS_BYTES:
        fail("the bath opened %.1f s after its bytes had arrived, over %.1f s"
             % (bath[0] - bytes_line[0], AFTER_ITS_BYTES))


if __name__ == "__main__":
    main()
