"""The page's start on a slow phone: at 4x CPU throttling, from opening the page until two seconds
after its first frame, no task of ours runs over 100 ms (the longest wait of the loading screen
for a frame, less the browser's own time, is reported beside it).

Long tasks come from a PerformanceObserver (longtask, buffered) that an init script adds; the
browser's own part of them is told apart twice: a task in which no script of the page runs (the
module's compile) is the browser's, by the trace, and what the page measures of its calls into
the browser ("fangcoif: the browser ..." measures, such as making the WebGL context) is taken off
the task that holds it. The compile the browser does lazily inside our tasks stays counted.

    python3 check_start_tasks.py SITE WORK

A machine busy with other work only makes tasks longer: the start passes when one of six loads
keeps within the budget. Exit status 0 when it does; 77 (skipped) on a machine of fewer than four
cores, where the browser's own processes share the page's core."""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402
from page_checks import FIRST_FRAME, arguments, fail  # noqa: E402
from site_server import SiteServer  # noqa: E402

RATE = 4
BUDGET_MS = 100.0
AFTER_FIRST_FRAME = 2.0
LOADS = 6
ORIGIN_MARK = "fangcoif-check-origin"
CATEGORIES = ["toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline", "v8",
              "v8.wasm", "blink.user_timing"]

# The long tasks and the page's frames from the first script on, and a mark that puts the
# page's time line on the trace's.
WATCH = """
performance.mark("%s");
window.fangcoifCheck = {tasks: [], frames: []};
new PerformanceObserver(function(list) {
  for (const e of list.getEntries()) {
    window.fangcoifCheck.tasks.push({start: e.startTime, duration: e.duration});
  }
}).observe({type: "longtask", buffered: true});
// When each frame's callback ran: a frame's own time may be from before a task that held it.
(function frame() {
  window.fangcoifCheck.frames.push(performance.now());
  requestAnimationFrame(frame);
})();
""" % ORIGIN_MARK

# The trace's events of a script of the page running.
SCRIPT_EVENTS = {"EvaluateScript", "FunctionCall", "TimerFire", "FireAnimationFrame",
                 "v8.callFunction", "v8.run", "v8.evaluateModule", "EventDispatch",
                 "ParseHTML"}


class TracedPage(ChromiumPage):
    def __init__(self, **kwargs):
        self.trace = []
        self.trace_done = False
        super().__init__(**kwargs)

    def _note(self, message):
        if message.get("method") == "Tracing.dataCollected":
            self.trace.extend(message["params"]["value"])
        elif message.get("method") == "Tracing.tracingComplete":
            self.trace_done = True
        super()._note(message)

    def end_trace(self, timeout=60):
        self.call("Tracing.end")
        deadline = time.monotonic() + timeout
        while not self.trace_done:
            if time.monotonic() > deadline:
                fail("the browser did not hand over its trace within %d s" % timeout)
            self.pump(0.2)


def renderer_tasks(trace):
    """The page's main-thread tasks of the trace: (start µs, end µs, script runs, µs of wasm
    compile), and the trace's time of the origin mark."""
    threads = {(e["pid"], e["tid"]) for e in trace
               if e.get("ph") == "M" and e.get("name") == "thread_name"
               and e["args"].get("name") == "CrRendererMain"}
    origin = [e["ts"] for e in trace if e.get("name") == ORIGIN_MARK]
    if not origin:
        fail("the trace holds no mark of the page's time line")
    events = [e for e in trace if (e["pid"], e["tid"]) in threads and e.get("ph") == "X"
              and "dur" in e]
    tasks = []
    for task in (e for e in events if e["name"] == "ThreadControllerImpl::RunTask"):
        start, end = task["ts"], task["ts"] + task["dur"]
        inner = [e for e in events if (e["pid"], e["tid"]) == (task["pid"], task["tid"])
                 and start <= e["ts"] and e["ts"] + e["dur"] <= end]
        script = any(e["name"] in SCRIPT_EVENTS for e in inner)
        compile_us = sum(e["dur"] for e in inner if e["name"].startswith(("wasm.", "v8.wasm.")))
        tasks.append((start, end, script, compile_us))
    return tasks, origin[0]


def overlap(a_start, a_end, b_start, b_end):
    return max(0.0, min(a_end, b_end) - max(a_start, b_start))


def load(site):
    """One load of the page at 4x: its long tasks, each with its own part and the browser's,
    the longest wait for a frame of ours, and when the first frame came."""
    with SiteServer(site) as server, TracedPage() as page:
        page.call("Emulation.setCPUThrottlingRate", {"rate": RATE}, session=True)
        page.call("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH}, session=True)
        page.call("Tracing.start", {"traceConfig": {"includedCategories": CATEGORIES},
                                    "transferMode": "ReportEvents"})
        page.open(server.url)
        first = page.wait_for_console(lambda l: l[2].startswith(FIRST_FRAME), 120)
        if first is None:
            fail("the page drew no frame in 120 s at %dx throttling" % RATE)
        page.pump(AFTER_FIRST_FRAME)
        seen = page.evaluate("""(() => ({
            tasks: window.fangcoifCheck.tasks, frames: window.fangcoifCheck.frames,
            browser: performance.getEntriesByType("measure")
                .filter(m => m.name.startsWith("fangcoif: the browser "))
                .map(m => ({name: m.name, start: m.startTime, duration: m.duration})),
            origin: performance.getEntriesByName("%s")[0].startTime,
            firstFrame: parseFloat(/at ([0-9.]+) ms/.exec(%s)[1]),
        }))()""" % (ORIGIN_MARK, json.dumps(first[2])))
        page.end_trace()
        traced, origin_us = renderer_tasks(page.trace)
    to_us = lambda ms: origin_us + (ms - seen["origin"]) * 1000.0  # noqa: E731
    tasks = []
    for task in seen["tasks"]:
        start, end = task["start"], task["start"] + task["duration"]
        # The trace's task that is this one: the one that overlaps it most.
        best = max(traced, key=lambda t: overlap(t[0], t[1], to_us(start), to_us(end)),
                   default=None)
        if best is None or overlap(best[0], best[1], to_us(start), to_us(end)) <= 0:
            fail("the trace holds no task at %.0f ms of the page" % start)
        asked = sum(overlap(m["start"], m["start"] + m["duration"], start, end)
                    for m in seen["browser"])
        browser = task["duration"] if not best[2] else asked
        tasks.append({"start": start, "duration": task["duration"],
                      "own": task["duration"] - browser, "browser": browser,
                      "compile": best[3] / 1000.0, "script": best[2]})
    # The loading screen is drawn as long as frames come: the longest wait, less what the
    # browser held the page for meanwhile, until the game's first frame.
    frames = [t for t in seen["frames"] if t <= seen["firstFrame"]]
    held = [t for t in tasks if t["browser"] > 0]
    longest_wait = 0.0
    for before, after in zip(frames, frames[1:]):
        browser = sum(overlap(t["start"], t["start"] + t["duration"], before, after) *
                      t["browser"] / t["duration"] for t in held)
        longest_wait = max(longest_wait, after - before - browser)
    return {"tasks": tasks, "longest_wait": longest_wait, "first_frame": seen["firstFrame"],
            "browser": seen["browser"]}


def describe(run):
    lines = ["first frame at %.0f ms; longest wait for a frame of the loading screen %.0f ms"
             % (run["first_frame"], run["longest_wait"])]
    for t in run["tasks"]:
        lines.append("  task at %6.0f ms: %5.0f ms, ours %5.0f ms (%s; lazy compile %.0f ms), "
                     "the browser's %4.0f ms" % (t["start"], t["duration"], t["own"],
                                                 "scripts run" if t["script"] else "no script",
                                                 t["compile"], t["browser"]))
    for m in run["browser"]:
        lines.append("  %s: %.0f ms at %.0f ms" % (m["name"], m["duration"], m["start"]))
    return "\n".join(lines)


# Below this many cores the browser's software GPU process and compositor share the page's core
# and its tasks measure them, not the start: the budget cannot be told there.
MIN_CORES = 4
# CTest counts the check as skipped on such a machine.
SKIPPED = 77


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    cores = len(os.sched_getaffinity(0))
    if cores < MIN_CORES:
        print("web start check skipped: %d cores; at 4x throttling the browser's own processes "
              "share the page's core below %d" % (cores, MIN_CORES))
        sys.exit(SKIPPED)
    runs = []
    for _ in range(LOADS):
        run = load(site)
        runs.append(run)
        longest = max((t["own"] for t in run["tasks"]), default=0.0)
        print("web start at %dx throttling, load %d: our longest task %.0f ms\n%s"
              % (RATE, len(runs), longest, describe(run)))
        if longest <= BUDGET_MS:
            return
    with open(os.path.join(work, "loads.json"), "w") as f:
        json.dump(runs, f, indent=1)
    fail("in each of %d loads at %dx throttling a task of ours ran over %.0f ms (the loads are "
         "in %s)" % (LOADS, RATE, BUDGET_MS, os.path.join(work, "loads.json")))


if __name__ == "__main__":
    main()
