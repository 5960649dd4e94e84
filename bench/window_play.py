"""The windowed play-through: the game in a real window on a virtual X display (Xvfb, Mesa's
llvmpipe), played through bench/play_through.script by an X input tool at the script's own
pace, next to an empty SDL window played the same way in the same run. A preloaded wrapper of
SDL_RenderPresent (bench/window/present_clock.c) notes every present and, after the whole
make-over, the resident memory and the live heap. Runs on all cores and on two (the whole run,
X server and input tool included, held to the first two CPUs, as `taskset -c 0,1` holds it),
programs alternating. Writes the figures as JSON and
the present intervals of a run as a plot.

    python3 bench/window_play.py BUILD OUT.json PLOT.png [RUNS]
    python3 bench/window_play.py --plot OUT.json PLOT.png     (the plot again, from the file)

BUILD is the benchmarks' build folder (scripts/perf-budget.sh makes it). The plot needs
matplotlib (Debian's python3-matplotlib)."""

import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
LEAD_S = 1.0       # from the window's appearance to the plan's frame 0
SETTLE_S = 1.0     # after the last touch, before memory is read
WINDOW_WAIT_S = 20


def plan_of(build):
    text = subprocess.run([os.path.join(build, "bench", "play_plan"),
                           os.path.join(HERE, "play_through.script")],
                          check=True, capture_output=True, text=True).stdout
    touches, scenes, end = [], [], None
    for line in text.splitlines():
        words = line.split()
        if words[0] == "at":
            touches.append((int(words[1]), words[2], float(words[3]), float(words[4])))
        elif words[0] == "scene":
            scenes.append((int(words[1]), words[2]))
        elif words[0] == "end":
            end = int(words[1])
    if end is None or not touches:
        raise SystemExit("window play: the plan has no touches or no end")
    return touches, scenes, end


class Display:
    """A virtual X display of its own: the server picks a free number."""

    def __init__(self, scratch):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(scratch, "xvfb.log"), "w"))
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            self.close()
            raise SystemExit("window play: the virtual display did not start")
        self.name = ":" + number.decode().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def xdotool(env, *args):
    return subprocess.run(["xdotool"] + list(args), env=env, check=True, capture_output=True,
                          text=True).stdout


def read_log(path):
    presents, memory, whole = [], None, False
    with open(path) as f:
        for line in f:
            words = line.split()
            if words[0] == "present":
                presents.append(int(words[1]))
            elif words[0] == "memory":
                memory = (int(words[1]), int(words[2]))
            elif words[0] == "end":
                whole = True
    if not whole:
        raise SystemExit("window play: %s was cut off" % path)
    return presents, memory


def check_course(scenes, log, writable):
    """The window was played as the plan means: it showed the plan's scenes in its order (the
    game names each scene it shows to the platform) and the share saved its picture."""
    with open(log, errors="replace") as f:
        shown = [l.split("sendScreen(Fangcoif_", 1)[1].split(")", 1)[0]
                 for l in f if "sendScreen(Fangcoif_" in l]
    meant = [name for _, name in scenes if name != "SplashActivity"]
    if shown != meant:
        raise SystemExit("window play: the window showed %s, the plan meant %s (see %s)" %
                         (" > ".join(shown), " > ".join(meant), log))
    if not os.path.isfile(os.path.join(writable, "Image_Save.png")):
        raise SystemExit("window play: the share saved no picture in %s" % writable)


def play(build, program, plan, scratch):
    """One program played through the plan on a display of its own. Returns its presents (ns),
    the plan's frame 0 and end (ns), its memory after the play and the scene marks."""
    touches, scenes, end = plan
    os.makedirs(scratch, exist_ok=True)
    display = Display(scratch)
    log = os.path.join(scratch, "presents.txt")
    env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    if program == "game":
        writable = os.path.join(scratch, "writable")
        argv = [os.path.join(build, "tools", "fangcoif"), "--writable", writable]
        title = "^Fangcoif$"
    else:
        writable = None
        argv = [os.path.join(build, "bench", "empty_window")]
        title = "^Empty window$"
    run_env = dict(env, LD_PRELOAD=os.path.join(build, "bench", "libpresent_clock.so"),
                   FANGCOIF_PRESENT_LOG=log)
    proc = subprocess.Popen(argv, env=run_env, stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(scratch, "program.log"), "w"))
    try:
        window = subprocess.run(["timeout", str(WINDOW_WAIT_S), "xdotool", "search", "--sync",
                                 "--onlyvisible", "--name", title], env=env, capture_output=True,
                                text=True).stdout.split()
        if not window:
            raise SystemExit("window play: the %s window did not appear (see %s)" %
                             (program, scratch))
        window = window[0]
        geometry = dict(l.split("=", 1) for l in
                        xdotool(env, "getwindowgeometry", "--shell", window).split())
        width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        start = time.monotonic_ns() + int(LEAD_S * 1e9)
        late = 0.0
        for frame, phase, x, y in touches:
            due = start + frame * 1e9 / 60
            wait = (due - time.monotonic_ns()) / 1e9
            if wait > 0:
                time.sleep(wait)
            else:
                late = max(late, -wait)
            at = [str(int(x * width / 1024)), str(int((768 - y) * height / 768))]
            action = {"began": ["mousedown", "1"], "moved": [], "ended": ["mouseup", "1"]}[phase]
            xdotool(env, "mousemove", "--window", window, *at, *action)
        finish = start + int(end * 1e9 / 60)
        time.sleep(max(0.0, (finish - time.monotonic_ns()) / 1e9) + SETTLE_S)
        asked = time.monotonic_ns()
        proc.send_signal(signal.SIGUSR1)
        time.sleep(0.5)
        proc.send_signal(signal.SIGTERM)
        code = proc.wait(timeout=30)
        if code != 0:
            raise SystemExit("window play: the %s exited with %d (see %s)" %
                             (program, code, scratch))
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        display.close()
    presents, memory = read_log(log)
    if memory is None:
        raise SystemExit("window play: the %s reported no memory" % program)
    if program == "game":
        check_course(scenes, os.path.join(scratch, "program.log"), writable)
    presents = [p for p in presents if p <= asked]
    return {"presents": presents, "start": start, "end": finish, "rss_kb": memory[0],
            "heap_bytes": memory[1], "late_s": late,
            "scenes": [(start + int(f * 1e9 / 60), name) for f, name in scenes]}


def figures(run):
    p = run["presents"]
    intervals = [(b - a) / 1e6 for a, b in zip(p, p[1:])]
    if len(intervals) < 60:
        raise SystemExit("window play: only %d presents" % len(p))
    ordered = sorted(intervals)
    worst_at = intervals.index(ordered[-1])
    return {"frames": len(intervals), "median_ms": statistics.median(intervals),
            "p99_ms": ordered[min(len(ordered) - 1, int(len(ordered) * 0.99))],
            "worst_ms": ordered[-1], "over_20ms": sum(1 for i in intervals if i > 20.0),
            "over_33ms": sum(1 for i in intervals if i > 33.4),
            "worst_at_s": (p[worst_at + 1] - run["start"]) / 1e9}


def plot(results, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    sets = [s for s in ("all", "two") if s in results]
    fig, axes = plt.subplots(len(sets), 1, figsize=(12, 4.2 * len(sets)), squeeze=False)
    for ax, cores in zip(axes[:, 0], sets):
        runs = results[cores]
        # The run whose worst frame is the median one: the plot shows a typical run.
        pick = sorted(range(len(runs["game"])), key=lambda i: runs["game"][i]["worst_ms"])
        i = pick[len(pick) // 2]
        for program, colour in (("empty", "0.6"), ("game", "C0")):
            run = runs["raw"][program][i]
            p = run["presents"]
            ax.plot([(b - run["start"]) / 1e9 for b in p[1:]],
                    [(b - a) / 1e6 for a, b in zip(p, p[1:])], color=colour, linewidth=0.8,
                    label="game" if program == "game" else "empty SDL GL window")
        game = runs["raw"]["game"][i]
        for at, name in game["scenes"]:
            ax.axvline((at - game["start"]) / 1e9, color="0.85", linewidth=0.8, zorder=0)
            ax.text((at - game["start"]) / 1e9, 1.0, " " + name, rotation=90, fontsize=7,
                    va="bottom", color="0.4", transform=ax.get_xaxis_transform())
        for n, limit in enumerate((16.7, 20.0, 33.3)):
            ax.axhline(limit, color="C3", linewidth=0.5, linestyle=":",
                       label="16.7, 20 and 33.3 ms" if n == 0 else None)
        ax.set_ylim(0, max(50.0, runs["game"][i]["worst_ms"] * 1.1))
        ax.set_ylabel("present to present (ms)")
        ax.set_title("%s (run %d of %d): median %.1f, p99 %.1f, worst %.1f ms" % (
            "all %d cores" % os.cpu_count() if cores == "all" else "two cores",
            i + 1, len(runs["game"]), runs["game"][i]["median_ms"], runs["game"][i]["p99_ms"],
            runs["game"][i]["worst_ms"]), fontsize=9, pad=80)
        ax.legend(loc="upper right", fontsize=8)
    axes[-1, 0].set_xlabel("seconds into the make-over (bench/play_through.script)")
    fig.tight_layout()
    fig.savefig(path, dpi=90)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--plot":
        with open(sys.argv[2]) as f:
            plot(json.load(f), sys.argv[3])
        return
    if len(sys.argv) not in (4, 5):
        print(__doc__)
        sys.exit(2)
    build, out, picture = (os.path.abspath(a) for a in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) == 5 else 3
    plan = plan_of(build)
    scratch = tempfile.mkdtemp(prefix="fangcoif-window-play-")
    everything = set(os.sched_getaffinity(0))
    results = {}
    # A machine of two cores or fewer is measured once, as the two-core case.
    sets = ((("all", everything), ("two", set(sorted(everything)[:2]))) if len(everything) > 2 else
            (("two", everything),))
    try:
        for cores, cpus in sets:
            os.sched_setaffinity(0, cpus)  # every program started from here inherits it
            raw = {"game": [], "empty": []}
            for r in range(runs):
                order = ("game", "empty") if r % 2 == 0 else ("empty", "game")
                for program in order:
                    raw[program].append(play(build, program, plan, os.path.join(
                        scratch, "%s-%s-%d" % (cores, program, r))))
            results[cores] = {"raw": raw,
                              "game": [figures(x) for x in raw["game"]],
                              "empty": [figures(x) for x in raw["empty"]]}
    finally:
        os.sched_setaffinity(0, everything)
    summary = {}
    for cores, r in results.items():
        summary[cores] = {program: r[program] for program in ("game", "empty")}
        # The presents and scene marks of every run, to draw the plot again from the file.
        summary[cores]["raw"] = r["raw"]
        summary[cores]["memory"] = {
            program: [{"rss_kb": x["rss_kb"], "heap_bytes": x["heap_bytes"]}
                      for x in r["raw"][program]] for program in ("game", "empty")}
        summary[cores]["late_s"] = max(x["late_s"] for p in ("game", "empty")
                                       for x in r["raw"][p])
    with open(out, "w") as f:
        json.dump(summary, f, indent=1)
    plot(results, picture)
    shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
