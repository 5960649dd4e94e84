"""Measures the web build in headless Chromium: the page's size (raw and gzipped), its start-up
on a throttled network (first visit, the whole game, a reload from the service worker) beside
the page of an earlier build, its start-up to the first drawn frame on this machine, and the
frame of the salon's heaviest moment (the blow dryer held over the cat's full head), played
with the mouse like a child would: the main thread's cost of a frame, the frame interval and
the CPU all the browser's processes spend a frame, next to an empty WebGL page of the same size
that only clears each frame.

    python3 bench/web_page.py SITE [BEFORE_SITE] [--shots FOLDER] [--frame-only] [--json FILE]

SITE is the folder scripts/web.sh printed, BEFORE_SITE the page of an earlier build to compare
with; with --shots, screenshots of the page go to FOLDER. --frame-only measures only the frames
(the salon and the empty page); --json writes the frame figures to FILE. Every page is served
on 127.0.0.1 only by web/serve.py (gzip copies where the build has them)."""

import gzip
import json
import os
import statistics
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
from chromium_page import ChromiumPage  # noqa: E402
from throttled_page import ThrottledPage  # noqa: E402
import serve  # noqa: E402

STARTS = 5
MEASURED_FRAMES = 300
EMPTY_PAGE = os.path.join(HERE, "web")  # the folder of empty_webgl.html
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


# The network of the budgets: a home connection, the browser's cache off.
LATENCY_MS = 40
BITS_PER_SECOND = 10e6
NETWORK_RUNS = 3
BUDGETS = {"first": 3.0, "whole": 8e6, "reload": 1.0}


def sizes(site):
    print("page size of %s (bytes):" % site)
    total = total_gz = 0
    for name in sorted(os.listdir(site)):
        if name.endswith(".gz") or not os.path.isfile(os.path.join(site, name)):
            continue
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += len(data)
        total_gz += packed
        print("  %-18s %10d  gzipped %10d" % (name, len(data), packed))
    print("  %-18s %10d  gzipped %10d" % ("all", total, total_gz))


class Served:
    """A site served by web/serve.py in this process, counting the bytes it sends."""

    def __init__(self, site):
        self.httpd = serve.server(site)
        self.url = "http://127.0.0.1:%d/index.html" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def sent(self):
        return self.httpd.handler_class.sent

    def quiet(self, page, seconds=2.0, limit=60):
        """Waits until nothing was sent for seconds; the bytes sent by then."""
        deadline = time.monotonic() + limit
        last, since = self.sent(), time.monotonic()
        while time.monotonic() < deadline:
            page.pump(0.25)
            if self.sent() != last:
                last, since = self.sent(), time.monotonic()
            elif time.monotonic() - since >= seconds:
                break
        return last

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def first_frame_bytes(site):
    """What the server sends before the game can draw: the page, its scripts and the first
    part of the package, each as served (its gzip copy where there is one). The server's own
    count runs ahead of the browser by its sockets' buffers, so it cannot tell."""
    total = 0
    for name in os.listdir(site):
        if name.endswith(".gz") or name in ("rest.data", "demo.script", "app.webmanifest"):
            continue
        if name.endswith((".html", ".js", ".wasm", ".data")):
            packed = os.path.join(site, name + ".gz")
            total += os.path.getsize(packed if os.path.isfile(packed) else
                                     os.path.join(site, name))
    return total


def network_visit(site):
    """One fresh browser on the throttled network: a first visit, then a reload."""
    served = Served(site)
    try:
        with ThrottledPage(LATENCY_MS, BITS_PER_SECOND) as page:
            first = first_frame(page, served.url) / 1000
            # The rest of the package streams in (a page without one had it all already).
            if os.path.isfile(os.path.join(site, "rest.data")):
                page.wait_for_console(lambda l: "rest of the package arrived" in l[2], 60)
            arrived = [l[0] for l in page.console if "rest of the package arrived" in l[2]]
            whole = served.quiet(page)
            whole_at = arrived[0] if arrived else first
            controlled = page.evaluate("navigator.serviceWorker.controller !== null")
            start = served.sent()
            reload = first_frame(page, served.url) / 1000
            reloaded = served.quiet(page) - start
        return {"first": first, "before_frame": first_frame_bytes(site), "whole": whole,
                "whole_at": whole_at, "reload": reload, "reload_bytes": reloaded,
                "worker": controlled}
    finally:
        served.close()


def network(site, before):
    """The budgets' figures of the site (and the earlier one), medians of fresh browsers."""
    sites = [("now", site)] + ([("before", before)] if before else [])
    results = {}
    for label, folder in sites:
        runs = [network_visit(folder) for _ in range(NETWORK_RUNS)]
        results[label] = {k: statistics.median(r[k] for r in runs) for k in runs[0]
                          if k != "worker"}
        results[label]["worker"] = all(r["worker"] for r in runs)
    print("on a throttled network (%d Mbit/s, %d ms latency, the browser's cache off; "
          "medians of %d fresh browsers):" % (BITS_PER_SECOND / 1e6, LATENCY_MS, NETWORK_RUNS))
    columns = [label for label, _ in sites]
    print("  %-44s %s  %s" % ("", "  ".join("%12s" % c for c in columns), "budget"))
    rows = [
        ("first visit: first frame (s)", "first", "%.2f", "%.1f" % BUDGETS["first"]),
        ("first visit: bytes the first frame needs", "before_frame", "%d", ""),
        ("first visit: the whole game there (s)", "whole_at", "%.2f", ""),
        ("first visit: bytes of the whole game", "whole", "%d", "%d" % BUDGETS["whole"]),
        ("reload: first frame (s)", "reload", "%.2f", "%.1f" % BUDGETS["reload"]),
        ("reload: bytes", "reload_bytes", "%d", ""),
    ]
    for title, key, form, budget in rows:
        print("  %-44s %s  %s" % (title, "  ".join("%12s" % (form % results[c][key])
                                                    for c in columns), budget))
    print("  %-44s %s" % ("reload from a service worker", "  ".join(
        "%12s" % ("yes" if results[c]["worker"] else "no") for c in columns)))
    now = results["now"]
    missed = [k for k in ("first", "reload") if now[k] > BUDGETS[k]]
    if now["whole"] > BUDGETS["whole"]:
        missed.append("whole")
    return missed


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


def process_tree(root):
    """The process root and all its descendants now."""
    parents = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                stat = f.read()
        except OSError:
            continue  # gone meanwhile
        # The command name may hold spaces and parentheses: the fields follow its last ")".
        parents[int(name)] = int(stat[stat.rindex(")") + 2:].split()[1])
    tree, grown = {root}, True
    while grown:
        grown = False
        for pid, parent in parents.items():
            if parent in tree and pid not in tree:
                tree.add(pid)
                grown = True
    return tree


def tree_cpu_seconds(root):
    """User and system CPU of every process of the tree (the browser, its GPU process, its
    renderers, its utility processes), in seconds: what the browser pays for the page."""
    total = 0
    for pid in process_tree(root):
        try:
            with open("/proc/%d/stat" % pid) as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        total += int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)
    return total / CLOCK_TICKS


def paid_frames(page, intervals_expression):
    """Frames counted by the page and the browser's CPU meanwhile: (intervals, CPU seconds)."""
    cpu0 = tree_cpu_seconds(page.proc.pid)
    seen0 = page.evaluate(intervals_expression + ".length")
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        page.pump(0.5)
        if page.evaluate(intervals_expression + ".length") - seen0 >= MEASURED_FRAMES:
            break
    cpu = tree_cpu_seconds(page.proc.pid) - cpu0
    intervals = page.evaluate(intervals_expression)[seen0:]
    return intervals, cpu


def frame_figures(intervals, cpu):
    if len(intervals) < 10:
        raise SystemExit("too few frames measured: %d" % len(intervals))
    return {"frames": len(intervals), "interval_median_ms": statistics.median(intervals),
            "interval_mean_ms": statistics.mean(intervals),
            "browser_cpu_ms_per_frame": cpu * 1000.0 / len(intervals),
            "browser_cores": cpu / (sum(intervals) / 1000.0)}


def empty_page_frame():
    """The empty WebGL page's frame, as the browser pays it."""
    served = Served(EMPTY_PAGE)
    try:
        with ChromiumPage() as page:
            page.call("Emulation.setDeviceMetricsOverride",
                      {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False},
                      session=True)
            page.open(served.url.replace("index.html", "empty_webgl.html"))
            line = page.wait_for_console(lambda l: l[2].startswith("empty page:"), 30)
            if line is None or "no WebGL" in line[2]:
                raise SystemExit("the empty page has no WebGL")
            page.pump(1.0)
            return frame_figures(*paid_frames(page, "window.fangcoifIntervals"))
    finally:
        served.close()


def salon_frame(url, shots):
    """The salon with the dryer held: the main thread's cost of a frame, and the frame as the
    browser pays it."""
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
        intervals, cpu = paid_frames(page, "window.fangcoifIntervals")
        frames = page.evaluate("window.fangcoifFrames")
        scene_shot = page.screenshot()
        click(page, 71, 540)
        if shots:
            with open(os.path.join(shots, "web-salon-dryer.png"), "wb") as f:
                f.write(scene_shot)
    figures = frame_figures(intervals, cpu)
    frames.sort()
    figures.update({"main_median_ms": statistics.median(frames),
                    "main_mean_ms": statistics.mean(frames),
                    "main_p95_ms": frames[int(len(frames) * 0.95)]})
    return figures


def frames_report(url, shots):
    """The salon's frame and the empty page's, printed; both as a dictionary."""
    salon = salon_frame(url, shots)
    empty = empty_page_frame()
    print("frame cost in the salon, dryer held (ms of main thread a frame, %d frames): "
          "median %.2f, mean %.2f, 95th percentile %.2f"
          % (salon["frames"], salon["main_median_ms"], salon["main_mean_ms"],
             salon["main_p95_ms"]))
    for label, f in (("salon, dryer held", salon), ("empty WebGL page", empty)):
        print("%s: frame interval median %.2f ms, mean %.2f ms; CPU of all the browser's "
              "processes %.1f ms a frame (%.1f cores)"
              % (label, f["interval_median_ms"], f["interval_mean_ms"],
                 f["browser_cpu_ms_per_frame"], f["browser_cores"]))
    print("browser CPU a frame, salon / empty WebGL page: %.2f"
          % (salon["browser_cpu_ms_per_frame"] / empty["browser_cpu_ms_per_frame"]))
    return {"salon": salon, "empty": empty}


def main():
    args = sys.argv[1:]
    options = {}
    for name in ("--shots", "--json"):
        if name in args:
            at = args.index(name)
            if at + 1 >= len(args):
                print(__doc__)
                sys.exit(2)
            options[name] = os.path.abspath(args[at + 1])
            del args[at:at + 2]
    frame_only = "--frame-only" in args
    if frame_only:
        args.remove("--frame-only")
    shots, json_out = options.get("--shots"), options.get("--json")
    if len(args) not in (1, 2):
        print(__doc__)
        sys.exit(2)
    site = os.path.abspath(args[0])
    before = os.path.abspath(args[1]) if len(args) == 2 else None
    missed = []
    if not frame_only:
        sizes(site)
        if before:
            sizes(before)
        missed = network(site, before)
    served = Served(site)
    url = served.url
    try:
        if not frame_only:
            starts = []
            for _ in range(STARTS):
                with ChromiumPage() as page:
                    starts.append(first_frame(page, url))
            print("start-up to the first frame on this machine (ms since navigation, %d fresh "
                  "browsers): median %.0f, min %.0f, max %.0f"
                  % (STARTS, statistics.median(starts), min(starts), max(starts)))
        frames = frames_report(url, shots)
        if json_out:
            with open(json_out, "w") as f:
                json.dump(frames, f, indent=1)
    finally:
        served.close()
    if missed:
        raise SystemExit("budgets missed: " + ", ".join(missed))


if __name__ == "__main__":
    main()
