"""A browser without WebGL gets the game drawn by SDL's software renderer, and it draws what
WebGL draws: the script's splash and salon shots on the page match the native GL run's within
a small tolerance, and the page played on its canvas shows the splash as the page with WebGL
shows it.

    python3 check_nowebgl.py NATIVE_BINARY SITE SCRIPT WORK

NATIVE_BINARY is the native fangcoif, SITE the folder scripts/web.sh printed, SCRIPT the
script to play (its shots are compared, the first against the last to prove the tolerance
tells scenes apart), WORK a scratch folder. Exit status 0 when the pictures agree."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402
from check_demo import fail, page_file, run_native, serve  # noqa: E402
from png_pixels import difference, read_png  # noqa: E402

# The browser's switches for a machine without WebGL; the others keep it off the network.
NO_WEBGL = ["--disable-webgl", "--disable-3d-apis"]
QUIET = ["--disable-background-networking", "--disable-component-update", "--disable-sync"]
# SDL's software renderer takes the nearest pixel of a turned or stretched picture where GL
# filters it, so the edges of the salon's locks differ by more than GL and GL do; a picture
# drawn from the wrong place differs by ten times this.
MAX_MEAN_DIFFERENCE = 1.0  # per channel, of 255
MAX_OFF_PIXELS = 0.02  # share of pixels with a channel more than 16 apart
PAGE_TIMEOUT = 180
SPLASH_SECONDS = 1.5  # the page's splash is shot this long after its first frame


def shots(script_path):
    names = []
    with open(script_path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if len(words) == 2 and words[0] == "shot":
                names.append(words[1])
    if len(names) < 2:
        fail("the script %s has fewer than two shots to compare" % script_path)
    return names


def has_webgl(page):
    return page.evaluate("!!document.createElement('canvas').getContext('webgl')")


def save_console(page, path):
    with open(path, "w", encoding="utf-8") as log:
        for at, level, text in page.console:
            log.write("%8.3f %-8s %s\n" % (at, level, text))


def scripted_shots(port, names, folder):
    """The script's shots as the page without WebGL draws them."""
    with ChromiumPage(extra_args=NO_WEBGL + QUIET) as page:
        page.open("http://127.0.0.1:%d/index.html?script=check.script" % port)
        end = page.wait_for_console(
            lambda line: line[2].startswith("fangcoif: the script ended")
            or line[2].startswith("fangcoif: script line")
            or line[2].startswith("fangcoif: cannot") or line[1] == "exception",
            PAGE_TIMEOUT)
        save_console(page, os.path.join(folder, "console.log"))
        if has_webgl(page):
            fail("the browser still offers WebGL with %s" % " ".join(NO_WEBGL))
        if end is None:
            fail("the page did not finish the script in %d s" % PAGE_TIMEOUT)
        if not end[2].startswith("fangcoif: the script ended"):
            fail("the page stopped: " + end[2])
        paths = []
        for name in names:
            path = os.path.join(folder, os.path.basename(name))
            with open(path, "wb") as f:
                f.write(page_file(page, "/out/" + name))
            paths.append(path)
        return paths


def splash_on_canvas(port, webgl, path):
    """A screenshot of the page playing on its canvas, shortly after its first frame."""
    with ChromiumPage(extra_args=([] if webgl else NO_WEBGL) + QUIET) as page:
        page.open("http://127.0.0.1:%d/index.html" % port)
        first = page.wait_for_console(
            lambda line: line[2].startswith("fangcoif: first frame")
            or line[2].startswith("fangcoif: cannot") or line[1] == "exception", PAGE_TIMEOUT)
        if first is None or not first[2].startswith("fangcoif: first frame"):
            save_console(page, path + ".console.log")
            fail("the page %s WebGL showed no first frame: %s"
                 % ("with" if webgl else "without", first and first[2]))
        if has_webgl(page) != webgl:
            fail("the browser %s WebGL where it should not" % ("lacks" if webgl else "offers"))
        page.pump(SPLASH_SECONDS)
        with open(path, "wb") as f:
            f.write(page.screenshot())
        save_console(page, path + ".console.log")
    return read_png(path)


def within(a, b):
    mean, off = difference(a, b)
    return mean <= MAX_MEAN_DIFFERENCE and off <= MAX_OFF_PIXELS, mean, off


def main():
    binary, site, script, work = arguments(__doc__, 4)
    names = shots(script)

    native_folder = os.path.join(work, "native")
    run_native(binary, script, native_folder)
    native = [read_png(os.path.join(native_folder, name)) for name in names]

    web_folder = os.path.join(work, "web")
    os.makedirs(web_folder)
    server, port = serve(site, script, work)
    try:
        web_paths = scripted_shots(port, names, web_folder)
        canvas_gl = splash_on_canvas(port, True, os.path.join(web_folder, "canvas-webgl.png"))
        canvas_sw = splash_on_canvas(port, False, os.path.join(web_folder, "canvas-nowebgl.png"))
    finally:
        server.terminate()
        server.wait()

    report = []
    for name, expected, path in zip(names, native, web_paths):
        ok, mean, off = within(expected, read_png(path))
        if not ok:
            fail("without WebGL the shot %s differs from the native one: mean %.3f of 255, "
                 "%.3f%% of pixels off (see %s)" % (name, mean, off * 100, web_folder))
        report.append("%s %.3f/%.3f%%" % (name, mean, off * 100))
    # The tolerance still tells two scenes apart: the first shot is not the last.
    if within(native[0], read_png(web_paths[-1]))[0]:
        fail("the tolerance passes the shot %s as %s" % (names[-1], names[0]))
    ok, mean, off = within(canvas_gl, canvas_sw)
    if not ok:
        fail("the page's canvas without WebGL differs from the one with it: mean %.3f of 255, "
             "%.3f%% of pixels off (see %s)" % (mean, off * 100, web_folder))
    report.append("the canvas %.3f/%.3f%%" % (mean, off * 100))
    print("web check: without WebGL the page draws as the native GL run does (mean difference "
          "of 255 / pixels off): " + ", ".join(report))


if __name__ == "__main__":
    main()
