"""The album's page turns in a real window: the game on a virtual X display (Xvfb, Mesa's
llvmpipe) with an album of the given photos, driven by xdotool from home into the album, then
turning pages down and up, then tapping a place on the page where nothing is. The preloaded
present clock (bench/window/present_clock.c) notes every present; a touch's frame time is the
longest present-to-present interval within a short while after the button goes down.

    python3 bench/album_pages.py BUILD PHOTOS_FOLDER [TURNS]

BUILD is a release build folder holding tools/fangcoif and bench/libpresent_clock.so; PHOTOS_FOLDER
a folder of photo-*.png files (and their small copies, if any), copied into a fresh writable
folder for each run. Run it under `taskset -c 0,1` to hold the game, the X server and xdotool to
two cores. Prints the figures as JSON."""

import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_play import Display, read_log, xdotool  # noqa: E402

WINDOW_WAIT_S = 20
# After the button goes down: the frame that handles it and the one after it.
AFTER_S = 0.15
BETWEEN_S = 0.5
PRESS_S = 0.05

HOME_PLAY = (538, 203)
HOME_ALBUM = (480, 650)
DOWN_ARROW = (945, 170)
UP_ARROW = (945, 600)
NOTHING = (512, 60)


def tap(env, window, size, point):
    """One tap in design points; the time the button went down (ns)."""
    width, height = size
    at = [str(int(point[0] * width / 1024)), str(int((768 - point[1]) * height / 768))]
    xdotool(env, "mousemove", "--window", window, *at)
    down = time.monotonic_ns()
    xdotool(env, "mousedown", "1")
    time.sleep(PRESS_S)
    xdotool(env, "mouseup", "1")
    return down


def frame_after(presents, down):
    """The longest present interval ending within AFTER_S of the press (ms)."""
    end = down + int(AFTER_S * 1e9)
    worst = 0.0
    for a, b in zip(presents, presents[1:]):
        if down < b <= end:
            worst = max(worst, (b - a) / 1e6)
    return worst


def summary(times):
    ordered = sorted(times)
    return {"count": len(times), "median_ms": round(statistics.median(times), 2),
            "worst_ms": round(ordered[-1], 2),
            "over_16.7ms": sum(1 for t in times if t > 16.7)}


def run(build, photos, turns, scratch):
    writable = os.path.join(scratch, "writable")
    shutil.copytree(photos, os.path.join(writable, "album"))
    display = Display(scratch)
    log = os.path.join(scratch, "presents.txt")
    env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    run_env = dict(env, LD_PRELOAD=os.path.join(build, "bench", "libpresent_clock.so"),
                   FANGCOIF_PRESENT_LOG=log)
    program_log = os.path.join(scratch, "program.log")
    proc = subprocess.Popen([os.path.join(build, "tools", "fangcoif"), "--writable", writable],
                            env=run_env, stdout=open(program_log, "w"), stderr=subprocess.STDOUT)
    turned, nothing = [], []
    try:
        found = subprocess.run(["timeout", str(WINDOW_WAIT_S), "xdotool", "search", "--sync",
                                "--onlyvisible", "--name", "^Fangcoif$"], env=env,
                               capture_output=True, text=True).stdout.split()
        if not found:
            raise SystemExit("album pages: the window did not appear (see %s)" % scratch)
        window = found[0]
        geometry = dict(l.split("=", 1) for l in
                        xdotool(env, "getwindowgeometry", "--shell", window).split())
        size = (int(geometry["WIDTH"]), int(geometry["HEIGHT"]))
        time.sleep(1.5)
        tap(env, window, size, HOME_PLAY)
        time.sleep(2.5)
        tap(env, window, size, HOME_ALBUM)
        time.sleep(1.5)
        for i in range(turns):
            turned.append(tap(env, window, size, DOWN_ARROW if i % 2 == 0 else UP_ARROW))
            time.sleep(BETWEEN_S)
        for _ in range(turns):
            nothing.append(tap(env, window, size, NOTHING))
            time.sleep(BETWEEN_S)
        proc.send_signal(signal.SIGTERM)
        code = proc.wait(timeout=30)
        if code != 0:
            raise SystemExit("album pages: the game exited with %d (see %s)" % (code, scratch))
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        display.close()
    with open(program_log, errors="replace") as f:
        if "sendScreen(Fangcoif_AlbumScreen)" not in f.read():
            raise SystemExit("album pages: the album never opened (see %s)" % program_log)
    presents, _ = read_log(log)
    return [frame_after(presents, t) for t in turned], [frame_after(presents, t) for t in nothing]


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        sys.exit(2)
    build, photos = (os.path.abspath(a) for a in sys.argv[1:3])
    turns = int(sys.argv[3]) if len(sys.argv) == 4 else 30
    scratch = tempfile.mkdtemp(prefix="fangcoif-album-pages-")
    try:
        turned, nothing = run(build, photos, turns, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(json.dumps({"cpus": sorted(os.sched_getaffinity(0)), "page_turn": summary(turned),
                      "tap_on_nothing": summary(nothing)}, indent=1))


if __name__ == "__main__":
    main()
