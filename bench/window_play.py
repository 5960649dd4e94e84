"""The windowed play-through: the game in a real window on a virtual X display (Xvfb, Mesa's
llvmpipe), played through bench/play_through.script by an X input tool at the script's own
pace, next to an empty SDL window played the same way in the same run. A preloaded wrapper of
SDL_RenderPresent (bench/window/present_clock.c) notes every present and, after the whole
make-over, the resident memory, its anonymous part and the live heap. The CPU seconds of each
program (every thread, from /proc/PID/stat) and of its own X server over the run are read at its
end. Each program is also held untouched on home for 20 s, its CPU and the X server's measured
over them (and the game once more on SDL's software renderer, whose presents a second show the
loop's pacing). Runs on all cores and on two (the whole run, X server and input tool included,
held to the first two CPUs, as `taskset -c 0,1` holds it), programs alternating. Writes the
figures as JSON and the present intervals of a run as a plot.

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
IDLE_SCENE = "HelloWorld"  # home
IDLE_SETTLE_S = 3.0        # home's title shows its second picture after two seconds
IDLE_S = 20.0
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system CPU of a process: every thread of it, ended ones included."""
    with open("/proc/%d/stat" % pid) as f:
        text = f.read()
    # The fields after the program's name, which may hold spaces; utime and stime are the 14th
    # and 15th of the line.
    fields = text[text.rindex(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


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
                memory = (int(words[1]), int(words[2]), int(words[3]))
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


class Window:
    """A program in a window on a display of its own, its presents noted."""

    def __init__(self, build, program, scratch, extra_env=None):
        self.program, self.scratch = program, scratch
        os.makedirs(scratch, exist_ok=True)
        self.display = Display(scratch)
        self.log = os.path.join(scratch, "presents.txt")
        self.program_log = os.path.join(scratch, "program.log")
        self.env = dict(os.environ, DISPLAY=self.display.name, SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_VIDEODRIVER", None)
        if program == "game":
            self.writable = os.path.join(scratch, "writable")
            argv = [os.path.join(build, "tools", "fangcoif"), "--writable", self.writable]
            title = "^Fangcoif$"
        else:
            self.writable = None
            argv = [os.path.join(build, "bench", "empty_window")]
            title = "^Empty window$"
        run_env = dict(self.env, LD_PRELOAD=os.path.join(build, "bench", "libpresent_clock.so"),
                       FANGCOIF_PRESENT_LOG=self.log, **(extra_env or {}))
        # The X server's CPU from here on is the program's share of it.
        self.xserver_cpu0 = cpu_seconds(self.display.proc.pid)
        self.launched = time.monotonic_ns()
        self.proc = subprocess.Popen(argv, env=run_env, stdout=subprocess.DEVNULL,
                                     stderr=open(self.program_log, "w"))
        try:
            window = subprocess.run(["timeout", str(WINDOW_WAIT_S), "xdotool", "search",
                                     "--sync", "--onlyvisible", "--name", title], env=self.env,
                                    capture_output=True, text=True).stdout.split()
            if not window:
                raise SystemExit("window play: the %s window did not appear (see %s)" %
                                 (program, scratch))
            self.window = window[0]
            geometry = dict(l.split("=", 1) for l in
                            xdotool(self.env, "getwindowgeometry", "--shell", self.window).split())
            self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        except BaseException:
            self.close()
            raise

    def touch(self, phase, x, y):
        at = [str(int(x * self.width / 1024)), str(int((768 - y) * self.height / 768))]
        action = {"began": ["mousedown", "1"], "moved": [], "ended": ["mouseup", "1"]}[phase]
        xdotool(self.env, "mousemove", "--window", self.window, *at, *action)

    def play(self, touches, start):
        """The touches at their frames' times from `start` (ns). Returns how late the latest
        one was (s)."""
        late = 0.0
        for frame, phase, x, y in touches:
            wait = (start + frame * 1e9 / 60 - time.monotonic_ns()) / 1e9
            if wait > 0:
                time.sleep(wait)
            else:
                late = max(late, -wait)
            self.touch(phase, x, y)
        return late

    def cpu(self):
        """The program's CPU seconds and its X server's since the launch."""
        return (cpu_seconds(self.proc.pid),
                cpu_seconds(self.display.proc.pid) - self.xserver_cpu0)

    def finish(self):
        """Memory asked for at the next present, then the program ended. Returns the time of
        the ask (ns), the CPU seconds of the program and of the X server since the launch, and
        the wall seconds they were taken over."""
        try:
            asked = time.monotonic_ns()
            self.proc.send_signal(signal.SIGUSR1)
            time.sleep(0.5)
            cpu, xserver = self.cpu()
            wall = (time.monotonic_ns() - self.launched) / 1e9
            self.proc.send_signal(signal.SIGTERM)
            code = self.proc.wait(timeout=30)
            if code != 0:
                raise SystemExit("window play: the %s exited with %d (see %s)" %
                                 (self.program, code, self.scratch))
        finally:
            self.close()
        return asked, cpu, xserver, wall

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.display.close()


def play(build, program, plan, scratch):
    """One program played through the plan on a display of its own. Returns its presents (ns),
    the plan's frame 0 and end (ns), its memory after the play, its CPU and its X server's over
    the run, and the scene marks."""
    touches, scenes, end = plan
    run = Window(build, program, scratch)
    try:
        start = time.monotonic_ns() + int(LEAD_S * 1e9)
        late = run.play(touches, start)
        finish = start + int(end * 1e9 / 60)
        time.sleep(max(0.0, (finish - time.monotonic_ns()) / 1e9) + SETTLE_S)
    except BaseException:
        run.close()
        raise
    asked, cpu, xserver, wall = run.finish()
    presents, memory = read_log(run.log)
    if memory is None:
        raise SystemExit("window play: the %s reported no memory" % program)
    if program == "game":
        check_course(scenes, run.program_log, run.writable)
    presents = [p for p in presents if p <= asked]
    return {"presents": presents, "start": start, "end": finish, "rss_kb": memory[0],
            "heap_bytes": memory[1], "anon_kb": memory[2], "late_s": late, "cpu_s": cpu,
            "xserver_cpu_s": xserver, "wall_s": wall,
            "scenes": [(start + int(f * 1e9 / 60), name) for f, name in scenes]}


def shows(log, scene):
    with open(log, errors="replace") as f:
        return any("sendScreen(Fangcoif_%s)" % scene in l for l in f)


def untouched(build, program, plan, scratch, extra_env=None):
    """A program taken to home by the plan's first touches (the empty window gets them too) and
    then left alone: its CPU and its X server's over IDLE_S seconds, and its presents a second
    meanwhile."""
    touches, scenes, _ = plan
    home = next(f for f, name in scenes if name == IDLE_SCENE)
    run = Window(build, program, scratch, extra_env)
    try:
        run.play([t for t in touches if t[0] < home], time.monotonic_ns() + int(LEAD_S * 1e9))
        if program == "game":
            deadline = time.monotonic() + WINDOW_WAIT_S
            while not shows(run.program_log, IDLE_SCENE):
                if time.monotonic() > deadline:
                    raise SystemExit("window play: the game did not show %s (see %s)" %
                                     (IDLE_SCENE, scratch))
                time.sleep(0.1)
        time.sleep(IDLE_SETTLE_S)
        begin, cpu0 = time.monotonic_ns(), run.cpu()
        time.sleep(IDLE_S)
        stop, cpu1 = time.monotonic_ns(), run.cpu()
    except BaseException:
        run.close()
        raise
    run.finish()
    presents, _ = read_log(run.log)
    seconds = (stop - begin) / 1e9
    return {"seconds": seconds, "cpu_s": cpu1[0] - cpu0[0], "xserver_cpu_s": cpu1[1] - cpu0[1],
            "presents_per_s": sum(1 for p in presents if begin <= p <= stop) / seconds}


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
            idle = {"game": [], "empty": [], "software": []}
            for r in range(runs):
                order = ("game", "empty") if r % 2 == 0 else ("empty", "game")
                for program in order:
                    idle[program].append(untouched(build, program, plan, os.path.join(
                        scratch, "%s-idle-%s-%d" % (cores, program, r))))
            # The game on SDL's software renderer, which claims vsync and never waits.
            idle["software"].append(untouched(build, "game", plan, os.path.join(
                scratch, "%s-idle-software" % cores), {"SDL_RENDER_DRIVER": "software"}))
            results[cores] = {"raw": raw, "idle": idle,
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
            program: [{"rss_kb": x["rss_kb"], "heap_bytes": x["heap_bytes"],
                       "anon_kb": x["anon_kb"]}
                      for x in r["raw"][program]] for program in ("game", "empty")}
        # CPU seconds over the whole make-over, the program's and its X server's.
        summary[cores]["cpu"] = {
            program: [{"cpu_s": x["cpu_s"], "xserver_cpu_s": x["xserver_cpu_s"],
                       "wall_s": x["wall_s"]} for x in r["raw"][program]]
            for program in ("game", "empty")}
        summary[cores]["idle"] = r["idle"]
        summary[cores]["late_s"] = max(x["late_s"] for p in ("game", "empty")
                                       for x in r["raw"][p])
    with open(out, "w") as f:
        json.dump(summary, f, indent=1)
    plot(results, picture)
    shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
