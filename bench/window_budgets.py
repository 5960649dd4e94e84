"""The windowed play-through's battery and memory parts of the budget table (bench/budgets.py):
the CPU seconds a whole make-over and an untouched home cost, the program's threads and its X
server's, and the anonymous memory after the make-over, each next to the empty SDL GL window
(bench/window/empty_window.cpp) measured the same way in the same run."""
import os
import statistics

MAKEOVER_CPU_RATIO = 1.5
UNTOUCHED_CPU_RATIO = 1.25
ANON_RATIO = 2.0


def verdict(ok, budget):
    return ("ok" if ok else "MISS") + ", " + budget


def where(cores):
    return "all %d cores" % os.cpu_count() if cores == "all" else "two cores (taskset -c 0,1)"


def total(x):
    return x["cpu_s"] + x["xserver_cpu_s"]


def battery_rows(window):
    """CPU over the whole make-over and over home left alone, as a rate (CPU seconds a second of
    the run): the runs of the two programs last about as long, not exactly as long."""
    misses = []
    runs = len(next(iter(window.values()))["cpu"]["game"])
    print("| CPU seconds, the program's threads + its X server's (median of %d runs) | game s | empty SDL GL window s | over s (game / empty) | game / empty, a second | budget |"
          % runs)
    print("|---|---|---|---|---|---|")
    for cores in ("all", "two"):
        if cores not in window:
            continue
        cpu, idle = window[cores]["cpu"], window[cores]["idle"]
        for label, game, empty, wall, limit in (
                ("whole make-over", cpu["game"], cpu["empty"], "wall_s", MAKEOVER_CPU_RATIO),
                ("home untouched", idle["game"], idle["empty"], "seconds", UNTOUCHED_CPU_RATIO)):
            ratio = (statistics.median(total(x) / x[wall] for x in game) /
                     statistics.median(total(x) / x[wall] for x in empty))
            ok = ratio <= limit
            if not ok:
                misses.append("%s, %s: CPU %.2f x the empty window > %.2f" % (
                    label, where(cores), ratio, limit))
            print("| %s, %s | %.1f (%.1f + %.1f) | %.1f (%.1f + %.1f) | %.0f / %.0f | %.2f | %s |" % (
                label, where(cores), statistics.median(total(x) for x in game),
                statistics.median(x["cpu_s"] for x in game),
                statistics.median(x["xserver_cpu_s"] for x in game),
                statistics.median(total(x) for x in empty),
                statistics.median(x["cpu_s"] for x in empty),
                statistics.median(x["xserver_cpu_s"] for x in empty),
                statistics.median(x[wall] for x in game), statistics.median(x[wall] for x in empty),
                ratio, verdict(ok, "<= %.2f x the empty window" % limit)))
        for x in idle.get("software", []):
            print("| home untouched, %s, SDL_RENDER_DRIVER=software: %.1f presents a second | %.1f (%.1f + %.1f) | | %.0f | | none |" % (
                where(cores), x["presents_per_s"], total(x), x["cpu_s"], x["xserver_cpu_s"],
                x["seconds"]))
    return misses


def anon_memory_rows(window):
    """Anonymous memory after the whole make-over (what the program holds itself), beside the
    rest of the resident memory (libraries and files mapped, which both programs share)."""
    misses = []
    cores = "all" if "all" in window else "two"
    memory = window[cores]["memory"]
    print("| memory after the whole make-over, by kind (median of %d runs) | game MiB | empty SDL GL window MiB | game / empty | budget |"
          % len(memory["game"]))
    print("|---|---|---|---|---|")
    for label, value, budgeted in (("anonymous (RssAnon)", lambda m: m["anon_kb"], True),
                                   ("the rest of the resident memory (VmRSS - RssAnon)",
                                    lambda m: m["rss_kb"] - m["anon_kb"], False)):
        game = statistics.median(value(m) for m in memory["game"]) / 1024.0
        empty = statistics.median(value(m) for m in memory["empty"]) / 1024.0
        budget = "none"
        if budgeted:
            ok = game <= ANON_RATIO * empty
            budget = verdict(ok, "<= %.0f x the empty window" % ANON_RATIO)
            if not ok:
                misses.append("anonymous memory %.0f MiB > %.0f x %.0f MiB" % (
                    game, ANON_RATIO, empty))
        print("| %s | %.0f | %.0f | %.2f | %s |" % (label, game, empty, game / empty, budget))
    return misses
