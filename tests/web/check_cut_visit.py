"""A first visit on a slow line (1.6 Mbit/s, 150 ms), closed 2 s after its first frame while the
rest of the package is still on its way, is enough to open the page offline: the service worker
keeps the page and the first part of the package as soon as they are there, so the next visit,
with the server gone, shows the splash and takes a tap to home.

    python3 check_cut_visit.py SITE WORK

Exit status 0 when all of it holds."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402
from page_checks import (arguments, FIRST_FRAME, PLAY, canvas_box, drawn_at, fail,  # noqa: E402
                         wait_for_screen)
from site_server import SiteServer  # noqa: E402
from throttled_page import ThrottledPage  # noqa: E402

LATENCY_MS = 150
BITS_PER_SECOND = 1.6e6
# How long the first visit lasts after its first frame: the child closes the page.
CUT_AFTER = 2.0


def main():
    site, work = arguments(__doc__, 2)
    profile = os.path.join(work, "profile")
    os.makedirs(profile)
    with SiteServer(site) as server:
        with ThrottledPage(LATENCY_MS, BITS_PER_SECOND, profile=profile) as page:
            page.open(server.url)
            first = page.wait_for_console(lambda l: l[2].startswith(FIRST_FRAME), 110)
            if first is None:
                fail("the first visit drew no frame")
            closed = time.monotonic() + CUT_AFTER
            while time.monotonic() < closed:
                page.pump(closed - time.monotonic())
            if any("rest of the package arrived" in l[2] for l in page.console):
                fail("the whole package arrived before the visit was cut: the line is too fast "
                     "for this check")
        server.stop()

        with ChromiumPage(profile=profile) as page:
            page.set_size(1024, 768)
            page.open(server.url + "?debug")
            if page.wait_for_console(lambda l: l[2].startswith(FIRST_FRAME), 40) is None:
                try:
                    shown = page.evaluate("location.href + ' (' + document.title + ')'")
                except Exception as error:
                    shown = "nothing that answers (%s)" % error
                fail("offline after a visit cut %.0f s after its first frame, the page drew no "
                     "frame; the browser shows %s" % (CUT_AFTER, shown))
            page.pump(0.5)
            page.tap(*drawn_at(canvas_box(page), *PLAY))
            wait_for_screen(page, "Fangcoif_HelloWorld")
            page.save_screenshot(os.path.join(work, "offline-home.png"))
    print("web cut-visit check: a first visit at %.1f Mbit/s and %d ms drew its first frame at "
          "%.1f s and was closed %.0f s later with the rest still on its way; offline, the next "
          "visit opened the splash and went home" % (BITS_PER_SECOND / 1e6, LATENCY_MS, first[0],
                                                     CUT_AFTER))


if __name__ == "__main__":
    main()
