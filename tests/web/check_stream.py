"""On a slow network the page starts with the first part of its package and streams the rest:
the first part (index.data) holds only what the splash and home show and play, and a scene the
child reaches before its files have arrived (the album, whose part comes last) waits, with a bar
over home, then opens showing its pictures as the native game shows them.

    python3 check_stream.py NATIVE_BINARY SITE WORK

Exit status 0 when all of it holds."""

import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments  # noqa: E402
from check_demo import MAX_MEAN_DIFFERENCE, MAX_OFF_PIXELS, fail  # noqa: E402
from png_pixels import difference, read_png  # noqa: E402
from site_server import SiteServer  # noqa: E402
from throttled_page import ThrottledPage  # noqa: E402

# Slow enough that the album's part, at the end of the rest (about 4 MB), is still on its way
# when its button is clicked.
LATENCY_MS = 40
BITS_PER_SECOND = 3e6
# Splash, Play, home a while, its album button: the (empty) album, as the native game shows it.
ALBUM = (480, 650)
NATIVE_SCRIPT = "frames 30\ntap 538 203\nwait 3\ntap 480 650\nframes 120\nshot album.png\n"


def first_part(site):
    """The files index.data holds, and the manifest among them."""
    with open(os.path.join(site, "index.js"), encoding="utf-8") as f:
        script = f.read()
    with open(os.path.join(site, "index.data"), "rb") as f:
        data = f.read()
    files = {name: data[int(start):int(end)] for name, start, end in re.findall(
        r'"filename":"/resources/([^"]+)","start":(\d+),"end":(\d+)', script)}
    if "manifest.json" not in files:
        fail("index.data holds no manifest.json")
    return files, json.loads(files["manifest.json"])


def pixel(picture, x, y):
    _, _, rows = picture
    return tuple(rows[y][x * 4:x * 4 + 4])


def near(colour, want, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, want))


def click(page, x, y):
    at = {"x": x, "y": 768 - y, "button": "left", "clickCount": 1}
    page.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": 768 - y},
              session=True)
    page.call("Input.dispatchMouseEvent", dict(at, type="mousePressed"), session=True)
    page.pump(0.1)
    page.call("Input.dispatchMouseEvent", dict(at, type="mouseReleased"), session=True)


def wait_for(page, text, timeout):
    line = page.wait_for_console(lambda l: text in l[2], timeout)
    if line is None:
        fail("the page never said %r" % text)
    return line


def main():
    binary, site, work = arguments(__doc__, 3)
    os.makedirs(work)

    files, manifest = first_part(site)
    first = {e["name"] for e in manifest["files"] if e.get("package") == "first"}
    if set(files) != first | {"manifest.json"}:
        fail("index.data holds %s, the first part is %s" % (sorted(files), sorted(first)))

    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    native = subprocess.run([binary, "--headless", "--script", "-", "--writable",
                             os.path.join(work, "writable")], input=NATIVE_SCRIPT.encode(),
                            cwd=work, env=env, capture_output=True, timeout=120)
    if native.returncode != 0:
        fail("the native run exited %d" % native.returncode)
    native_shot = read_png(os.path.join(work, "album.png"))

    with SiteServer(site) as server, ThrottledPage(LATENCY_MS, BITS_PER_SECOND) as page:
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False},
                  session=True)
        page.open(server.url + "?debug")  # its screens are read from the debug lines
        wait_for(page, "fangcoif: first frame", 60)
        page.pump(0.5)
        click(page, 538, 203)  # Play
        wait_for(page, "sendScreen(Fangcoif_HelloWorld)", 10)
        click(page, *ALBUM)
        waiting = wait_for(page, "the next screen waits for its pictures", 10)
        page.pump(0.5)
        arrived = [l for l in page.console if "rest of the package arrived" in l[2]]
        if arrived:
            fail("the rest arrived before the album was asked for: the network is too fast for "
                 "this check")
        held = page.screenshot()
        with open(os.path.join(work, "waiting.png"), "wb") as f:
            f.write(held)
        frame = read_png(os.path.join(work, "waiting.png"))
        # The bar over the dimmed home: its white rim, and the end of its inside, filled or not.
        rim, end = pixel(frame, 263, 768 - 118), pixel(frame, 755, 768 - 118)
        if min(rim[:3]) < 200 or not (near(end, (70, 70, 80)) or near(end, (255, 112, 67))):
            fail("no bar while the album waits (rim %s, inside %s; see %s)"
                 % (rim, end, os.path.join(work, "waiting.png")))
        if any("sendScreen(Fangcoif_AlbumScreen)" in l[2] for l in page.console):
            fail("the album opened before its pictures arrived")

        rest = wait_for(page, "rest of the package arrived", 120)
        opened = wait_for(page, "the next screen opens", 10)
        wait_for(page, "sendScreen(Fangcoif_AlbumScreen)", 10)
        page.pump(2.0)
        with open(os.path.join(work, "album-web.png"), "wb") as f:
            f.write(page.screenshot())
        missing = [l[2] for l in page.console if "cannot load picture" in l[2]]
        if missing:
            fail("the page showed missing pictures: %s" % missing[:3])
    shown = read_png(os.path.join(work, "album-web.png"))
    mean, off = difference(native_shot, shown)
    if mean > MAX_MEAN_DIFFERENCE or off > MAX_OFF_PIXELS:
        fail("the album differs from the native one: mean %.3f of 255, %.4f%% of pixels off"
             % (mean, off * 100))
    bar_mean, _ = difference(native_shot, frame)
    print("web stream check: index.data holds the %d files of the first part; the album asked "
          "for at %.1f s waited with the bar until the rest arrived at %.1f s and opened at "
          "%.1f s, as the native one within %.3f of 255 (the waiting frame %.1f apart)"
          % (len(first), waiting[0], rest[0], opened[0], mean, bar_mean))


if __name__ == "__main__":
    main()
