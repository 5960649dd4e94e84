"""The browser's own Back (the toolbar's button of a browser window), pressed again and again
with no touch in between, is the game's back key each time: from the bath to
the character selection, then home, and only then, as home's back key leaves, to the page before
the game. The browser skips history entries a page added without the user's gesture, so a page
that puts its entry back after each Back is left by the second.

    python3 check_back_twice.py SITE WORK

Exit status 0 when all of it holds."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_window import BrowserWindow, available  # noqa: E402
from page_checks import (arguments, PLAY, START, canvas_box, copy_site, drawn_at, fail,  # noqa: E402
                         screens, serve, stop, wait_for_first_frame, wait_for_screen, wait_until)

SELECTION = "Fangcoif_LevelScreen"
HOME = "Fangcoif_HelloWorld"
CAT = (710, 300)  # the cat on the character selection (design points, y up)

# Each Back in turn, from the bath: the screen it opens, or None where it leaves the page.
BACKS = ((SELECTION, "the selection"), (HOME, "home"), (None, "the page before the game"))


def address(page):
    try:
        return page.evaluate("location.href")
    except Exception:
        return ""  # between two documents


def on_own_entry(page):
    try:
        return page.evaluate("history.state !== null && history.state.fangcoif === true")
    except Exception:
        return False


def main():
    site, work = arguments(__doc__, 2)
    if not available():
        fail("Xvfb and xdotool are needed for the browser's own window (apt-get install xvfb "
             "xdotool)")
    folder = copy_site(site, os.path.join(work, "served"))
    with open(os.path.join(folder, "before.html"), "w", encoding="utf-8") as f:
        f.write("<!doctype html><title>Before the game</title><p>Before the game")
    server, port = serve(folder)
    try:
        with BrowserWindow() as page:
            page.set_size(1024, 768)
            # The toolbar's Back is where it is looked for: it goes back between two pages.
            for number in (1, 2):
                page.open("http://127.0.0.1:%d/before.html?%d" % (port, number))
                if not wait_until(page, lambda: address(page).endswith("?%d" % number)):
                    fail("the page before the game did not open")
            page.toolbar_back()
            if not wait_until(page, lambda: address(page).endswith("/before.html?1")):
                fail("a click on the toolbar's Back did not go back between two plain pages")
            page.open("http://127.0.0.1:%d/index.html?debug" % port)
            wait_for_first_frame(page)
            if page.wait_for_console(lambda l: "rest of the package arrived" in l[2], 60) is None:
                fail("the rest of the package did not arrive")
            page.tap(*drawn_at(canvas_box(page), *PLAY))
            wait_for_screen(page, HOME)
            page.tap(*drawn_at(canvas_box(page), *START))
            wait_for_screen(page, SELECTION)
            opened = len(screens(page))
            page.tap(*drawn_at(canvas_box(page), *CAT))
            if not wait_until(page, lambda: len(screens(page)) > opened):
                fail("the cat on the selection opened no bath")
            bath = screens(page)[-1]
            if not wait_until(page, lambda: on_own_entry(page)):
                fail("the page keeps no history entry of its own in the bath")

            went = [bath]
            for screen, where in BACKS:
                before = screens(page).count(screen) if screen else 0
                page.toolbar_back()
                if screen is None:
                    if not wait_until(page, lambda: address(page).endswith("/before.html?1")):
                        fail("Back on home did not leave the page (history %s)"
                             % (page.history(),))
                    went.append("before.html")
                    break
                if not wait_until(page, lambda: screens(page).count(screen) > before
                                  or not address(page).endswith("/index.html?debug")):
                    fail("Back after %s opened nothing (history %s, last lines %s)"
                         % (" > ".join(went), page.history(),
                            [l[2] for l in page.console[-6:]]))
                if not address(page).endswith("/index.html?debug"):
                    fail("Back after %s left the game for %s instead of opening %s"
                         % (" > ".join(went), address(page), where))
                went.append(screen)
                # Wait until the page has its entry back (no fixed pause): the next Back is
                # pressed on the page as the child would find it.
                if not wait_until(page, lambda: on_own_entry(page)):
                    fail("after Back to %s the page has no history entry of its own" % where)
    finally:
        stop(server)
    print("web back-twice check: the browser's Back, pressed %d times with no touch between, "
          "went %s" % (len(BACKS), " > ".join(went)))


if __name__ == "__main__":
    main()
