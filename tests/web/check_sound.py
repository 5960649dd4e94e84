"""The page's sound, played by touch alone on a phone held sideways, in headless Chromium
with the browsers' autoplay rule (sound only after the user's gesture): Escape first (which
browsers do not count), then a tap on Play starts the sound and the music plays; a hidden
page (another tab in front, a page the browser freezes, a page kept in the back-forward
cache) is silent, the game in the background with its volumes at 0; visible again, the sound
comes back.

    python3 check_sound.py SITE WORK

Exit status 0 when all of it holds."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402
from page_checks import (arguments, PLAY, audio_state, canvas_box, copy_site, drawn_at, fail,  # noqa: E402
                         serve, stop, wait_for_first_frame, wait_for_screen, wait_until)

HIDDEN = "[page] hidden: the game is in the background (music volume 0, effects volume 0)"
SHOWN = "[page] shown: the game is in the foreground (music volume 10, effects volume 10)"

# Counts what SDL's audio hands the browser from now on: how many blocks, and the loudest
# sample. A suspended context asks for none.
LISTEN = """(() => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    if (!node.fangcoifSdl) node.fangcoifSdl = node.onaudioprocess;
    window.heard = {blocks: 0, loudest: 0};
    node.onaudioprocess = (event) => {
        node.fangcoifSdl(event);
        heard.blocks++;
        for (const v of event.outputBuffer.getChannelData(0))
            heard.loudest = Math.max(heard.loudest, Math.abs(v));
    };
    return true;
})()"""


def lines(page, text):
    return sum(1 for _, _, t in page.console if t == text)


def wait_for_line(page, text, count, what):
    if page.wait_for_console(lambda l: lines(page, text) >= count, 30) is None:
        fail("%s: the page did not say \"%s\" (%d times); it said %s"
             % (what, text, count, [t for _, _, t in page.console if t.startswith("[page]")]))


def expect_sound(page, what):
    page.evaluate(LISTEN)

    def sounding():
        heard = page.evaluate("heard")
        return (audio_state(page) == "running" and heard["blocks"] > 0
                and heard["loudest"] >= 0.01)
    if not wait_until(page, sounding):
        heard = page.evaluate("heard")
        fail("%s: the sound is %s, %s" % (what, audio_state(page), heard))


def expect_silence(page, what):
    page.evaluate(LISTEN)
    page.pump(1.0)
    heard = page.evaluate("heard")
    if audio_state(page) != "suspended" or heard["blocks"] != 0:
        fail("%s: the sound is %s, %s" % (what, audio_state(page), heard))


def this_tab(page, others):
    return [t["targetId"] for t in page.call("Target.getTargets")["targetInfos"]
            if t["type"] == "page" and t["targetId"] not in others][0]


def another_tab(page, port):
    other = page.call("Target.createTarget", {"url": "about:blank"})["targetId"]
    mine = this_tab(page, [other])
    return lambda: (page.call("Target.activateTarget", {"targetId": mine}),
                    page.call("Target.closeTarget", {"targetId": other}))


def frozen(page, port):
    page.call("Page.setWebLifecycleState", {"state": "frozen"}, session=True)
    page.pump(0.5)

    def show():
        page.call("Page.setWebLifecycleState", {"state": "active"}, session=True)
        # Unfrozen, the page is still hidden until its tab is in front again.
        other = page.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        page.call("Target.activateTarget", {"targetId": this_tab(page, [other])})
        page.call("Target.closeTarget", {"targetId": other})
    return show


def cached(page, port):
    page.call("Page.navigate", {"url": "http://127.0.0.1:%d/other.html" % port}, session=True)
    page.pump(1.0)
    return page.go_back


# How the page goes away, and what brings it back; a cached page's state cannot be read
# while another page shows.
WAYS_AWAY = (
    ("another tab in front", another_tab, True),
    ("frozen by the browser", frozen, False),
    ("kept in the back-forward cache", cached, False),
)


def main():
    site, work = arguments(__doc__, 2)
    folder = copy_site(site, os.path.join(work, "served"))
    with open(os.path.join(folder, "other.html"), "w", encoding="utf-8") as f:
        f.write("<!doctype html><title>Another page</title><p>Another page")
    server, port = serve(folder)
    try:
        with ChromiumPage() as page:
            page.set_size(844, 390, scale=2, mobile=True)
            page.open("http://127.0.0.1:%d/index.html?debug" % port)
            wait_for_first_frame(page)
            page.pump(0.5)
            # The page is the first of its tab: Escape on the splash has nothing to go back to.
            page.call("Page.resetNavigationHistory", session=True)
            if audio_state(page) != "suspended":
                fail("the sound is %s before any input" % audio_state(page))
            page.press_key("Escape", "Escape", 27)
            page.pump(0.5)
            if audio_state(page) != "suspended":
                fail("Escape, which is no gesture to the browser, left the sound %s"
                     % audio_state(page))
            page.tap(*drawn_at(canvas_box(page), *PLAY))
            wait_for_screen(page, "Fangcoif_HelloWorld")
            expect_sound(page, "after the first tap")

            for count, (what, go_away, readable) in enumerate(WAYS_AWAY, 1):
                come_back = go_away(page, port)
                if readable:
                    wait_for_line(page, HIDDEN, count, what)
                    expect_silence(page, what)
                come_back()
                # A cached page's console arrives when it shows again.
                wait_for_line(page, HIDDEN, count, what)
                wait_for_line(page, SHOWN, count, what + ", then shown again")
                said = [t for _, _, t in page.console if t in (HIDDEN, SHOWN)]
                if said[-2:] != [HIDDEN, SHOWN]:
                    fail("%s: the game was told %s" % (what, said))
                expect_sound(page, what + ", then shown again")
            errors = [text for _, level, text in page.console if level in ("error", "exception")]
            if errors:
                fail("the page reported errors: %s" % errors[:3])
    finally:
        stop(server)
    print("web sound check: a tap starts the sound after a refused Escape and the music "
          "plays; %s: silent in the background, back when shown"
          % ", ".join(what for what, _, _ in WAYS_AWAY))


if __name__ == "__main__":
    main()
