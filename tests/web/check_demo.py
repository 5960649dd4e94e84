"""The web build plays a script in headless Chromium and ends where the native headless driver
ends: the same final dump (frame, scene, nodes, globals, settings) and, within a small pixel
tolerance, the same last screenshot.

    python3 check_demo.py NATIVE_BINARY SITE SCRIPT WORK

NATIVE_BINARY is the native fangcoif, SITE the folder scripts/web.sh printed, SCRIPT the
script to play, WORK a scratch folder. Exit status 0 when both runs agree."""

import base64
import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments, fail, serve as serve_folder  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402
from png_pixels import read_png, difference  # noqa: E402

COMPARED_KEYS = ("frame", "scene", "nodes", "globals", "settings")
# Two renderers (Mesa's and the browser's SwiftShader) may round a blend differently.
MAX_MEAN_DIFFERENCE = 0.5  # per channel, of 255
MAX_OFF_PIXELS = 0.002  # share of pixels with a channel more than 16 apart
PAGE_TIMEOUT = 180


def targets(script_path):
    """The target of the script's last `dump`, and of its first and last `shot`."""
    dump, shots = None, []
    with open(script_path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if len(words) == 2 and words[0] == "dump":
                dump = words[1]
            elif len(words) == 2 and words[0] == "shot":
                shots.append(words[1])
    if dump is None or not shots:
        fail("the script %s has no dump or no shot to compare" % script_path)
    return dump, shots[0], shots[-1]


def run_native(binary, script, folder):
    os.makedirs(folder)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([binary, "--headless", "--script", script,
                          "--writable", os.path.join(folder, "writable")],
                         cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         timeout=PAGE_TIMEOUT)
    if run.returncode != 0:
        fail("the native run exited %d: %s" % (run.returncode, run.stderr.decode()[-2000:]))
    return run.stdout.decode().splitlines()


def serve(site, script, folder):
    """A folder with the page (and the script, unless None), served on 127.0.0.1 only."""
    served = os.path.join(folder, "served")
    os.makedirs(served)
    for name in ("index.html", "index.js", "index.wasm", "index.data", "rest.data"):
        if not os.path.isfile(os.path.join(site, name)):
            fail("%s has no %s: run bash scripts/web.sh first" % (site, name))
    for name in os.listdir(site):
        os.symlink(os.path.join(site, name), os.path.join(served, name))
    if script is not None:
        shutil.copyfile(script, os.path.join(served, "check.script"))
    return serve_folder(served)


def page_file(page, path):
    expression = """(() => {
        const data = FS.readFile(%s);
        let text = "";
        for (let i = 0; i < data.length; i += 32768)
            text += String.fromCharCode.apply(null, data.subarray(i, i + 32768));
        return btoa(text);
    })()""" % json.dumps(path)
    return base64.b64decode(page.evaluate(expression))


def main():
    binary, site, script, work = arguments(__doc__, 4)
    dump_target, first_shot, shot_target = targets(script)

    native_folder = os.path.join(work, "native")
    native_stdout = run_native(binary, script, native_folder)
    if dump_target == "-":
        native_dump = json.loads(native_stdout[-1])
    else:
        with open(os.path.join(native_folder, dump_target), encoding="utf-8") as f:
            native_dump = json.load(f)
    native_shot = read_png(os.path.join(native_folder, shot_target))

    web_folder = os.path.join(work, "web")
    os.makedirs(web_folder)
    server, port = serve(site, script, work)
    try:
        with ChromiumPage() as page:
            started = time.monotonic()
            page.open("http://127.0.0.1:%d/index.html?script=check.script" % port)
            end = page.wait_for_console(
                lambda line: line[2].startswith("fangcoif: the script ended")
                or line[2].startswith("fangcoif: script line")
                or line[2].startswith("fangcoif: cannot") or line[1] == "exception",
                PAGE_TIMEOUT)
            with open(os.path.join(web_folder, "console.log"), "w", encoding="utf-8") as log:
                for at, level, text in page.console:
                    log.write("%8.3f %-8s %s\n" % (at, level, text))
            if end is None:
                fail("the page did not finish the script in %d s" % PAGE_TIMEOUT)
            if not end[2].startswith("fangcoif: the script ended"):
                fail("the page stopped: " + end[2])
            played = time.monotonic() - started
            if dump_target == "-":
                dumps = [text for _, level, text in page.console
                         if level == "log" and text.startswith("{")]
                if not dumps:
                    fail("the page wrote no dump on its console")
                web_dump = json.loads(dumps[-1])
            else:
                web_dump = json.loads(page_file(page, "/out/" + dump_target))
            shot_bytes = page_file(page, "/out/" + shot_target)
    finally:
        server.terminate()
        server.wait()
    web_shot_path = os.path.join(web_folder, os.path.basename(shot_target))
    with open(web_shot_path, "wb") as f:
        f.write(shot_bytes)
    with open(os.path.join(web_folder, "dump.json"), "w", encoding="utf-8") as f:
        json.dump(web_dump, f, indent=1)
    web_shot = read_png(web_shot_path)

    for key in COMPARED_KEYS:
        if key not in native_dump:
            fail("the native dump has no %s" % key)
        if native_dump[key] != web_dump.get(key):
            fail("the dumps differ in %s (see %s)" % (key, web_folder))
    others = sorted(k for k in native_dump if k not in COMPARED_KEYS
                    and native_dump[k] != web_dump.get(k))
    mean, off = difference(native_shot, web_shot)
    if mean > MAX_MEAN_DIFFERENCE or off > MAX_OFF_PIXELS:
        fail("the last screenshots differ: mean %.3f of 255, %.4f%% of pixels off"
             % (mean, off * 100))
    # The tolerance still tells two scenes apart: the script's first shot is not its last.
    if first_shot != shot_target:
        apart = difference(read_png(os.path.join(native_folder, first_shot)), web_shot)
        if apart[0] <= MAX_MEAN_DIFFERENCE and apart[1] <= MAX_OFF_PIXELS:
            fail("the tolerance passes the first shot %s as the last one" % first_shot)
    print("web check: the page played %s in %.1f s to frame %d, scene %s; the dumps agree in "
          "%s%s; the last screenshots differ by %.3f of 255 on average, %.4f%% of pixels off"
          % (os.path.basename(script), played, native_dump["frame"], native_dump["scene"],
             ", ".join(COMPARED_KEYS),
             (" (and differ in %s)" % ", ".join(others)) if others else " (and all the rest)",
             mean, off * 100))


if __name__ == "__main__":
    main()
