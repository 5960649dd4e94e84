"""The browser's Back in the page, in headless Chromium: it is the game's back key
everywhere, so on the character selection it returns home and the page stays; on the splash
and home screens the back key's answer (the platform side's getInstance) is to leave, so the
browser goes back to the page before the game, whether Back or Escape pressed it; Forward
brings the game back as it was, Back still its back key.

    python3 check_back.py SITE WORK

Exit status 0 when all of it holds."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402
from page_checks import (arguments, PLAY, START, canvas_box, copy_site, drawn_at, fail,  # noqa: E402
                         screens, serve, stop, wait_for_first_frame, wait_for_screen)


def browser_back(page):
    page.go_back()


def escape(page):
    page.press_key("Escape", "Escape", 27)


def to_home(page):
    page.tap(*drawn_at(canvas_box(page), *PLAY))
    wait_for_screen(page, "Fangcoif_HelloWorld")


def to_selection(page):
    to_home(page)
    page.tap(*drawn_at(canvas_box(page), *START))
    wait_for_screen(page, "Fangcoif_LevelScreen")


def stay(page):
    pass


# Where the game is, the key, and where the back key leads: the page before the game, or home.
CASES = (
    ("splash", stay, "Back", browser_back, "leaves"),
    ("home", to_home, "Back", browser_back, "leaves"),
    ("home", to_home, "Escape", escape, "leaves"),
    ("character selection", to_selection, "Back", browser_back, "home"),
)


def wait_for_address(page, ending, timeout=30, part="pathname"):
    """Whether the page's address (its path, or with part "href" all of it) comes to end with
    ending within timeout seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            if page.evaluate("location." + part).endswith(ending):
                return True
        except Exception:
            pass  # between two documents
        page.pump(0.2)
    return False


def back_from_the_page_before(page):
    """Forward again, the page comes back as it was (the browser's page cache), and keeps its
    entry again: Back on the character selection returns home."""
    page.go_forward()
    if not wait_for_address(page, "/index.html"):
        fail("Forward did not bring the page back")
    if not page.evaluate("window.fangcoifKept === true"):
        fail("the page came back loaded anew, not from the browser's page cache")
    page.pump(0.5)
    page.tap(*drawn_at(canvas_box(page), *START))
    wait_for_screen(page, "Fangcoif_LevelScreen")
    homes = screens(page).count("Fangcoif_HelloWorld")
    page.go_back()
    wait_for_screen(page, "Fangcoif_HelloWorld", homes + 1)
    if not page.evaluate("location.pathname").endswith("/index.html"):
        fail("Back on the character selection, after the page came back, left the page")


def main():
    site, work = arguments(__doc__, 2)
    folder = copy_site(site, os.path.join(work, "served"))
    with open(os.path.join(folder, "before.html"), "w", encoding="utf-8") as f:
        f.write("<!doctype html><title>Before the game</title><p>Before the game")
    server, port = serve(folder)
    try:
        with ChromiumPage() as page:
            page.set_size(1024, 768)
            for number, (where, reach, key, press, leads) in enumerate(CASES):
                what = "%s on the %s" % (key, where)
                # An address of its own for each case: the page left by the case before is at
                # before.html already, and must not be taken for the new one.
                page.open("http://127.0.0.1:%d/before.html?%d" % (port, number))
                if not wait_for_address(page, "/before.html?%d" % number, part="href"):
                    fail("the page before the game did not open")
                page.open("http://127.0.0.1:%d/index.html?debug" % port)
                if not wait_for_address(page, "/index.html"):
                    fail("the game's page did not open")
                wait_for_first_frame(page)
                page.pump(0.5)
                reach(page)
                homes = screens(page).count("Fangcoif_HelloWorld")
                if leads == "leaves":
                    # Marked before the key: the page may be gone a moment after it.
                    page.evaluate("window.fangcoifKept = true")
                press(page)
                if leads == "leaves":
                    # A key the page missed on a busy machine is pressed again, as a child
                    # would; the browser's Back is pressed once (a second would go further).
                    tries = 3 if press is escape else 1
                    while not wait_for_address(page, "/before.html", 10 if tries > 1 else 30):
                        tries -= 1
                        if tries == 0:
                            fail("%s did not leave the page (history %s; last lines %s)"
                                 % (what, page.history(), [l[2] for l in page.console[-5:]]))
                        press(page)
                    if where == "home" and key == "Back":
                        back_from_the_page_before(page)
                else:
                    wait_for_screen(page, "Fangcoif_HelloWorld", homes + 1)
                    page.pump(1.5)
                    if not page.evaluate("location.pathname").endswith("/index.html"):
                        fail("%s left the page" % what)
                    # The page keeps its entry: Back again is the back key again (home's, now:
                    # the page is left).
                    page.pump(1.0)
                    page.go_back()
                    if not wait_for_address(page, "/before.html"):
                        fail("Back on home, after %s, did not leave the page" % what)
    finally:
        stop(server)
    print("web back check: %s" % "; ".join(
        "%s on the %s %s" % (key, where, "leaves the page" if leads == "leaves"
                             else "returns " + leads)
        for where, _, key, _, leads in CASES))


if __name__ == "__main__":
    main()
