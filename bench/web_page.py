"""Measures the web build in headless Chromium: the page's size (raw and gzipped), its start-up
to the first drawn frame, and the main thread's cost of a frame in the salon's heaviest moment
(the blow dryer held over the cat's full head), played with the mouse like a child would.

    python3 bench/web_page.py SITE [SHOTS_FOLDER]

SITE is the folder scripts/web.sh printed; with SHOTS_FOLDER, screenshots of the page go there.
The page is served on 127.0.0.1 only."""

import gzip
import os
import socket
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium_page import ChromiumPage  # noqa: E402

STARTS = 5
MEASURED_FRAMES = 300


def sizes(site):
    print("page size (bytes):")
    total = total_gz = 0
    for name in ("index.html", "index.js", "index.wasm", "index.data"):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += len(data)
        total_gz += packed
        print("  %-11s %10d  gzipped %10d" % (name, len(data), packed))
    print("  %-11s %10d  gzipped %10d" % ("all", total, total_gz))


def serve(site):
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind",
                               "127.0.0.1", "--directory", site],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return server, port
        except OSError:
            time.sleep(0.1)
    server.kill()
    raise SystemExit("the page server did not start")


def first_frame(page, url):
    page.open(url)
    line = page.wait_for_console(lambda l: l[2].startswith("fangcoif: first frame at"), 60)
    if line is None:
        raise SystemExit("the page drew no frame in 60 s")
    return float(line[2].split()[4])


def click(page, x, y, hold=False):
    """A left click at a design point (y up) of the 1024 x 768 page."""
    at = {"x": x, "y": 768 - y, "button": "left", "clickCount": 1}
    # The pointer moves there first, as a real one does: SDL takes a button's place from the
    # last move.
    page.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": 768 - y},
              session=True)
    page.call("Input.dispatchMouseEvent", dict(at, type="mousePressed"), session=True)
    if not hold:
        page.pump(0.1)  # a finger rests a few frames
        page.call("Input.dispatchMouseEvent", dict(at, type="mouseReleased"), session=True)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        sys.exit(2)
    site = os.path.abspath(sys.argv[1])
    shots = os.path.abspath(sys.argv[2]) if len(sys.argv) == 3 else None
    sizes(site)
    server, port = serve(site)
    url = "http://127.0.0.1:%d/index.html" % port
    try:
        starts = []
        for _ in range(STARTS):
            with ChromiumPage() as page:
                starts.append(first_frame(page, url))
        print("start-up to the first frame (ms since navigation, %d fresh browsers): "
              "median %.0f, min %.0f, max %.0f"
              % (STARTS, statistics.median(starts), min(starts), max(starts)))

        with ChromiumPage() as page:
            page.call("Emulation.setDeviceMetricsOverride",
                      {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False},
                      session=True)
            first_frame(page, url)
            page.pump(1.0)
            if shots:
                with open(os.path.join(shots, "web-splash.png"), "wb") as f:
                    f.write(page.screenshot())
            # Play, Start (which waits two seconds after home opens), the cat, the bath's salon
            # button.
            for x, y, wait in ((538, 203, 3.0), (822, 224, 1.5), (710, 300, 1.5),
                               (852, 724, 1.5)):
                click(page, x, y)
                page.pump(wait)
                if shots:
                    with open(os.path.join(shots, "web-%d-%d.png" % (x, y)), "wb") as f:
                        f.write(page.screenshot())
            click(page, 71, 540, hold=True)  # the dryer's icon, held
            page.pump(0.5)
            page.evaluate("""(() => {
                window.fangcoifFrames = [];
                window.fangcoifIntervals = [];
                let start = 0;
                Module.preMainLoop = () => {
                    const now = performance.now();
                    if (start) window.fangcoifIntervals.push(now - start);
                    start = now;
                };
                Module.postMainLoop = () => {
                    window.fangcoifFrames.push(performance.now() - start); };
            })()""")
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                page.pump(0.5)
                if page.evaluate("window.fangcoifFrames.length") >= MEASURED_FRAMES:
                    break
            frames = page.evaluate("window.fangcoifFrames")
            intervals = page.evaluate("window.fangcoifIntervals")
            scene_shot = page.screenshot()
            click(page, 71, 540)
            if shots:
                with open(os.path.join(shots, "web-salon-dryer.png"), "wb") as f:
                    f.write(scene_shot)
        if len(frames) < 10:
            raise SystemExit("too few frames measured: %d" % len(frames))
        frames.sort()
        print("frame cost in the salon, dryer held (ms of main thread a frame, %d frames): "
              "median %.2f, mean %.2f, 95th percentile %.2f"
              % (len(frames), statistics.median(frames), statistics.mean(frames),
                 frames[int(len(frames) * 0.95)]))
        print("frame interval meanwhile (ms): median %.2f, mean %.2f"
              % (statistics.median(intervals), statistics.mean(intervals)))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
