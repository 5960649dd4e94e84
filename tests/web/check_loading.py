"""The page's loading screen and its failures, in headless Chromium. Over a slow connection
the loading screen shows from the start, its bar counts the bytes, and the game replaces it;
played without ?debug the console stays quiet. Every broken copy of the site (a file missing
or cut short, the rest of the package missing, no memory, no WebGL, an exception at the start)
replaces the loading screen with its message and a "Try again" button, and nothing writes over
the message afterwards; a browser without sound says so and lets the game be played without
it.

    python3 check_loading.py SITE WORK

WORK receives screenshots (loading-*.png). Exit status 0 when all of it holds."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402
from throttled_page import ThrottledPage  # noqa: E402
from page_checks import (arguments, FIRST_FRAME, PLAY, START, canvas_box, copy_site, drawn_at,  # noqa: E402
                         fail, serve, stop, wait_for_first_frame, wait_until)

# What the loading screen shows, each time it changes, from the page's first byte on.
WATCH = """
window.fangcoifSeen = [];
const note = () => {
    const screen = document.getElementById("loading");
    if (!screen) return;  // the page's first bytes, before its body is parsed
    const text = getComputedStyle(screen).display !== "none" ? screen.innerText : "";
    if (window.fangcoifSeen[window.fangcoifSeen.length - 1] !== text)
        window.fangcoifSeen.push(text);
};
new MutationObserver(note).observe(document, {subtree: true, childList: true,
                                              characterData: true, attributes: true});
"""

NO_MEMORY = """
for (const name of ["instantiate", "instantiateStreaming"]) {
    WebAssembly[name] = () => Promise.reject(new RangeError(
        "WebAssembly." + name + "(): Out of memory: Cannot allocate Wasm memory for new instance"));
}
"""
NO_WEBGL = "HTMLCanvasElement.prototype.getContext = () => null;"
AUDIO_THROWS = "window.AudioContext = function() { throw new Error('the audio device is busy'); };"
NO_AUDIO = "delete window.AudioContext; delete window.webkitAudioContext;"


def remove(name):
    return lambda folder: os.unlink(os.path.join(folder, name))


def cut_short(name):
    def cut(folder):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(data[:len(data) // 2])
    return cut


def unchanged(folder):
    pass


# A copy of the site, how it is broken, what the browser lacks, and the message's title.
BROKEN = (
    ("no-data", remove("index.data"), None, "The game's pictures and sounds did not load"),
    ("short-data", cut_short("index.data"), None,
     "The game's pictures and sounds did not load"),
    ("no-rest", remove("rest.data"), None, "The game's pictures and sounds did not load"),
    ("no-wasm", remove("index.wasm"), None, "The game did not load"),
    ("short-wasm", cut_short("index.wasm"), None, "The game did not load"),
    ("short-js", cut_short("index.js"), None, "The game did not load"),
    ("no-memory", unchanged, NO_MEMORY, "There is not enough free memory"),
    ("no-webgl", unchanged, NO_WEBGL, "The game could not start in this browser"),
    ("audio-throws", unchanged, AUDIO_THROWS, "The game could not start in this browser"),
)


def open_watched(page, url, script=None):
    ids = [page.call("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH},
                     session=True)["identifier"]]
    if script:
        ids.append(page.call("Page.addScriptToEvaluateOnNewDocument", {"source": script},
                             session=True)["identifier"])
    page.open(url)
    return ids


def forget(page, ids):
    for identifier in ids:
        page.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier},
                  session=True)


def wait_for_seen(page, predicate, timeout):
    for _ in range(int(timeout / 0.25)):
        seen = page.evaluate("window.fangcoifSeen || []")
        if any(predicate(text) for text in seen):
            return seen
        page.pump(0.25)
    return page.evaluate("window.fangcoifSeen || []")


def check_broken(page, port, work, name, title):
    seen = wait_for_seen(page, lambda text: title in text, 20)
    if not any(title in text for text in seen):
        fail("%s: the page never said \"%s\"; it showed %s" % (name, title, seen))
    # The rest of the download and the program's last words come after the message.
    page.pump(3.0)
    seen = page.evaluate("window.fangcoifSeen")
    first = next(i for i, text in enumerate(seen) if title in text)
    later = [text for text in seen[first:] if title not in text or "Loading" in text]
    if later:
        fail("%s: after its message the page showed %s" % (name, later))
    if "Try again" not in seen[-1]:
        fail("%s: the message has no Try again: %s" % (name, seen[-1]))
    page.save_screenshot(os.path.join(work, "loading-%s.png" % name))


def try_again(page, name):
    """Try again loads the page anew."""
    page.evaluate("window.fangcoifBefore = true; true")
    page.evaluate("document.getElementById('try-again').click(); true")
    def loaded_again():
        try:
            return not page.evaluate("window.fangcoifBefore === true")
        except Exception:
            return False  # between two documents
    if wait_until(page, loaded_again):
        return
    fail("%s: Try again did not load the page again" % name)


def check_slow_start(page, port, work):
    """The loading screen from the start, its bar counting up, then the game; the console
    of a page without ?debug has no debug line."""
    ids = open_watched(page, "http://127.0.0.1:%d/ok/index.html" % port)
    seen = wait_for_seen(page, lambda text: re.search(r"Loading… [1-9]\d? %", text), 20)
    page.save_screenshot(os.path.join(work, "loading-progress.png"))
    wait_for_first_frame(page)
    forget(page, ids)
    # Over a slow line the screen is parsed in pieces: what shows before its text is whole is
    # the start of what follows.
    seen = page.evaluate("window.fangcoifSeen")
    while len(seen) > 1 and seen[1].startswith(seen[0]) and "Loading…" not in seen[0]:
        seen.pop(0)
    if not seen or "Loading…" not in seen[0]:
        fail("the page did not start with its loading screen: %s" % seen[:3])
    shares = [int(m.group(1)) for m in (re.search(r"Loading… (\d+) %", t) for t in seen) if m]
    if len(shares) < 3 or shares != sorted(shares) or shares[-1] != 100:
        fail("the loading bar did not count the bytes up to 100 %%: %s" % shares)
    if not wait_until(page, lambda: page.evaluate("window.fangcoifSeen")[-1] == ""):
        fail("the loading screen did not give way to the game: %s"
             % page.evaluate("window.fangcoifSeen")[-1])
    page.tap(*drawn_at(canvas_box(page), *PLAY))
    page.pump(3.0)
    page.tap(*drawn_at(canvas_box(page), *START))
    page.pump(1.0)
    said = [text for _, _, text in page.console if not text.startswith(FIRST_FRAME)]
    if said:
        fail("played without ?debug, the console said %s" % said[:5])
    # The first frame is an ordinary fact: information, not a warning.
    levels = [level for _, level, text in page.console if text.startswith(FIRST_FRAME)]
    if levels != ["info"]:
        fail("the first frame's line came as %s, not once as information" % levels)
    return shares


def check_no_sound(page, port, work):
    """A browser without sound: the message, then the game played without it."""
    title = "This browser gives the game no sound"
    ids = open_watched(page, "http://127.0.0.1:%d/ok/index.html?debug" % port, NO_AUDIO)
    seen = wait_for_seen(page, lambda text: title in text, 20)
    forget(page, ids)
    if not any(title in text for text in seen):
        fail("without sound the page showed %s" % seen)
    page.save_screenshot(os.path.join(work, "loading-no-sound.png"))
    page.evaluate("document.getElementById('play-silent').click(); true")
    if not wait_until(page, lambda: page.evaluate("window.fangcoifSeen")[-1] == ""):
        fail("Play without sound did not show the game")
    page.tap(*drawn_at(canvas_box(page), *PLAY))
    if page.wait_for_console(lambda l: "sendScreen(Fangcoif_HelloWorld)" in l[2], 30) is None:
        fail("the game without sound did not take a tap on Play")


def main():
    site, work = arguments(__doc__, 2)
    root = os.path.join(work, "served")
    copy_site(site, os.path.join(root, "ok"))
    for name, breaking, _, _ in BROKEN:
        breaking(copy_site(site, os.path.join(root, name), link=breaking is unchanged))
    server, port = serve(root)
    try:
        # A slow line on the page and on its service worker, which fetches the package.
        with ThrottledPage(20, 2_000_000) as page:
            page.set_size(844, 390, scale=2, mobile=True)
            shares = check_slow_start(page, port, work)
        with ChromiumPage() as page:
            page.set_size(844, 390, scale=2, mobile=True)
            check_no_sound(page, port, work)
            for name, _, script, title in BROKEN:
                ids = open_watched(page, "http://127.0.0.1:%d/%s/index.html" % (port, name),
                                   script)
                check_broken(page, port, work, name, title)
                try_again(page, name)
                forget(page, ids)
    finally:
        stop(server)
    print("web loading check: the loading screen counts %d to 100 %% in %d steps and gives "
          "way to the game, whose console stays quiet without ?debug; no sound is said and "
          "playable; %s each show their message with Try again and nothing after it"
          % (shares[0], len(shares), ", ".join(b[0] for b in BROKEN)))


if __name__ == "__main__":
    main()
